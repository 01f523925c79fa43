#include "app/shell/ui/form_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/shell/translate.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

ModalOverlay::Mode modeFor(QWidget* context) {
    const QWidget* window = context != nullptr ? context->window() : nullptr;
    const bool wide = window == nullptr || window->width() >= kFormDialogMinWindowWidth;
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
        const int h =
            content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
        return h + 2 * frameWidth();
    }
    QSize sizeHint() const override {
        const QWidget* content = widget();
        return content != nullptr ? content->sizeHint() : QScrollArea::sizeHint();
    }
};

QWidget* wrapInScroll(QWidget* body, const QMargins& padding, QWidget* parent) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(padding);
    column->addWidget(body);
    column->addStretch(0);
    auto* scroll = new FittingScrollArea(parent);
    scroll->setProperty("flat", true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    QSizePolicy policy = scroll->sizePolicy();
    policy.setHeightForWidth(true);
    scroll->setSizePolicy(policy);
    return scroll;
}

QLabel* titleLabel(const QString& title, QWidget* parent) {
    auto* label = new QLabel(title, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(textFont(TextStyle::TitleLarge, 700));
    return label;
}

}  // namespace

FormDialog::FormDialog(QWidget* context, const QString& title, const FormBodyBuilder& body,
                       const FormOptions& options)
    : ModalOverlay(context, modeFor(context)), title_(title) {
    setWindowTitle(title);
    setAccessibleName(title);
    body_ = body(*this);
    const bool page = isPage();
    QWidget* scroll = wrapInScroll(body_, page ? QMargins(16, 16, 16, 16) : QMargins(24, 4, 24, 16), this);
    QWidget* actions = nullptr;
    if (options.actions) {
        actions = makeActionRow(options.actions(*this),
                                page ? QMargins(16, 10, 16, 12) : QMargins(24, 0, 24, 20), this);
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
    connect(close, &QToolButton::clicked, this, &FormDialog::reject);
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
    connect(back, &QToolButton::clicked, this, &FormDialog::reject);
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
