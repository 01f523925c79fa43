#pragma once

#include <functional>

#include "plugins/print/print_plugin.h"

class QPrinter;

namespace tessaro::plugins {

// Prints on a QPrinter: sets the page format and job name, lets the user choose the printer (the dialog over
// the topmost modal window, or else the view's window), then draws each PDF page, rasterised, into the
// printable area of the paper chosen there. Pages keep their size (shrunk only to fit across, never enlarged)
// and continue on further sheets when taller than the room left. On the roll itself the whole document is
// one long page.
class TESSARO_PLUGIN_API PrinterService final : public PrintService {
  public:
    // Shows the print dialog; false when the user cancels.
    using Prompt = std::function<bool(QPrinter& printer)>;

    explicit PrinterService(engine::PluginRegistrar* registrar);
    explicit PrinterService(Prompt prompt);
    bool print(const PrintJob& job) override;

  private:
    Prompt prompt_;
};

// Resolution at which pages are rasterised, in dots per inch; printers above it get a picture scaled up.
inline constexpr int kRasterDpi = 300;

}  // namespace tessaro::plugins
