#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

namespace tessaro::engine {

// One call on a named channel: the method and its arguments (texts, numbers, flags, bytes as QByteArray,
// lists, maps).
struct MethodCall {
    QString method;
    QVariantMap arguments;
};

// The answer to a call: a value, or an error with a code and a message.
struct MethodReply {
    bool ok = false;
    QVariant value;
    QString errorCode;
    QString errorMessage;

    static MethodReply success(QVariant value = {}) { return {true, std::move(value), {}, {}}; }
    static MethodReply failure(QString code, QString message) {
        return {false, {}, std::move(code), std::move(message)};
    }
};

using ReplyHandler = std::function<void(const MethodReply&)>;
// A handler answers every call exactly once through the reply handler (now or later).
using MethodHandler = std::function<void(const MethodCall&, const ReplyHandler&)>;

// Error codes the engine itself replies with.
inline constexpr char kNoHandlerError[] = "unavailable";
inline constexpr char kHandlerFailedError[] = "failed";

// The answer to a method that a channel does not know.
inline MethodReply unknownMethodReply(const MethodCall& call) {
    return MethodReply::failure(QLatin1String(kNoHandlerError),
                                QStringLiteral("Unknown method %1").arg(call.method));
}

// Sends calls to the handlers that plug-ins registered by channel name.
class ChannelMessenger {
  public:
    virtual ~ChannelMessenger() = default;
    // Without a handler for the channel the reply is the error kNoHandlerError.
    virtual void invoke(const QString& channel, const MethodCall& call, ReplyHandler reply) = 0;
};

}  // namespace tessaro::engine
