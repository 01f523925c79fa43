#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>

namespace tessaro {

// A modal layer over the whole window of a view: either a veil with a centred card (a dialog) or an opaque
// page. It follows the window when it moves or resizes; Escape closes it with no result. A click on the veil
// does nothing: what was typed in the card is never thrown away by a stray click.
//
// The layer is a window of its own, and it is opaque: it paints the covered window's picture under the veil
// itself, because a see-through window turns black where no compositor blends it.
class ModalOverlay : public QDialog {
    Q_OBJECT
  public:
    enum class Mode { Dialog, Page };

    ModalOverlay(QWidget* context, Mode mode);

    Mode mode() const { return mode_; }
    // The card of a dialog; it is at most `maxWidth` wide, keeps 24 from the window's edges and at most
    // 90 % of its height, and is as tall as its content asks within that.
    void setCard(QWidget* card, int maxWidth);
    QWidget* card() const { return card_; }
    // The window that the overlay covers.
    QWidget* hostWindow() const { return host_; }
    // Takes the covered windows' pictures again for every open dialog, the lowest first (a dialog over a
    // dialog shows the one below with its new picture): what changed under them shows through the veil.
    static void refreshBackdrops();
    // The covered window's picture under the veil (none for a page).
    const QPixmap& backdrop() const { return backdrop_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void followHost();
    void placeCard();
    void captureHost();

    Mode mode_;
    QPointer<QWidget> host_;
    QWidget* card_ = nullptr;
    int maxWidth_ = 520;
    // The covered window as it looked when the layer last followed it.
    QPixmap backdrop_;
};

}  // namespace tessaro
