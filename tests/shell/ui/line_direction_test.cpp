// Every line the kit shows runs in the interface's direction, whatever letter it opens with: a right-to-left
// interface's line that opens with a Latin name or a number still runs right to left from the right edge, and
// an Arabic name in an English interface does not turn its line around.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <functional>

#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/theme.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {

namespace {

// The mark that makes Qt's own guess (the first strong letter) give `direction`.
QString directionMark(Qt::LayoutDirection direction) {
    return direction == Qt::RightToLeft ? QStringLiteral("\u200F") : QStringLiteral("\u200E");
}

// The widget painted with `text`, in a window of `direction`.
QImage paintedWith(QWidget& widget, const std::function<void(const QString&)>& setText, const QString& text) {
    setText(text);
    widget.resize(320, 40);
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

}  // namespace

class LineDirectionTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { applyTheme(*qApp, lightTheme()); }

    void aLineRunsInTheInterfacesDirection_data() {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("alignment");
        const QString arabicName = QString::fromUtf8("\u0645\u062d\u0645\u062f \u0639\u0644\u064a");
        const int rtl = Qt::RightToLeft;
        const int ltr = Qt::LeftToRight;
        const int leading = int(Qt::AlignLeading | Qt::AlignVCenter);
        const int trailing = int(Qt::AlignTrailing | Qt::AlignVCenter);
        // A Latin item name with its punctuation at the end, as a till tile shows it.
        QTest::newRow("label, Latin name closing with a quote, Arabic")
            << "label" << QStringLiteral("Ruler 30 cm \"steel\"") << rtl << leading;
        // An amount alone in an Arabic summary card: it stands at the card's start edge, not in its middle.
        QTest::newRow("label, amount alone, Arabic, trailing")
            << "label" << QStringLiteral("\u2066$12.50\u2069") << rtl << trailing;
        QTest::newRow("label, amount alone, Arabic, leading")
            << "label" << QStringLiteral("\u2066$12.50\u2069") << rtl << leading;
        // A guardian written in Arabic in an English interface.
        QTest::newRow("label, Arabic name, English")
            << "label" << arabicName + QStringLiteral(", 12 Palm Street") << ltr << leading;
        QTest::newRow("elided, Latin name, Arabic")
            << "elided" << QStringLiteral("Ruler 30 cm \"steel\"") << rtl << leading;
        QTest::newRow("elided, Arabic name, English")
            << "elided" << arabicName + QStringLiteral(" (guardian)") << ltr << leading;
    }
    void aLineRunsInTheInterfacesDirection() {
        QFETCH(QString, widget);
        QFETCH(QString, text);
        QFETCH(int, direction);
        QFETCH(int, alignment);
        const auto lineDirection = static_cast<Qt::LayoutDirection>(direction);
        QWidget window;
        window.setLayoutDirection(lineDirection);
        std::function<void(const QString&)> setText;
        QWidget* shown = nullptr;
        if (widget == QStringLiteral("label")) {
            auto* label = new QLabel(&window);
            label->setAlignment(Qt::Alignment(alignment));
            setText = [label](const QString& t) { label->setText(t); };
            shown = label;
        } else {
            auto* label = new ElidedLabel({}, 1, &window);
            setText = [label](const QString& t) { label->setText(t); };
            shown = label;
        }
        window.resize(360, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // As Qt draws the same line when its first letter is a mark of the interface's direction.
        const QImage expected = paintedWith(*shown, setText, directionMark(lineDirection) + text);
        const QImage painted = paintedWith(*shown, setText, text);
        QVERIFY(painted == expected);
        // And the mark matters: the same text drawn the other way is another picture.
        const Qt::LayoutDirection other =
            lineDirection == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft;
        window.setLayoutDirection(other);
        QVERIFY(paintedWith(*shown, setText, text) != expected);
    }
};

TESSARO_UI_TEST(LineDirectionTest);

}  // namespace tessaro::test

#include "line_direction_test.moc"
