#pragma once

#include <QWidget>

class QLabel;

namespace tessaro {

// The warning banner: an info icon and the message (plain text, wrapping) on the warning colour's tint.
class InfoBanner : public QWidget {
    Q_OBJECT
  public:
    explicit InfoBanner(const QString& message, QWidget* parent = nullptr);

    QString message() const;
    void setMessage(const QString& message);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* message_;
};

}  // namespace tessaro
