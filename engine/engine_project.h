#pragma once

#include <string>
#include <vector>

namespace tessaro::engine {

// Where the engine finds the application and its data. Every path is relative and begins with the data
// folder's name; the engine resolves it against the folder of the running program, never against the working
// directory.
struct EngineProject {
    explicit EngineProject(const std::u16string& folder);

    std::u16string assetsPath;  // the engine's asset folder
    std::u16string
        unicodeDataPath;  // kept for the layout of the data folder; Qt carries its own Unicode tables
    std::u16string applicationLibraryPath;
    std::string entryPoint;                   // empty: the application's default entry
    std::vector<std::string> entryArguments;  // UTF-8, without the program path
    int options[4] = {0, 0, 0, 0};            // all zero: the engine's defaults
};

// The separator the program's own system uses between folder and file names.
#ifdef _WIN32
inline constexpr char16_t kPathSeparator = u'\\';
#else
inline constexpr char16_t kPathSeparator = u'/';
#endif

inline constexpr char16_t kAssetsFolderName[] = u"assets";
inline constexpr char16_t kUnicodeDataFileName[] = u"icudtl.dat";
// The same name on every system: the Windows loader takes a library whatever its extension.
inline constexpr char16_t kApplicationLibraryName[] = u"app.so";

}  // namespace tessaro::engine
