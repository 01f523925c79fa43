#pragma once

// The registration functions of the two native plug-ins, as the host imports them. Qt-free so that the
// Windows host sources can name them without the toolkit.
namespace tessaro::engine {
class PluginRegistrar;
}

#if defined(_WIN32)
#define TESSARO_PLUGIN_IMPORT __declspec(dllimport)
#define TESSARO_PLUGIN_EXPORT __declspec(dllexport)
#else
#define TESSARO_PLUGIN_IMPORT
#define TESSARO_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

#ifndef TESSARO_PLUGIN_API
#define TESSARO_PLUGIN_API TESSARO_PLUGIN_IMPORT
#endif

extern "C" {
TESSARO_PLUGIN_API void tessaroPrintPluginRegister(tessaro::engine::PluginRegistrar* registrar);
TESSARO_PLUGIN_API void tessaroOpenUrlPluginRegister(tessaro::engine::PluginRegistrar* registrar);
}

namespace tessaro::engine {

// Registrar names of the plug-ins, in the order the host registers them.
inline constexpr char kPrintPluginName[] = "print";
inline constexpr char kOpenUrlPluginName[] = "open_url";

// Asks `registrarFor` (name -> PluginRegistrar*) for each plug-in's registrar and registers the plug-in with
// it.
template <typename RegistrarLookup>
void registerNativePlugins(RegistrarLookup&& registrarFor) {
    tessaroPrintPluginRegister(registrarFor(kPrintPluginName));
    tessaroOpenUrlPluginRegister(registrarFor(kOpenUrlPluginName));
}

}  // namespace tessaro::engine
