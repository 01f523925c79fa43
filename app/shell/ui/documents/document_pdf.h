#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

#include "app/data/money_records.h"
#include "app/shell/page_layout.h"
#include "app/shell/pdf_writer.h"

class QWidget;

namespace tessaro {

// A one-page PDF holding `picture` where `placement` puts it.
QByteArray imagePdf(const ImagePlacement& placement, const QImage& picture, const PdfInfo& info);

// A printable document as a one-page PDF: the view inside 20 units of padding, rendered `width` wide at 2.5
// pixels per unit, on a page of the format's width that grows taller than the format when the view needs it.
// The school's name is the author and `title` the title. Takes the view and deletes it afterwards.
QByteArray documentPdf(const QWidget* context, const Settings& settings, std::unique_ptr<QWidget> view,
                       const PageFormat& format, const QString& title, int width);

}  // namespace tessaro
