#pragma once

#include <QStringList>

#include "engine/channel.h"

class QWidget;

namespace tessaro::engine {

// What the engine hands the application's entry.
class AppContext {
  public:
    virtual ~AppContext() = default;
    // The widget the application draws into; it fills the host window's client area.
    virtual QWidget* view() const = 0;
    // The program's command-line arguments without the program path.
    virtual const QStringList& arguments() const = 0;
    // The named channels of the native plug-ins.
    virtual ChannelMessenger& messenger() const = 0;
};

// The one symbol the application library exports. The entry fills the view and returns 0, or returns another
// value when its view cannot be made.
inline constexpr char kAppEntrySymbol[] = "tessaro_app_main";

}  // namespace tessaro::engine

extern "C" {
using TessaroAppEntry = int (*)(tessaro::engine::AppContext* context);
}

#if defined(_WIN32)
#define TESSARO_APP_EXPORT extern "C" __declspec(dllexport)
#else
#define TESSARO_APP_EXPORT extern "C" __attribute__((visibility("default")))
#endif
