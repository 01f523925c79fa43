#pragma once

#include <QFrame>
#include <QPointer>
#include <QTimer>

class QLabel;

namespace tessaro {

// A floating message at the bottom of a window that goes away by itself. Only one shows at a time.
class SnackBar : public QFrame {
    Q_OBJECT
  public:
    static constexpr int kDurationMs = 4000;

    SnackBar(QWidget* host, const QString& text, bool error);

    QString text() const;
    bool isError() const { return error_; }
    // The message on screen now, if any.
    static SnackBar* current();
    // Moves the message shown on the window `from` (or on a widget in it) onto `to`, for the rest of its
    // time: a dialog opening over a message keeps it above its veil, and a dialog closing hands it back.
    static void moveShown(QWidget* from, QWidget* to);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();

    QLabel* label_;
    bool error_;
    QTimer timer_;
    static QPointer<SnackBar> current_;
};

// Shows `text` for 4 seconds over the topmost window of the application (a modal form or dialog when one is
// open, else the window of `context`), after hiding the message shown now. Nothing without a context.
void showSnack(QWidget* context, const QString& text, bool error = false);

}  // namespace tessaro
