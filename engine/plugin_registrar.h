#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

#include "engine/channel.h"

class QEvent;
class QWidget;

namespace tessaro::engine {

// A message of the host's top-level window. On Linux it is the Qt event; the Windows host fills in the native
// message instead.
struct TopLevelMessage {
    QEvent* event = nullptr;
    unsigned nativeMessage = 0;
    quintptr wParam = 0;
    qintptr lParam = 0;
};

// Sees every message of the host window before the window does; a result means "handled, go no further".
using TopLevelDelegate = std::function<std::optional<qintptr>(const TopLevelMessage&)>;

// What a plug-in gets from the engine when the host registers it.
class PluginRegistrar {
  public:
    virtual ~PluginRegistrar() = default;
    // Replaces the channel's handler; an empty handler removes it.
    virtual void setMethodHandler(const QString& channel, MethodHandler handler) = 0;
    virtual void addTopLevelDelegate(TopLevelDelegate delegate) = 0;
    // The engine's view, the parent for the plug-in's dialogs; null before the view exists.
    virtual QWidget* view() const = 0;
};

}  // namespace tessaro::engine
