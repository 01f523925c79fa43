#pragma once

#include <QFrame>

#include "app/shell/ui/icons.h"
#include "app/shell/ui/tone.h"

class QLabel;

namespace tessaro {

class ElidedLabel;

// A card with a tinted icon tile and a column of title, value (large) and subtitle (at most two lines).
class StatCard : public QFrame {
    Q_OBJECT
  public:
    StatCard(const QString& title, const QString& value, const QString& subtitle, const Tone& tone, Icon icon,
             QWidget* parent = nullptr);

    QString value() const;
    void setValue(const QString& value);
    void setSubtitle(const QString& subtitle);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void alignValue();

    QLabel* value_;
    ElidedLabel* subtitle_;
};

}  // namespace tessaro
