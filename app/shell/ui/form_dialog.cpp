#include "app/shell/ui/form_dialog.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "app/shell/translate.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/search_field.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

ModalOverlay::Mode modeFor(QWidget* context, int dialogFrom) {
    const QWidget* window = context != nullptr ? context->window() : nullptr;
    const bool wide = window == nullptr || window->width() >= std::max(dialogFrom, kFormDialogMinWindowWidth);
    return wide ? ModalOverlay::Mode::Dialog : ModalOverlay::Mode::Page;
}

// A scroll view as tall as its content asks, so that a short form makes a short dialog.
class FittingScrollArea : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const QWidget* content = widget();
        if (content == nullptr) return 0;
        // Measured as wide as the content is while the scroll bar shows: measured wider, text that wraps
        // once more beside the bar kept the bar for good.
        const int inner = std::max(0, width - 2 * frameWidth() - verticalScrollBar()->sizeHint().width());
        const int h =
            content->hasHeightForWidth() ? content->heightForWidth(inner) : content->sizeHint().height();
        return h + 2 * frameWidth();
    }
    QSize sizeHint() const override {
        const QWidget* content = widget();
        return content != nullptr ? content->sizeHint() : QScrollArea::sizeHint();
    }

    // Follows its content's layout: a scroll area takes the content's new size for itself, and the card
    // around it must hear of it too, so that it grows before the body scrolls.
    void followContent() {
        if (widget() != nullptr) widget()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

constexpr const char* kFillsPageProperty = "fillsPage";

QWidget* wrapInScroll(QWidget* body, const QMargins& padding, QWidget* parent) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(padding);
    // A body that fills the page (a list with its totals below) takes the height; others sit at the top.
    const bool fills = body->property(kFillsPageProperty).toBool();
    column->addWidget(body, fills ? 1 : 0);
    if (!fills) column->addStretch(0);
    auto* scroll = new FittingScrollArea(parent);
    scroll->setProperty("flat", true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    scroll->followContent();
    QSizePolicy policy = scroll->sizePolicy();
    policy.setHeightForWidth(true);
    scroll->setSizePolicy(policy);
    return scroll;
}

// A title naming a record may be far longer than the card is wide: it is cut, never widens the card.
QWidget* titleLabel(const QString& title, QWidget* parent) {
    auto* label = new ElidedLabel(title, 2, parent);
    label->setFont(textFont(TextStyle::TitleLarge, 700));
    return label;
}

constexpr const char* kKeepEnterProperty = "keepsEnter";
constexpr const char* kInitialFocusProperty = "initialFocus";
constexpr const char* kSavesItselfProperty = "savesItself";

bool hasMarkUpTo(const QWidget* widget, const QWidget* top, const char* property) {
    for (; widget != nullptr && widget != top; widget = widget->parentWidget()) {
        if (widget->property(property).toBool()) return true;
    }
    return false;
}

// The inner line edit of a spin box or a combo box is part of that field, not a field of its own.
bool isInnerEdit(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    return qobject_cast<const QAbstractSpinBox*>(parent) != nullptr ||
           qobject_cast<const QComboBox*>(parent) != nullptr;
}

// What an editable field holds, or nothing for a widget that is no field.
QVariant fieldValue(const QWidget* widget) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        if (isInnerEdit(edit) || edit->isReadOnly()) return {};
        return edit->text();
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) return spin->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return QStringList{QString::number(combo->currentIndex()), combo->currentText()};
    }
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget)) {
        if (text->isReadOnly()) return {};
        return text->toPlainText();
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(widget)) {
        if (text->isReadOnly()) return {};
        return text->toPlainText();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->isCheckable()) return button->isChecked();
    }
    return {};
}

bool takesTyping(const QWidget* widget) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return !isInnerEdit(edit) && !edit->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget)) return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget)) return !text->isReadOnly();
    return qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QComboBox*>(widget) != nullptr;
}

bool canTakeFocus(const QWidget* widget, const QWidget* form) {
    return widget->isVisibleTo(form) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) != 0;
}

// The action Enter runs: the last filled or danger button, the one that commits the form.
QAbstractButton* primaryOf(const QList<QAbstractButton*>& actions) {
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        const QString variant = (*it)->property("variant").toString();
        if (variant == QLatin1String("filled") || variant == QLatin1String("danger")) return *it;
    }
    return nullptr;
}

}  // namespace

