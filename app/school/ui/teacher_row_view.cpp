/*
 * Lays out one teacher row from a TeacherRow: avatar, texts and edit mark. The data is read once,
 * in the constructor, and just the id and two labels are kept, so a changed member needs a new
 * row.
 */
#include "app/school/ui/teacher_row_view.h"
#include "app/shell/ui/labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/school/teacher_palette.h"
#include "app/school/ui/round_badge.h"
#include "app/school/ui/school_icons.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

TeacherRowView::TeacherRowView(const TeacherRow& row, QWidget* parent)
    : ClickableCard(parent), staffId_(row.member->id) {
    setAccessibleName(qs(row.member->name));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(16, 12, 16, 12);
    line->setSpacing(14);

    // colorIndex goes straight into the palette, so it must already be within its range.
    auto* avatar = new RoundBadge(
        QColor::fromRgb(TeacherPalette::colors[static_cast<std::size_t>(row.colorIndex)]), 40, this);
    avatar->setInitial(qs(row.initial));
    line->addWidget(avatar, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    name_ = startLabel(qs(row.member->name), textFont(TextStyle::BodyMedium, 600), this);
    texts->addWidget(name_);
    subtitle_ = new ElidedLabel(qs(row.subtitle), 2, this);
    subtitle_->setFont(textFont(TextStyle::BodySmall));
    subtitle_->setColor(ToneRole::Muted);
    // A hidden widget takes no room in the layout, so without a subtitle the name stands alone.
    subtitle_->setVisible(!row.subtitle.empty());
    texts->addWidget(subtitle_);
    // The stretch of 1 gives the texts the spare width and keeps the edit mark at the far edge.
    line->addLayout(texts, 1);

    QLabel* edit = startLabel(iconText(school_icons::kEdit), iconFont(18), this);
    edit->setForegroundRole(QPalette::PlaceholderText);
    line->addWidget(edit, 0, Qt::AlignVCenter);
}

QString TeacherRowView::name() const {
    return name_->text();
}
QString TeacherRowView::subtitle() const {
    return subtitle_->text();
}

}  // namespace tessaro
