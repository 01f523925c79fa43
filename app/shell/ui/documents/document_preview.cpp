/*
 * Gives a PrintableDocument its three outputs: a picture in a form, a saved PDF and a print job.
 * Each output calls build() for a new view and gives that view away to be rendered, so the same
 * document can be saved and printed repeatedly. showDocumentPreview() does not return until the
 * form is closed, and the button handlers rely on this because they hold references to its
 * arguments.
 */
#include "app/shell/ui/documents/document_preview.h"

#include <QPointer>
#include <memory>

#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/documents/document_files.h"
#include "app/shell/ui/documents/document_page.h"
#include "app/shell/ui/documents/document_pdf.h"
#include "app/shell/ui/documents/document_print.h"
#include "app/shell/ui/documents/document_render.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

QString pdfName(const PrintableDocument& document) {
    return document.fileBase + QStringLiteral(".pdf");
}

// The page as the screen shows it: sharp at the screen's pixel ratio.
QImage previewPicture(const QWidget* context, const PrintableDocument& document) {
    // A missing context or a ratio below 1 counts as 1. At a ratio of 1.5 a document 520 wide
    // becomes 780 pixels, and setting the ratio on the picture makes DocumentPage see 520 again.
    const double ratio = context != nullptr ? std::max(1.0, context->devicePixelRatioF()) : 1.0;
    QImage picture =
        renderDocumentPicture(std::unique_ptr<QWidget>(document.build()), context, document.width, ratio);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

}  // namespace

QByteArray printableDocumentPdf(const QWidget* context, const Settings& settings,
                                const PrintableDocument& document) {
    return documentPdf(context, settings, std::unique_ptr<QWidget>(document.build()), document.pageFormat,
                       document.title, document.width);
}

void saveDocumentPdf(QWidget* context, const Settings& settings, const PrintableDocument& document) {
    // The save dialog handles events while it is open, so `context` may be gone when it returns;
    // the guard then reads as null.
    const QPointer<QWidget> guard(context);
    const QByteArray bytes = printableDocumentPdf(context, settings, document);
    // The order of the tests matters: a cancelled dialog ends the check at once, and the guard is
    // tested before isVisible() is called through it.
    if (savePdfFile(context, pdfName(document), bytes) && guard != nullptr && guard->isVisible())
        showSnack(guard, qs(l10n::tr("Saved.")));
}

void printDocument(const QWidget* context, const Settings& settings, engine::ChannelMessenger& messenger,
                   const PrintableDocument& document) {
    // Made before the service is called, so a document that fails to render throws with nothing
    // sent to print.
    const QByteArray bytes = printableDocumentPdf(context, settings, document);
    // The result is dropped on purpose of the flow: a cancelled print dialog gives false, which is
    // no failure and shows nothing, while a real failure throws.
    printPdf(messenger, pdfName(document), document.pageFormat, bytes);
}

void showDocumentPreview(QWidget* context, const Settings& settings, engine::ChannelMessenger& messenger,
                         const PrintableDocument& document) {
    // Made before the form opens, so that a document that cannot be drawn fails here and opens nothing.
    const QImage picture = previewPicture(context, document);
    FormOptions options;
    // The default width of 520 allows a form up to 600 wide; in a narrower one DocumentPage scales
    // the picture down.
    options.maxWidth = document.width + 80;
    options.actions = [&](FormDialog& form) -> QList<QAbstractButton*> {
        const ColorScheme& scheme = currentTheme(&form).scheme;
        QPushButton* save = makeOutlinedButton(qs(l10n::tr("Save PDF")));
        save->setIcon(glyphIcon(Icon::PictureAsPdf, scheme.primary, 18));
        // With the form as the connection's context, the handler is disconnected when the form is
        // destroyed. The form is also the parent for the save dialog and the "Saved." message, so
        // both belong to the preview and not to the window behind it.
        QObject::connect(save, &QPushButton::clicked, &form, [&form, &settings, &document] {
            runAction(&form, [&] { saveDocumentPdf(&form, settings, document); });
        });
        QPushButton* print = makeFilledButton(qs(l10n::tr("Print")));
        print->setIcon(glyphIcon(Icon::Print, scheme.onPrimary, 18));
        QObject::connect(print, &QPushButton::clicked, &form, [&form, &settings, &messenger, &document] {
            runAction(&form, [&] { printDocument(&form, settings, messenger, document); });
        });
        return {save, print};
    };
    // Copying a QImage shares its pixels, so the page does not duplicate the picture.
    showFormDialog(
        context, [&picture](FormDialog&) { return new DocumentPage(picture); }, document.title, options);
}

}  // namespace tessaro