void keepEnterInField(QWidget* field) {
    field->setProperty(kKeepEnterProperty, true);
}

void setFillsPage(QWidget* body) {
    body->setProperty(kFillsPageProperty, true);
}

void markSavesItself(QWidget* part) {
    part->setProperty(kSavesItselfProperty, true);
}

void setInitialFocus(QWidget* field) {
    field->setProperty(kInitialFocusProperty, true);
}

FormDialog::FormDialog(QWidget* context, const QString& title, const FormBodyBuilder& body,
                       const FormOptions& options)
    : ModalOverlay(context, modeFor(context, options.dialogFromWidth)), title_(title) {
    setWindowTitle(title);
    setAccessibleName(title);
    body_ = body(*this);
    const bool page = isPage();
    QWidget* scroll = wrapInScroll(body_, page ? QMargins(16, 16, 16, 16) : QMargins(24, 4, 24, 16), this);
    QWidget* actions = nullptr;
    if (options.actions) {
        const QList<QAbstractButton*> buttons = options.actions(*this);
        if (primary_ == nullptr) primary_ = primaryOf(buttons);
        actions = makeActionRow(buttons, page ? QMargins(16, 10, 16, 12) : QMargins(24, 0, 24, 20), this);
    }
    if (page) {
        buildPage(title, scroll, actions);
    } else {
        setCard(buildDialogCard(title, scroll, actions), options.maxWidth);
    }
}

QWidget* FormDialog::buildDialogCard(const QString& title, QWidget* scroll, QWidget* actions) {
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("FormCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Start and end gaps as items, which a right-to-left layout mirrors (margins it does not).
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 20, 0, 8);
    titleRow->setSpacing(0);
    titleRow->addSpacing(24);
    titleRow->addWidget(titleLabel(title, card), 1);
    QToolButton* close = makeIconButton(Icon::Close, qs(l10n::tr("Close")), card);
    connect(close, &QToolButton::clicked, this, [this] {
        if (mayDiscard()) reject();
    });
    titleRow->addWidget(close, 0, Qt::AlignTop);
    titleRow->addSpacing(12);
    column->addLayout(titleRow);

    column->addWidget(scroll, 1);
    if (actions != nullptr) column->addWidget(actions);
    return card;
}

void FormDialog::buildPage(const QString& title, QWidget* scroll, QWidget* actions) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* topBar = new QFrame(this);
    topBar->setObjectName(QStringLiteral("FormTopBar"));
    topBar->setFixedHeight(64);
    auto* row = new QHBoxLayout(topBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(8);
    const Icon backIcon = layoutDirection() == Qt::RightToLeft ? Icon::ArrowForward : Icon::ArrowBack;
    QToolButton* back = makeIconButton(backIcon, qs(l10n::tr("Back")), topBar);
    connect(back, &QToolButton::clicked, this, [this] {
        if (mayDiscard()) reject();
    });
    row->addWidget(back);
    row->addSpacing(8);
    auto* label = new ElidedLabel(title, 1, topBar);
    label->setFont(textFont(TextStyle::TitleLarge, 700));
    row->addWidget(label, 1, Qt::AlignVCenter);
    row->addSpacing(16);
    column->addWidget(topBar);

    column->addWidget(scroll, 1);
    if (actions != nullptr) {
        actions->setObjectName(QStringLiteral("FormActionBar"));
        column->addWidget(actions);
    }
}

QList<FormDialog::FieldValue> FormDialog::fieldValues() const {
    QList<FieldValue> values;
    if (body_ == nullptr) return values;
    for (QWidget* widget : body_->findChildren<QWidget*>()) {
        // A search only finds; what the part that saves itself holds is saved already.
        if (isInSearchField(widget, body_) || hasMarkUpTo(widget, this, kSavesItselfProperty)) continue;
        QVariant value = fieldValue(widget);
        if (value.isValid()) values.append({widget, std::move(value)});
    }
    return values;
}

bool FormDialog::hasChanges() const {
    return shownOnce_ && fieldValues() != opened_;
}

void FormDialog::markUnchanged() {
    opened_ = fieldValues();
}

