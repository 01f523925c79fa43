#pragma once

// What the galleries share: programs that render screens to PNG files for looking at them, in the looks a
// user meets (the language with its direction, the theme, a wide and a narrow window).

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/shell/languages.h"
#include "app/shell/translate.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/theme.h"

namespace tessaro::test {

// Lets queued layout and paint work run, so that a grab shows the settled screen.
inline void settle(int rounds = 8) {
    for (int i = 0; i < rounds; ++i) QApplication::processEvents();
}

struct Look {
    const char* language = "en";
    bool dark = false;
    QSize size;

    bool wide() const { return size.width() > 700; }
    // "-en-wide-light": what a file name adds to tell the look.
    QString tag() const {
        return QStringLiteral("-%1-%2-%3")
            .arg(QLatin1String(language), wide() ? QStringLiteral("wide") : QStringLiteral("narrow"),
                 dark ? QStringLiteral("dark") : QStringLiteral("light"));
    }
};

struct LookSet {
    std::vector<const char*> languages{"en", "ar"};
    std::vector<bool> themes{false, true};
    std::vector<QSize> sizes{QSize(1400, 900), QSize(420, 800)};
};

// Runs `shoot` in every look of the set, each language's catalogue loaded with its layout direction and each
// theme applied first.
inline void forEachLook(QApplication& application, const LookSet& looks,
                        const std::function<void(const Look&)>& shoot) {
    for (const char* language : looks.languages) {
        l10n::loadLanguage(language, &readCatalogueResource);
        QApplication::setLayoutDirection(findLanguage(language).rightToLeft ? Qt::RightToLeft
                                                                            : Qt::LeftToRight);
        for (bool dark : looks.themes) {
            applyTheme(application, dark ? darkTheme() : lightTheme());
            for (QSize size : looks.sizes) shoot(Look{language, dark, size});
        }
    }
}

// The window with the modal dialog open over it, where it stands, as the screen shows them (the dialog is a
// window of its own).
inline QImage grabWithModal(QWidget& window) {
    QImage shot = window.grab().toImage();
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != &window) {
        QPainter painter(&shot);
        painter.drawPixmap(modal->mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0)),
                           modal->grab());
    }
    return shot;
}

// A window of the look's size standing for the program's, painted in the theme's colour, with one column
// without margins for the screen.
class ShotWindow : public QWidget {
  public:
    explicit ShotWindow(QSize size) : column_(new QVBoxLayout(this)) {
        setAutoFillBackground(true);
        resize(size);
        column_->setContentsMargins(0, 0, 0, 0);
    }
    QVBoxLayout* column() const { return column_; }
    // Shows the window with `screen` made in it, and gives the screen.
    template <class Screen>
    Screen* showScreen(const std::function<Screen*(QWidget* parent)>& make) {
        Screen* screen = make(this);
        column_->addWidget(screen);
        show();
        settle();
        return screen;
    }

  private:
    QVBoxLayout* column_;
};

}  // namespace tessaro::test
