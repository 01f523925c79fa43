/*
 * Builds a text field from a caption, a framed row and a plain line edit, and keeps its look in
 * step with its state. Text changes, focus changes and new labels or hints all lead to refresh(),
 * which decides between caption and placeholder and marks the focused frame for the style sheet.
 * The constructor calls it last, because it touches the caption, the frame and the edit.
 */
#include "app/shell/ui/outlined_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include "app/shell/ui/fonts.h"

namespace tessaro {

namespace {

// A style sheet rule that selects on a dynamic property is not evaluated again when the property
// changes; polishing anew makes it take effect.
void repolish(QWidget* widget) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

QLabel* affixLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setProperty("fieldAffix", true);
    label->hide();
    return label;
}

}  // namespace

OutlinedField::OutlinedField(const QString& label, QWidget* parent) : QWidget(parent), label_(label) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    caption_ = new QLabel(label, this);
    caption_->setTextFormat(Qt::PlainText);
    caption_->setProperty("fieldCaption", true);
    caption_->setFont(textFont(TextStyle::BodySmall));
    // The hidden caption keeps its height, so the input does not jump when the label starts or
    // stops floating.
    QSizePolicy keep = caption_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    caption_->setSizePolicy(keep);
    column->addWidget(caption_);

    frame_ = new QFrame(this);
    frame_->setProperty("field", true);
    frame_->setMinimumHeight(44);
    auto* row = new QHBoxLayout(frame_);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    prefix_ = affixLabel(frame_);
    edit_ = new QLineEdit(frame_);
    edit_->setAccessibleName(label);
    suffix_ = affixLabel(frame_);
    row->addWidget(prefix_);
    row->addWidget(edit_, 1);
    row->addWidget(suffix_);
    column->addWidget(frame_);

    setFocusProxy(edit_);
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textChanged, this, &OutlinedField::refresh);
    refresh();
}

QString OutlinedField::text() const {
    return edit_->text();
}

void OutlinedField::setText(const QString& text) {
    edit_->setText(text);
}

void OutlinedField::setLabel(const QString& label) {
    label_ = label;
    caption_->setText(label);
    edit_->setAccessibleName(label);
    refresh();
}

void OutlinedField::setHint(const QString& hint) {
    hint_ = hint;
    refresh();
}

void OutlinedField::setPrefix(const QString& prefix) {
    prefix_->setText(prefix);
    // A hidden label takes no room in the row, so an empty prefix leaves no gap.
    prefix_->setVisible(!prefix.isEmpty());
}

void OutlinedField::setSuffix(const QString& suffix) {
    suffix_->setText(suffix);
    suffix_->setVisible(!suffix.isEmpty());
}

QString OutlinedField::prefix() const {
    return prefix_->text();
}

QString OutlinedField::suffix() const {
    return suffix_->text();
}

bool OutlinedField::isLabelFloating() const {
    return edit_->hasFocus() || !edit_->text().isEmpty();
}

// Qt has already moved the focus when these events arrive, so hasFocus() in refresh() gives the
// new state. The event is passed on, and the edit still handles it.
bool OutlinedField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        refresh();
    return QWidget::eventFilter(watched, event);
}

void OutlinedField::setLeftToRightInput() {
    leftToRightInput_ = true;
    edit_->setLayoutDirection(Qt::LeftToRight);
    alignLeftToRightInput();
}

void OutlinedField::alignLeftToRightInput() {
    // The edit reads left to right whatever the form's direction; its start edge is the form's.
    edit_->setAlignment(Qt::AlignVCenter | (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
}

void OutlinedField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) repolish(frame_);
    // The alignment is an absolute left or right, so it has to be worked out again when the form's
    // direction flips.
    if (event->type() == QEvent::LayoutDirectionChange && leftToRightInput_) alignLeftToRightInput();
    QWidget::changeEvent(event);
}

// An empty field without focus hides the caption and shows the label as placeholder; with focus or
// text the caption appears and the placeholder becomes the hint.
void OutlinedField::refresh() {
    const bool floating = isLabelFloating();
    caption_->setVisible(floating);
    edit_->setPlaceholderText(floating ? hint_ : label_);
    const bool focused = edit_->hasFocus();
    // This runs on every text change, so the costly repolish is kept for a real change of focus.
    // The property is unset at first and reads as false, which matches a new field without focus.
    if (frame_->property("focused").toBool() != focused) {
        frame_->setProperty("focused", focused);
        caption_->setProperty("focused", focused);
        repolish(frame_);
        repolish(caption_);
    }
}

void clearTextField(QLineEdit& field) {
    // An input method's unfinished composition goes too, then the cursor returns to the start.
    field.setText(QString());
    field.setCursorPosition(0);
}

}  // namespace tessaro
