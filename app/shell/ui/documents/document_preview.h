#pragma once

#include <QString>
#include <functional>

#include "app/data/money_records.h"
#include "app/shell/page_layout.h"
#include "engine/channel.h"

class QWidget;

namespace tessaro {

// Makes a new view of a document at every call; whoever calls it owns the view.
using DocumentBuilder = std::function<QWidget*()>;

// A printable document as the preview, the PDF and the print job see it.
struct PrintableDocument {
    DocumentBuilder build;
    QString fileBase;  // the saved file's and the print job's name without ".pdf"
    QString title;     // the preview's title and the PDF's
    PageFormat pageFormat = a5PageFormat();
    int width = 520;  // logical width of the page
};

// The document's one-page PDF, made anew from a fresh view.
QByteArray printableDocumentPdf(const QWidget* context, const Settings& settings,
                                const PrintableDocument& document);

// The preview's "Save PDF": the PDF saved through the save-file dialog as fileBase + ".pdf", then "Saved."
// when a place was chosen and `context` is still shown. Throws what making or writing the file throws.
void saveDocumentPdf(QWidget* context, const Settings& settings, const PrintableDocument& document);

// The preview's "Print": the PDF handed to the print service for the page format with its margins, under the
// job name fileBase + ".pdf". Throws what making the PDF or the print service throws.
void printDocument(const QWidget* context, const Settings& settings, engine::ChannelMessenger& messenger,
                   const PrintableDocument& document);

// Shows the document as a white page in a form titled with its title, at most width + 80 wide, with
// "Save PDF" and "Print"; failures of either show as messages and leave the preview open. Returns when the
// preview is closed. Throws, opening nothing, when the document cannot be drawn.
void showDocumentPreview(QWidget* context, const Settings& settings, engine::ChannelMessenger& messenger,
                         const PrintableDocument& document);

}  // namespace tessaro
