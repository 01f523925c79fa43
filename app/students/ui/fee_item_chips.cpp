/*
 * Builds toggle chips for fee items and keeps the caller's set of ids in step with them; the set
 * is edited before the callback runs, so the callback already sees the new choice.
 */
#include "app/students/ui/fee_item_chips.h"

#include "app/data/data_set.h"
#include "app/data/text.h"
#include "app/shell/languages.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

QWidget* feeItemChips(const std::vector<const Product*>& items, const Currency& currency,
                      std::set<std::string>& chosen, std::function<void()> changed) {
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(chips);
    for (const Product* item : items) {
        auto* chip = new Chip(
            qs(isolateUserText(item->name) + std::string(kMiddleDot) + isolatedMoney(item->price, currency)),
            false, chips);
        chip->setObjectName(QStringLiteral("feeItem:") + qs(item->name));
        // `chosen` is held by reference and must outlive the chips, while the id is copied, so the
        // products need not stay in place.
        QObject::connect(chip, &QPushButton::toggled, chips, [&chosen, changed, id = item->id](bool on) {
            if (on) {
                chosen.insert(id);
            } else {
                chosen.erase(id);
            }
            changed();
        });
        flow->addWidget(chip);
    }
    return chips;
}

}  // namespace tessaro
