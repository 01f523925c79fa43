#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "engine/plugin_registration.h"

namespace tessaro::plugins {

// The printing channel: method "printPdf" with the job name, the page format in points and the PDF bytes. The
// reply is true when the job went to the printer, false when the user cancelled the print dialog.
inline constexpr char kPrintChannel[] = "tessaro/print";
inline constexpr char kPrintPdfMethod[] = "printPdf";
inline constexpr char kJobNameKey[] = "jobName";
inline constexpr char kBytesKey[] = "bytes";
inline constexpr char kPageWidthKey[] = "pageWidth";
inline constexpr char kPageHeightKey[] = "pageHeight";  // 0: a roll of unlimited length
inline constexpr char kMarginLeftKey[] = "marginLeft";
inline constexpr char kMarginTopKey[] = "marginTop";
inline constexpr char kMarginRightKey[] = "marginRight";
inline constexpr char kMarginBottomKey[] = "marginBottom";
inline constexpr char kInvalidJobError[] = "invalid";

struct PageFormat {
    double width = 0;   // points
    double height = 0;  // points; 0 for a roll
    double marginLeft = 0;
    double marginTop = 0;
    double marginRight = 0;
    double marginBottom = 0;
    bool isRoll() const { return height <= 0; }
};

struct PrintJob {
    QString jobName;
    PageFormat format;
    QByteArray pdf;
};

// Reads a job from the channel's arguments; nothing (with the reason) when they do not describe one.
TESSARO_PLUGIN_API std::optional<PrintJob> printJobFromArguments(const QVariantMap& arguments,
                                                                 QString* reason);

// Prints jobs; throws std::runtime_error when the job cannot be printed.
class PrintService {
  public:
    virtual ~PrintService() = default;
    // True when printed, false when the user cancelled.
    virtual bool print(const PrintJob& job) = 0;
};

TESSARO_PLUGIN_API void registerPrintPlugin(engine::PluginRegistrar& registrar,
                                            std::shared_ptr<PrintService> service);

}  // namespace tessaro::plugins
