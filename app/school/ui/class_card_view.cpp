/*
 * Lays out one class as a card: a head with badge, name and teacher, a line of three figures, and
 * the subjects when there are any. The constructor builds the content once and the class has no
 * way to update it; changed data is shown by making a new card, as ClassListTab does. sizeHint
 * turns the card's current fixed width into the height its wrapped texts need.
 */
#include "app/school/ui/class_card_view.h"
#include "app/shell/money_text.h"
#include "app/shell/ui/labels.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/school/teacher_palette.h"
#include "app/school/ui/round_badge.h"
#include "app/school/ui/school_icons.h"
#include "app/shell/money.h"
#include "app/shell/translate.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

// A small label over a bold value.
QWidget* figure(const QString& label, const QString& value, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel* caption = startLabel(label, textFont(TextStyle::LabelSmall), box);
    caption->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(caption);
    column->addWidget(startLabel(value, textFont(TextStyle::BodyMedium, 700), box));
    return box;
}

}  // namespace

// Reads the group and teacher pointers during construction and keeps a copy of the id, so the
// finished card does not depend on the data they lead to. card.group must not be null, while a
// null teacher gets a text of its own.
ClassCardView::ClassCardView(const ClassCard& card, const Currency& currency, QWidget* parent)
    : ClickableCard(parent), classId_(card.group->id) {
    setFixedWidth(kWidth);
    setAccessibleName(qs(card.label));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    // The colour index must already lie within the palette; the cast only changes its type.
    auto* badge = new RoundBadge(
        QColor::fromRgb(TeacherPalette::colors[static_cast<std::size_t>(card.colorIndex)]), 44, this);
    badge->setGlyph(school_icons::kClass, 22);
    head->addWidget(badge, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    title_ = startLabel(qs(card.label), textFont(TextStyle::TitleMedium, 800), this);
    title_->setWordWrap(true);
    names->addWidget(title_);
    teacher_ = startLabel(card.teacher != nullptr ? qs(card.teacher->name) : qs(l10n::tr("No class teacher")),
                          textFont(TextStyle::BodySmall), this);
    teacher_->setForegroundRole(QPalette::PlaceholderText);
    teacher_->setWordWrap(true);
    names->addWidget(teacher_);
    // A stretch, not the layout's own alignment: an aligned layout is given only its one-line height, which
    // cuts a name that wraps.
    names->addStretch(1);
    head->addLayout(names, 1);
    QLabel* edit = startLabel(iconText(school_icons::kEdit), iconFont(18), this);
    edit->setForegroundRole(QPalette::PlaceholderText);
    head->addWidget(edit, 0, Qt::AlignTop);
    column->addLayout(head);

    auto* figures = new QHBoxLayout;
    figures->setSpacing(12);
    // Equal stretches share the line evenly: at 360 wide, 328 remain inside the margins and 304
    // after two gaps of 12, so about 101 for each figure.
    figures->addWidget(figure(qs(l10n::tr("Students")), qs(std::to_string(card.students)), this), 1);
    figures->addWidget(
        figure(qs(l10n::tr("Monthly fee")), qs(isolatedMoney(card.group->monthlyFee, currency)), this), 1);
    figures->addWidget(figure(qs(l10n::tr("Subjects")), qs(std::to_string(card.subjectCount)), this), 1);
    column->addLayout(figures);

    if (!card.subjectLine.empty()) {
        auto* subjects = new ElidedLabel(qs(card.subjectLine), 2, this);
        subjects->setFont(textFont(TextStyle::BodySmall));
        subjects->setColor(ToneRole::Muted);
        column->addWidget(subjects);
    }
    // Cards of one line share its height; the room left over goes below the content.
    column->addStretch(1);
}

// setFixedWidth also sets the minimum width, so this sees the constructor's 360 or the narrower
// width the list gave later. A card narrowed to 288 hints 288 and the height for that width, where
// the name may wrap onto more lines.
QSize ClassCardView::sizeHint() const {
    QSize hint = ClickableCard::sizeHint();
    const int width = minimumWidth() > 0 ? minimumWidth() : kWidth;
    hint.setWidth(width);
    if (layout() != nullptr && layout()->hasHeightForWidth())
        hint.setHeight(std::max(hint.height(), layout()->totalHeightForWidth(width)));
    return hint;
}

QString ClassCardView::title() const {
    return title_->text();
}
QString ClassCardView::teacherText() const {
    return teacher_->text();
}

}  // namespace tessaro
