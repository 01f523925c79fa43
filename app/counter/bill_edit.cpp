/*
 * Checks the numbers typed into a bill line, formats percentages and changes line quantities. The
 * parsers refuse bad input before a bill is touched; a step down to 0 removes the line once
 * setLineQty receives it.
 */
#include "app/counter/bill_edit.h"

#include <charconv>
#include <cmath>
#include <string>

#include "app/catalogue/stock.h"
#include "app/data/numbers.h"
#include "app/data/user_error.h"
#include "app/shell/money.h"

namespace tessaro {

std::optional<double> parseDiscountPercent(std::string_view text) {
    const auto value = parseReal(text);  // gives nothing for text that is no finite number
    if (!value || *value < 0 || *value > 100) return std::nullopt;
    return *value == 0 ? 0.0 : *value;  // no -0
}

std::string percentText(double percent) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, percent).ptr;
    std::string text(buffer, end);
    // Very small values may come out in exponent form, such as 1e-05, and adding ".0" to that
    // would spoil the number.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

LineEdit parseLineEdit(std::string_view qtyText, std::string_view priceText, const Currency& currency) {
    const auto qty = parseQuantity(qtyText);
    const auto price = parseMoney(priceText, currency);
    // parseQuantity rounds to three decimals after its own check, so a tiny quantity comes back as 0.
    if (!qty || !(*qty > 0) || *qty > 1'000'000 || !price || *price < 0) {
        throw UserError(std::string(kCheckQuantityAndPrice));
    }
    return LineEdit{*qty, *price};
}

double stepDown(double qty) {
    const double less = qty - 1;
    // From 1.0004 only 0.0004 would remain, which gives 0, while 2.5 gives 1.5.
    return less < 0.001 ? 0 : roundQty(less);
}

double stepUp(double qty) {
    return roundQty(qty + 1);
}

void setLineQty(Bill& bill, std::size_t index, double qty) {
    if (index >= bill.lines.size()) return;
    // Written as a negation so that NaN, which fails every comparison, also removes the line.
    if (!(qty > 0)) {
        bill.lines.erase(bill.lines.begin() + static_cast<std::ptrdiff_t>(index));
        return;
    }
    bill.lines[index].qty = qty;
}

}  // namespace tessaro
