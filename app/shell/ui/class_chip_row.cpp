#include "app/shell/ui/class_chip_row.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/shell/ui/chip.h"
#include "app/shell/ui/outlined_field.h"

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
    // Never narrower than the chips together: the scroll area then scrolls instead of squeezing them.
    chipLayout_->invalidate();
    chipRow_->setMinimumWidth(chipLayout_->sizeHint().width());
}

}  // namespace tessaro
