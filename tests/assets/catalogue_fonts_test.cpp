#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>
#include <algorithm>
#include <set>

#include "app/shell/ui/fonts.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {
namespace {

QJsonObject readCatalogue(const QString& code) {
    QFile file(QStringLiteral(TESSARO_CATALOGUE_DIR "/") + code + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The glyphs Qt draws for `text` in the interface font, fallback fonts included, in visual order.
QList<QGlyphRun> glyphRunsOf(const QString& text) {
    QTextLayout layout(text, textFont(TextStyle::BodyMedium));
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    return layout.glyphRuns();
}

// Characters with no ink of their own: Qt draws nothing for them, so no font needs them.
bool needsNoGlyph(char32_t c) {
    return QChar::isSpace(c) || QChar::category(c) == QChar::Other_Format ||
           QChar::category(c) == QChar::Other_Control;
}

QVector<quint32> glyphIndexesOf(const QString& text) {
    QVector<quint32> indexes;
    for (const QGlyphRun& run : glyphRunsOf(text)) indexes += run.glyphIndexes();
    return indexes;
}

}  // namespace

class CatalogueFontsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(registerBundledFonts()); }

    // Every character of every translation is drawn by some font the program loads, never as an empty box
    // (glyph 0). Each distinct character is laid out once, so the check stays quick for the CJK catalogues.
    void everyCharacterHasAGlyph() {
        const QStringList codes = QDir(QStringLiteral(TESSARO_CATALOGUE_DIR))
                                      .entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        QVERIFY(codes.size() >= 16);
        for (const QString& name : codes) {
            const QString code = name.chopped(5);
            const QJsonObject catalogue = readCatalogue(code);
            QVERIFY2(!catalogue.isEmpty(), qPrintable(code));
            std::set<char32_t> characters;
            for (auto it = catalogue.begin(); it != catalogue.end(); ++it)
                for (char32_t c : it.value().toString().toUcs4()) characters.insert(c);
            QStringList undrawn;
            for (char32_t c : characters) {
                if (needsNoGlyph(c)) continue;
                const QString text = QString::fromUcs4(&c, 1);
                const QVector<quint32> glyphs = glyphIndexesOf(text);
                if (glyphs.isEmpty() || glyphs.contains(0u))
                    undrawn << QStringLiteral("U+%1").arg(static_cast<quint32>(c), 4, 16, QLatin1Char('0'));
            }
            QVERIFY2(undrawn.isEmpty(), qPrintable(code + QStringLiteral(": ") + undrawn.join(u' ')));
        }
    }

    // Arabic and Urdu run right to left, and their letters join: a shaped word uses other glyphs than its
    // letters drawn one by one.
    void arabicScriptsAreShapedRightToLeft() {
        for (const QString& code : {QStringLiteral("ar"), QStringLiteral("ur")}) {
            const QString word = readCatalogue(code).value(QStringLiteral("Students")).toString();
            QVERIFY2(word.size() >= 3, qPrintable(code));
            QVERIFY2(word.isRightToLeft(), qPrintable(code));

            QTextLayout layout(word, textFont(TextStyle::BodyMedium));
            QTextOption option;
            option.setTextDirection(Qt::RightToLeft);
            layout.setTextOption(option);
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            QVERIFY2(line.cursorToX(0) > line.cursorToX(static_cast<int>(word.size())), qPrintable(code));

            QVector<quint32> isolated;
            for (const QChar letter : word) isolated += glyphIndexesOf(QString(letter));
            QVector<quint32> shaped = glyphIndexesOf(word);
            std::reverse(shaped.begin(), shaped.end());  // visual order back to logical order
            QVERIFY2(shaped != isolated, qPrintable(code));
        }
    }

    // Letters join only within one font: a word whose letters come from two fonts falls apart at the seam
    // (Urdu's ہ and ے are missing from the general fallback font, which has the Arabic letters around them).
    void everyArabicScriptWordIsDrawnInOneFont() {
        for (const QString& code : {QStringLiteral("ar"), QStringLiteral("ur")}) {
            const QJsonObject catalogue = readCatalogue(code);
            // Runs of joining letters and their marks; punctuation and digits join nothing.
            static const QRegularExpression letters(
                QStringLiteral("[\\x{0620}-\\x{065F}\\x{0670}-\\x{06D3}\\x{0750}-\\x{077F}]+"));
            QStringList split;
            for (auto it = catalogue.begin(); it != catalogue.end(); ++it) {
                for (auto match = letters.globalMatch(it.value().toString()); match.hasNext();) {
                    const QString word = match.next().captured();
                    QTextLayout layout(word, textFont(TextStyle::BodyMedium));
                    layout.beginLayout();
                    layout.createLine();
                    layout.endLayout();
                    std::set<QString> families;
                    for (const QGlyphRun& run : layout.glyphRuns())
                        families.insert(run.rawFont().familyName());
                    if (families.size() > 1) split << word;
                }
            }
            split.removeDuplicates();
            QVERIFY2(split.isEmpty(), qPrintable(code + QStringLiteral(": ") + split.mid(0, 10).join(u' ')));
        }
    }
};

TESSARO_UI_TEST(CatalogueFontsTest);

}  // namespace tessaro::test

#include "catalogue_fonts_test.moc"
