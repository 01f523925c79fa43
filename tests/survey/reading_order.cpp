#include "tests/survey/reading_order.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>
#include <map>

#include "app/shell/ui/elided_label.h"
#include "tests/shell/ui/bidi_order.h"

namespace tessaro::survey {

namespace {

bool isIsolateMark(QChar c) {
    return c.unicode() >= 0x2066 && c.unicode() <= 0x2069;
}

// A character that ends a left-to-right run: a right-to-left letter or digit, an Arabic mark (its comma reads
// between two parts, not inside one), an isolate's edge or a line's end.
bool endsRun(QChar c) {
    const QChar::Direction d = c.direction();
    return d == QChar::DirR || d == QChar::DirAL || d == QChar::DirAN || isIsolateMark(c) ||
           (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) || c == QLatin1Char('\n');
}

bool leftToRightMatter(QChar c) {
    return c.direction() == QChar::DirL || c.direction() == QChar::DirEN;
}

// A right-to-left run draws "(" as ")": brackets are told apart by where they are drawn, not by which of the
// pair they are, so they count as one.
QString bracketsAlike(QString text) {
    for (QChar& c : text) {
        if (c.hasMirrored()) c = QLatin1Char('|');
    }
    return text;
}

QString withoutMarks(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c.category() != QChar::Other_Format) out += c;
    }
    return out;
}

// The lines of ink of a drawing from top to bottom, each as the band of rows it covers: the same lines drawn
// a little higher or lower give the same list, a line whose glyphs stand elsewhere does not.
std::vector<QImage> inkLines(const QImage& drawing) {
    const QImage image = drawing.convertToFormat(QImage::Format_ARGB32);
    // The background is the colour most pixels have.
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    int most = -1;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            background = colour;
            most = count;
        }
    }
    auto inked = [&](int y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) return true;
        }
        return false;
    };
    std::vector<QImage> lines;
    for (int y = 0; y < image.height();) {
        if (!inked(y)) {
            ++y;
            continue;
        }
        int end = y;
        while (end < image.height() && inked(end)) ++end;
        lines.push_back(image.copy(0, y, image.width(), end - y));
        y = end;
    }
    return lines;
}

}  // namespace

QString seenLeftToRight(const QString& line, Qt::LayoutDirection direction) {
    QStringList lines;
    for (const QString& part : line.split(QLatin1Char('\n'))) lines << test::visualOrder(part, direction);
    return lines.join(QLatin1Char('\n'));
}

// Blanks and marks that belong to whatever they stand beside (": " after an Arabic word is the Arabic
// text's); a sign or a currency symbol belongs to its number and stays.
bool isLooseNeutral(QChar c) {
    const QChar::Direction d = c.direction();
    return d == QChar::DirWS || d == QChar::DirON || d == QChar::DirCS || d == QChar::DirS ||
           d == QChar::DirB || c.category() == QChar::Other_Format;
}

QStringList misreadParts(const QString& line, Qt::LayoutDirection direction) {
    QStringList misread;
    const QString seen = seenLeftToRight(line, direction);
    QString run;
    bool afterRightToLeft = false;
    // A run's blanks and marks at an edge it shares with right-to-left text are that text's; at an isolate's
    // edge or the line's ends they are the run's own ("steel" keeps its closing quote).
    auto close = [&](bool beforeRightToLeft) {
        QString part = withoutMarks(run);
        run.clear();
        if (afterRightToLeft) {
            while (!part.isEmpty() && isLooseNeutral(part.front())) part.remove(0, 1);
        }
        if (beforeRightToLeft) {
            while (!part.isEmpty() && isLooseNeutral(part.back())) part.chop(1);
        }
        part = part.trimmed();
        if (std::none_of(part.begin(), part.end(), leftToRightMatter)) return;
        if (!bracketsAlike(seen).contains(bracketsAlike(part))) misread << part;
    };
    for (QChar c : line) {
        if (endsRun(c)) {
            // Outside an isolate (before its start, after its end) blanks and marks take the line's
            // direction; inside it, at its edges, they are the isolated text's own.
            const bool opens = c.unicode() >= 0x2066 && c.unicode() <= 0x2068;
            const bool pops = c.unicode() == 0x2069;
            const bool rightToLeft = !isIsolateMark(c) && c != QLatin1Char('\n');
            close(rightToLeft || opens);
            afterRightToLeft = rightToLeft || pops;
        } else {
            run += c;
        }
    }
    // At the line's end a closing mark after right-to-left text is the sentence's ("2025." in an Arabic
    // sentence); a Latin line of its own keeps its own ("steel" with its quote).
    close(afterRightToLeft || std::any_of(line.begin(), line.end(), [](QChar c) {
              return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
          }));
    return misread;
}

