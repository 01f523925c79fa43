#pragma once

#include <QObject>
#include <QPointer>

#include "app/shell/ui/color_scheme_source.h"

class QApplication;

namespace tessaro {

// Keeps the application's theme in step with the system's light or dark preference, switching live.
class ThemeController : public QObject {
    Q_OBJECT
  public:
    // Applies the theme that `source` prefers at once; the controller does not own the source.
    ThemeController(QApplication& app, ColorSchemeSource& source, QObject* parent = nullptr);

    bool isDark() const { return dark_; }

  signals:
    void themeChanged(bool dark);

  private:
    void apply();

    QApplication& app_;
    QPointer<ColorSchemeSource> source_;
    bool dark_ = false;
};

}  // namespace tessaro
