#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

class QWidget;

namespace tessaro {

struct Currency;
struct Product;

// One filter chip per fee item ("name · price"); a tap adds the item's id to `chosen` or takes it out, then
// calls `changed`.
QWidget* feeItemChips(const std::vector<const Product*>& items, const Currency& currency,
                      std::set<std::string>& chosen, std::function<void()> changed);

}  // namespace tessaro
