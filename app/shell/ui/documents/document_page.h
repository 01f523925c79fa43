#pragma once

#include <QImage>
#include <QWidget>

namespace tessaro {

// The page of the document preview: the document's picture on white with a thin border and round corners,
// centred and scaled down to the width it is given, never enlarged.
class DocumentPage : public QWidget {
  public:
    // `picture` carries its device pixel ratio; the page is as large as its logical size.
    explicit DocumentPage(QImage picture, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QSizeF pageSize() const;
    QImage picture_;
};

}  // namespace tessaro