bool FormDialog::mayDiscard() {
    if (!hasChanges() && !(lossCheck_ && lossCheck_())) return true;
    return confirm(this, qs(l10n::tr("Discard changes?")),
                   qs(l10n::tr("What you typed in this form is not saved.")), qs(l10n::tr("Discard")), true);
}

void FormDialog::showEvent(QShowEvent* event) {
    if (!shownOnce_) {
        shownOnce_ = true;
        opened_ = fieldValues();
        // Enter is the form's to route (keyPressEvent); a push button of the body must not become the
        // dialog's default and take it.
        for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
        for (QPlainTextEdit* box : body_->findChildren<QPlainTextEdit*>()) box->installEventFilter(this);
        for (QTextEdit* box : body_->findChildren<QTextEdit*>()) box->installEventFilter(this);
        QWidget* first = nullptr;
        QWidget* marked = nullptr;
        QWidget* widget = body_;
        // The focus chain is the order of the fields as built (and as Tab follows them).
        for (int guard = 0; widget != nullptr && guard < 10000; ++guard) {
            widget = widget->nextInFocusChain();
            if (widget == body_ || !body_->isAncestorOf(widget)) break;
            if (!canTakeFocus(widget, this)) continue;
            if (marked == nullptr && widget->property(kInitialFocusProperty).toBool()) marked = widget;
            if (first == nullptr && takesTyping(widget)) first = widget;
        }
        if (marked == nullptr) {
            for (QWidget* child : body_->findChildren<QWidget*>()) {
                if (child->property(kInitialFocusProperty).toBool() && child->isEnabled()) {
                    marked = child->focusProxy() != nullptr ? child->focusProxy() : child;
                    break;
                }
            }
        }
        const QWidget* current = focusWidget();
        const bool screenChose = current != nullptr && body_->isAncestorOf(current);
        if (QWidget* target = marked != nullptr ? marked : first; target != nullptr && !screenChose) {
            target->setFocus(Qt::OtherFocusReason);
        }
    }
    ModalOverlay::showEvent(event);
}

bool FormDialog::isSaveKey(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           modifiers == Qt::ControlModifier;
}

void FormDialog::runPrimary() {
    if (primary_ != nullptr && primary_->isEnabled() && primary_->isVisible()) primary_->click();
}

bool FormDialog::eventFilter(QObject* watched, QEvent* event) {
    // A multi-line box takes Enter for a new line, also with Ctrl held: Ctrl+Enter saves before it sees it.
    if (event->type() == QEvent::KeyPress && isSaveKey(static_cast<QKeyEvent*>(event)) &&
        watched->isWidgetType() && isAncestorOf(static_cast<QWidget*>(watched))) {
        runPrimary();
        return true;
    }
    return ModalOverlay::eventFilter(watched, event);
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (isSaveKey(event)) {
        event->accept();
        runPrimary();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        event->accept();
        // The form's own focus child: the key reached the form from it.
        QWidget* focus = focusWidget();
        auto* button = qobject_cast<QAbstractButton*>(focus);
        if (button != nullptr && isAncestorOf(button) && !button->isCheckable()) {
            button->click();
            return;
        }
        if (focus != nullptr && hasMarkUpTo(focus, this, kKeepEnterProperty)) return;
        if (primary_ != nullptr && primary_->isEnabled() && primary_->isVisible()) primary_->click();
        return;
    }
    if (event->matches(QKeySequence::Find) && focusSearchField(body_)) {
        event->accept();
        return;
    }
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        event->accept();
        if (mayDiscard()) reject();
        return;
    }
    ModalOverlay::keyPressEvent(event);
}

void FormDialog::closeEvent(QCloseEvent* event) {
    // The window system's close (a key or the task bar) is treated as Escape.
    if (event->spontaneous() && !mayDiscard()) {
        event->ignore();
        return;
    }
    ModalOverlay::closeEvent(event);
}

void FormDialog::closeWith(const QVariant& value) {
    value_ = value;
    accept();
}

std::optional<QVariant> showFormDialog(QWidget* context, const FormBodyBuilder& body, const QString& title,
                                       const FormOptions& options) {
    // The window under the form may go away while it is open (and take the form with it).
    QPointer<FormDialog> form = new FormDialog(context, title, body, options);
    form->exec();
    if (form == nullptr) return std::nullopt;
    std::optional<QVariant> value = form->value();
    delete form;
    return value;
}

}  // namespace tessaro
