#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace tessaro::test {

// The characters of `text` as a reader sees them from left to right when the text is one line of a
// paragraph running in `direction`; the invisible isolate marks are left out.
inline QString visualOrder(const QString& text, Qt::LayoutDirection direction, const QFont& font = {}) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    struct Placed {
        qreal x;
        QChar c;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.category() == QChar::Other_Format) continue;
        // Where the character's glyph was put on the line, whichever way its run reads.
        const QList<QGlyphRun> runs = layout.glyphRuns(i, 1);
        if (runs.isEmpty() || runs.front().positions().isEmpty()) continue;
        placed.push_back({runs.front().positions().front().x(), c});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.x < b.x; });
    QString out;
    for (const Placed& p : placed) out += p.c;
    return out;
}

}  // namespace tessaro::test
