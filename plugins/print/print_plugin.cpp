/*
 * Turns print calls from the engine's channel into checked PrintJob values and hands them to a
 * PrintService. Arguments that do not describe a job are answered with kInvalidJobError and never
 * reach the service. Exceptions thrown while printing become failure replies too, so the caller
 * can tell a bad request from a failed print.
 */
#include "plugins/print/print_plugin.h"

#include <QWidget>
#include <cmath>
#include <exception>

#include "engine/plugin_registrar.h"
#include "plugins/print/printer_service.h"

namespace tessaro::plugins {

namespace {

// A finite, non-negative number of points under the key; a missing key reads as 0.
bool readPoints(const QVariantMap& arguments, const char* key, double& out) {
    const QVariant value = arguments.value(QLatin1String(key));
    if (!value.isValid()) {
        out = 0;
        return true;
    }
    bool ok = false;
    out = value.toDouble(&ok);
    // NaN, infinities, negative values and anything from a million points up are refused; text
    // that reads as a number converts and passes.
    return ok && std::isfinite(out) && out >= 0 && out < 1e6;
}

}  // namespace

std::optional<PrintJob> printJobFromArguments(const QVariantMap& arguments, QString* reason) {
    auto fail = [reason](const QString& text) {
        if (reason != nullptr) *reason = text;
        return std::nullopt;
    };
    PrintJob job;
    const QVariant bytes = arguments.value(QLatin1String(kBytesKey));
    // The type must match exactly: text is refused, not converted to bytes.
    if (bytes.typeId() != QMetaType::QByteArray || bytes.toByteArray().isEmpty())
        return fail(QStringLiteral("The job has no document bytes."));
    job.pdf = bytes.toByteArray();
    job.jobName = arguments.value(QLatin1String(kJobNameKey)).toString();
    PageFormat& f = job.format;
    if (!readPoints(arguments, kPageWidthKey, f.width) || !readPoints(arguments, kPageHeightKey, f.height) ||
        !readPoints(arguments, kMarginLeftKey, f.marginLeft) ||
        !readPoints(arguments, kMarginTopKey, f.marginTop) ||
        !readPoints(arguments, kMarginRightKey, f.marginRight) ||
        !readPoints(arguments, kMarginBottomKey, f.marginBottom))
        return fail(QStringLiteral("The page format is not a set of sizes in points."));
    // A missing width was read as 0 and is caught here, whereas a missing height is accepted and
    // means a roll.
    if (f.width <= 0) return fail(QStringLiteral("The page has no width."));
    // Something must remain between the margins: at width 200, margins of 100 and 100 are refused,
    // 100 and 99 pass. A roll skips the vertical check because its length is worked out later from
    // the pages plus these margins.
    if (f.marginLeft + f.marginRight >= f.width || (!f.isRoll() && f.marginTop + f.marginBottom >= f.height))
        return fail(QStringLiteral("The margins leave no room on the page."));
    return job;
}

void registerPrintPlugin(engine::PluginRegistrar& registrar, std::shared_ptr<PrintService> service) {
    // The handler's copy of the shared pointer keeps the service alive as long as the handler
    // exists.
    registrar.setMethodHandler(QLatin1String(kPrintChannel), [service](const engine::MethodCall& call,
                                                                       const engine::ReplyHandler& reply) {
        if (call.method != QLatin1String(kPrintPdfMethod)) {
            reply(engine::unknownMethodReply(call));
            return;
        }
        QString reason;
        const std::optional<PrintJob> job = printJobFromArguments(call.arguments, &reason);
        if (!job) {
            reply(engine::MethodReply::failure(QLatin1String(kInvalidJobError), reason));
            return;
        }
        try {
            // A cancelled dialog is a successful reply carrying false, not a failure.
            reply(engine::MethodReply::success(service->print(*job)));
        } catch (const std::exception& e) {
            reply(engine::MethodReply::failure(QLatin1String(engine::kHandlerFailedError),
                                               QString::fromUtf8(e.what())));
        }
    });
}

}  // namespace tessaro::plugins

extern "C" void tessaroPrintPluginRegister(tessaro::engine::PluginRegistrar* registrar) {
    if (registrar == nullptr) return;
    // The service keeps the raw registrar pointer and uses it at each print to find the window for
    // the dialog, so the registrar must outlive the service.
    tessaro::plugins::registerPrintPlugin(*registrar,
                                          std::make_shared<tessaro::plugins::PrinterService>(registrar));
}
