#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

namespace tessaro {

// Renders a view off screen, `width` logical units wide and as tall as it naturally is (never cut), at
// `pixelRatio` pixels per unit, on white in the document colours whatever the theme, in the text direction
// and font of `context` (the application's when there is none). The picture is RGB888, width × pixelRatio
// pixels wide. Takes the view and deletes it afterwards. Throws std::invalid_argument for a width or pixel
// ratio that is not above 0 and std::runtime_error when the picture is too large to be made.
QImage renderViewImage(std::unique_ptr<QWidget> view, const QWidget* context, int width,
                       double pixelRatio = 3);

// A document's page as a picture: the view inside 20 units of padding, rendered `width` wide as above.
QImage renderDocumentPicture(std::unique_ptr<QWidget> view, const QWidget* context, int width,
                             double pixelRatio);

}  // namespace tessaro
