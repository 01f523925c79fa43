#include "app/shell/ui/class_chip_row.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/shell/ui/chip.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/search_field.h"

namespace tessaro {

namespace {

const char* const kIdProperty = "classId";

std::string idOf(const QAbstractButton* chip) {
    return chip->property(kIdProperty).toString().toStdString();
}

}  // namespace

ClassChipRow::ClassChipRow(int chipSpacing, QWidget* parent) : QWidget(parent) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(10);

    chipRow_ = new QWidget;
    chipLayout_ = new QHBoxLayout(chipRow_);
    chipLayout_->setContentsMargins(0, 0, 0, 0);
    chipLayout_->setSpacing(chipSpacing);
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* chip) { emit chosen(idOf(chip)); });
    auto* scroll = new QScrollArea(this);
    scroll->setProperty("flat", true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    scroll->setWidget(chipRow_);
    chipRow_->installEventFilter(this);
    // Tab goes to the chips themselves; the strip that scrolls them is no stop of its own.
    scroll->setFocusPolicy(Qt::NoFocus);
    column_->addWidget(scroll);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layOutChips();
}

OutlinedField* ClassChipRow::addSearch(const QString& label) {
    if (search_ != nullptr) return search_;
    searchRow_ = new QHBoxLayout;
    searchRow_->setSpacing(8);
    search_ = new OutlinedField(label, this);
    makeSearchField(search_->lineEdit());
    searchRow_->addWidget(search_, 1);
    column_->insertLayout(0, searchRow_);
    return search_;
}

void ClassChipRow::addBesideSearch(QWidget* widget) {
    if (searchRow_ != nullptr) searchRow_->addWidget(widget);
}

void ClassChipRow::addAfterChips(QWidget* widget) {
    widget->setParent(chipRow_);
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    after_.push_back(widget);
    layOutChips();
}

void ClassChipRow::setChoices(const std::vector<Choice>& choices, const std::string& selectedId) {
    if (choices != shown_) {
        shown_ = choices;
        for (QAbstractButton* chip : group_->buttons()) {
            group_->removeButton(chip);
            delete chip;
        }
        for (const Choice& choice : choices) {
            auto* chip = new Chip(choice.text, false, chipRow_);
            chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            chip->setProperty(kIdProperty, QString::fromStdString(choice.id));
            group_->addButton(chip);
        }
        layOutChips();
    }
    for (QAbstractButton* chip : group_->buttons()) chip->setChecked(idOf(chip) == selectedId);
}

std::vector<QAbstractButton*> ClassChipRow::chips() const {
    const auto buttons = group_->buttons();
    return {buttons.begin(), buttons.end()};
}

void ClassChipRow::layOutChips() {
    while (QLayoutItem* item = chipLayout_->takeAt(0)) delete item;  // the widgets stay
    std::vector<QWidget*> widgets;
    for (QAbstractButton* chip : group_->buttons()) widgets.push_back(chip);
    widgets.insert(widgets.end(), after_.begin(), after_.end());
    for (QWidget* widget : widgets) {
        chipLayout_->addWidget(widget);
        widget->ensurePolished();
    }
    chipLayout_->addStretch(1);
    chipLayout_->invalidate();
    keepChipsWhole();
}

void ClassChipRow::keepChipsWhole() {
    // Never narrower than the chips together: the scroll area then scrolls instead of squeezing them. The
    // sheet's minimum width of a chip is below its label, so the row's minimum follows their size hints.
    const int wanted = chipLayout_->sizeHint().width();
    if (chipRow_->minimumWidth() != wanted) chipRow_->setMinimumWidth(wanted);
}

bool ClassChipRow::eventFilter(QObject* watched, QEvent* event) {
    // The chips take the sheet's padding when the row joins its window, after they were laid out; their
    // new size reaches the row as a layout request.
    if (watched == chipRow_ && event->type() == QEvent::LayoutRequest) keepChipsWhole();
    return QWidget::eventFilter(watched, event);
}

}  // namespace tessaro
