/*
 * Builds the project's three paths by joining the given folder and a fixed name with the system's
 * separator, for example "data/app.so" on Linux.
 */
#include "engine/engine_project.h"

namespace tessaro::engine {

namespace {
std::u16string under(const std::u16string& folder, const char16_t* name) {
    std::u16string path = folder;
    path += kPathSeparator;
    path += name;
    return path;
}
}  // namespace

EngineProject::EngineProject(const std::u16string& folder)
    : assetsPath(under(folder, kAssetsFolderName)),
      unicodeDataPath(under(folder, kUnicodeDataFileName)),
      applicationLibraryPath(under(folder, kApplicationLibraryName)) {}

}  // namespace tessaro::engine
