#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/data/counter_records.h"
#include "app/data/currency.h"
#include "app/shell/translate.h"

namespace tessaro {

inline constexpr std::string_view kCheckQuantityAndPrice = l10n::noop("Check the quantity and price.");
inline constexpr std::string_view kPercentRange = l10n::noop("Enter a percentage from 0 to 100.");

// A discount percent as typed: a finite number from 0 to 100; nothing otherwise.
std::optional<double> parseDiscountPercent(std::string_view text);

// A discount percent as the line editor's discount button writes it: the shortest text that reads back as the
// same number, with ".0" after a whole number (10 gives "10.0", 12.5 gives "12.5").
std::string percentText(double percent);

// What "Save" of the line editor stores.
struct LineEdit {
    double qty = 0;
    std::int64_t unitPrice = 0;
};

// The line editor's quantity and price texts. A quantity must read as more than 0 after rounding to three
// decimals (0.0004 does not) and be at most 1,000,000; "," counts as the decimal point. The price must read
// as money of 0 or more. Anything else is refused with UserError(kCheckQuantityAndPrice), so a typed
// quantity never removes a line.
LineEdit parseLineEdit(std::string_view qtyText, std::string_view priceText, const Currency& currency);

// The stepper's quantity after "Less": one less, and 0 (the line goes) when under 0.001 would be left.
double stepDown(double qty);
// The stepper's quantity after "More", kept to three decimals.
double stepUp(double qty);

// Sets the quantity of line `index`; a quantity of 0 or less (or not a number) removes the line.
void setLineQty(Bill& bill, std::size_t index, double qty);

}  // namespace tessaro
