#pragma once

// What the galleries share: programs that render screens to PNG files for looking at them, in the looks a
// user meets (the language with its direction, the theme, a wide and a narrow window).

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/shell/languages.h"
#include "app/shell/translate.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/theme.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

// The folder a gallery writes to: the first argument of its command line, or `fallback`; made when missing.
inline QString outputFolder(int argc, char** argv, const char* fallback) {
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString::fromLatin1(fallback);
    QDir().mkpath(folder);
    return folder;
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

// The window with `layer` (a form or question over it, a window of its own) drawn where it stands over it, as
// the screen shows them; the window alone when there is no layer.
inline QImage grabWithLayer(QWidget& window, QWidget* layer) {
    QImage shot = window.grab().toImage();
    if (layer != nullptr && layer != &window) {
        QPainter painter(&shot);
        painter.drawPixmap(layer->mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0)),
                           layer->grab());
    }
    return shot;
}

// The window with the modal dialog open over it.
inline QImage grabWithModal(QWidget& window) {
    return grabWithLayer(window, QApplication::activeModalWidget());
}

// The window with a form built by `body` shown over it, the form closed again afterwards.
inline QImage grabWithForm(QWidget& window, const QString& title, const FormBodyBuilder& body) {
    FormDialog form(&window, title, body);
    form.show();
    settle();
    QImage shot = grabWithLayer(window, &form);
    form.close();
    return shot;
}

// Writes `image` as folder/name.png; false, with a line on the error output, when it cannot.
inline bool savePng(const QImage& image, const QString& folder, const QString& name) {
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (image.save(path)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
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