bool drawsInItsLayoutDirection(QWidget* widget) {
    auto* label = qobject_cast<QLabel*>(widget);
    if (label == nullptr || label->text().isEmpty() || label->textFormat() == Qt::RichText) return true;
    const QString text = label->text();
    const bool rightToLeft = label->layoutDirection() == Qt::RightToLeft;
    // Qt's own guess already gives the layout's direction: nothing to tell apart.
    if (text.isRightToLeft() == rightToLeft) return true;
    // The mark comes from a fallback font whose line is taller: the line that holds it moves down a pixel
    // and pushes a wrapped label's last line past its bottom edge. Both are drawn with a line's room to
    // spare, and only a line whose glyphs stand otherwise counts.
    const QSize size = label->size();
    label->resize(size.width(), size.height() + label->fontMetrics().height());
    const QImage drawn = label->grab().toImage();
    label->setText((rightToLeft ? QStringLiteral("\u200F") : QStringLiteral("\u200E")) + text);
    const QImage marked = label->grab().toImage();
    label->setText(text);
    label->resize(size);
    return inkLines(drawn) == inkLines(marked);
}

QString readingFault(const ShownLine& line, const QString& leftEnd, const QString& rightEnd) {
    const QString seen = seenLeftToRight(line.text, line.direction);
    const QStringList misread = misreadParts(line.text, line.direction);
    if (!misread.isEmpty())
        return QStringLiteral("reads \"%1\" for \"%2\"").arg(seen, misread.join(QStringLiteral(" | ")));
    if (line.widget != nullptr && !drawsInItsLayoutDirection(line.widget))
        return QStringLiteral("\"%1\" runs in its first letter's direction").arg(seen);
    if (!leftEnd.isEmpty() && !seen.startsWith(leftEnd))
        return QStringLiteral("\"%1\" does not start with \"%2\" at the left").arg(seen, leftEnd);
    if (!rightEnd.isEmpty() && !seen.endsWith(rightEnd))
        return QStringLiteral("\"%1\" does not end with \"%2\" at the right").arg(seen, rightEnd);
    return {};
}

std::vector<Breach> checkReadingOrder(QWidget* top) {
    std::vector<Breach> found;
    const Qt::LayoutDirection direction = top->layoutDirection();
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        if (widget->isWindow() || !widget->isVisibleTo(top) || widget->width() <= 0) continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
        } else if (auto* elided = qobject_cast<ElidedLabel*>(widget)) {
            text = elided->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            text = button->text();
        }
        if (text.isEmpty()) continue;
        const QRect at(widget->mapTo(top, QPoint(0, 0)), widget->size());
        const QStringList misread = misreadParts(text, widget->layoutDirection());
        if (!misread.isEmpty() && widget->layoutDirection() == direction)
            found.push_back({QStringLiteral("reading order"), describe(widget),
                             QStringLiteral("reads \"%1\" for \"%2\"")
                                 .arg(seenLeftToRight(text, widget->layoutDirection()), misread.join(u" | ")),
                             at, widget});
        if (!drawsInItsLayoutDirection(widget))
            found.push_back({QStringLiteral("line direction"), describe(widget),
                             QStringLiteral("runs in its first letter's direction"), at, widget});
    }
    return found;
}

}  // namespace tessaro::survey
