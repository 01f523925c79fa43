#pragma once

#include <optional>

#include "engine/engine.h"

namespace tessaro::plugins {

// Calls a channel of the engine and returns its one reply.
inline engine::MethodReply callChannel(engine::Engine& engine, const char* channel, const char* method,
                                       const QVariantMap& arguments) {
    std::optional<engine::MethodReply> reply;
    engine.invoke(QLatin1String(channel), {QLatin1String(method), arguments},
                  [&](const engine::MethodReply& r) { reply = r; });
    return reply.value_or(engine::MethodReply::failure(QStringLiteral("no reply"), {}));
}

}  // namespace tessaro::plugins
