/*
 * Turns a stored sale or refund into the rows of a receipt, and a finished picture of it into a
 * PDF. The rows run from the school's heading through the sale lines and sums to the payments and
 * the footer, and parts with nothing to show are left out. Amounts come from the stored sale, but
 * their currency and the heading come from the settings held beside it. Drawing the rows into a
 * picture is left to the caller.
 */
#include "app/counter/receipt.h"

#include "app/shell/format.h"
#include "app/shell/languages.h"
#include "app/shell/money.h"
#include "app/shell/page_layout.h"
#include "app/shell/translate.h"
#include "app/students/statement.h"

namespace tessaro {
namespace {

constexpr double kDividerHeight = 18;
const std::string kIndent = "   ";

ReceiptRow text(std::string value, ReceiptStyle style = ReceiptStyle::body) {
    return ReceiptRow{ReceiptRow::Kind::text, std::move(value), {}, style, 0};
}
ReceiptRow pair(std::string left, std::string right, ReceiptStyle style = ReceiptStyle::body) {
    return ReceiptRow{ReceiptRow::Kind::pair, std::move(left), std::move(right), style, 0};
}
ReceiptRow space(double height) {
    return ReceiptRow{ReceiptRow::Kind::space, {}, {}, ReceiptStyle::body, height};
}
ReceiptRow divider() {
    return ReceiptRow{ReceiptRow::Kind::divider, {}, {}, ReceiptStyle::body, kDividerHeight};
}

}  // namespace

std::string ReceiptModel::title() const {
    // Tested first, so a refund keeps its own title even when the school has a tax number.
    if (sale_.kind == SaleKind::refund) return l10n::tr("REFUND");
    return settings_.taxId.empty() ? l10n::tr("RECEIPT") : l10n::tr("TAX INVOICE");
}

std::string ReceiptModel::money(std::int64_t amount) const {
    return formatMoney(amount, settings_.currency);
}

std::string ReceiptModel::unitPriceText(const SaleLine& line) const {
    std::string text = money(line.unitPrice);
    if (line.unit != "pc") text += "/" + line.unit;
    return text;
}

std::vector<std::pair<std::string, std::int64_t>> ReceiptModel::paymentRows() const {
    std::vector<std::pair<std::string, std::int64_t>> rows;
    // The number of payments stands for "no cash seen". Each payment makes exactly one row, so the
    // same index serves both lists.
    std::size_t lastCash = sale_.payments.size();
    for (std::size_t i = 0; i < sale_.payments.size(); ++i) {
        const Payment& p = sale_.payments[i];
        const bool cash = p.method == PayMethod::cash;
        if (cash) lastCash = i;
        rows.emplace_back(cash && sale_.kind == SaleKind::refund ? l10n::tr("Cash refunded")
                                                                 : l10n::tr(payMethodLabel(p.method)),
                          p.amount);
    }
    // Checkout stores the cash after change, so the change is put back here. With 200 kept and 300
    // change the row shows 500, and the receipt's own change row then explains the difference.
    if (sale_.change > 0 && lastCash < rows.size()) {
        // Shown, not stored: a change too large to add keeps the row at the cash that was kept.
        std::int64_t handed = 0;
        if (!__builtin_add_overflow(rows[lastCash].second, sale_.change, &handed))
            rows[lastCash].second = handed;
    }
    return rows;
}

std::vector<ReceiptRow> ReceiptModel::rows() const {
    // Every row reads in the interface's direction: what a user wrote (names, the address, the footer) is
    // first-strong isolated, and every number, amount, code and date keeps its own order inside it.
    const auto shown = [this](std::int64_t amount) { return isolateLtr(money(amount)); };
    std::vector<ReceiptRow> rows;
    rows.push_back(text(isolateUserText(settings_.storeName), ReceiptStyle::large));
    if (!settings_.address.empty()) rows.push_back(text(isolateUserText(settings_.address)));
    if (!settings_.phone.empty()) rows.push_back(text(isolateLtr(settings_.phone)));
    if (!settings_.taxId.empty())
        rows.push_back(text(l10n::tr("Tax ID: {taxId}", {{"taxId", isolateLtr(settings_.taxId)}})));
    rows.push_back(space(10));
    rows.push_back(text(title(), ReceiptStyle::bold));
    rows.push_back(pair(isolateLtr(sale_.number), isolatedDateTime(sale_.time)));
    if (!sale_.cashier.empty()) rows.push_back(pair(l10n::tr("Cashier"), isolateUserText(sale_.cashier)));
    if (!sale_.customerName.empty())
        rows.push_back(pair(l10n::tr("Student"), isolateUserText(sale_.customerName)));
    rows.push_back(divider());

    for (const SaleLine& line : sale_.lines) {
        // A quantity of exactly 1 puts the gross beside the name. Any other leaves that place
        // empty and adds a row with quantity, unit price and gross, so the gross is shown once
        // either way.
        const bool single = line.qty == 1;
        rows.push_back(pair(isolateUserText(line.name), single ? shown(line.gross) : std::string()));
        if (!line.staffName.empty()) {
            // The phrase is only marked for translation here and translated below, where the name
            // is filled in. Both phrases must stay literal for the marking to find them.
            const std::string_view by =
                line.isService ? l10n::noop("by {name}") : l10n::noop("sold by {name}");
            rows.push_back(pair(kIndent + l10n::tr(by, {{"name", isolateUserText(line.staffName)}}), {},
                                ReceiptStyle::note));
        }
        if (!single) {
            rows.push_back(pair(kIndent + isolateLtr(formatNumber(line.qty) + " × " + unitPriceText(line)),
                                shown(line.gross)));
        }
        // For a sale made at checkout this holds the line's own discount and its share of the bill
        // discount, so a discount on the whole bill also appears line by line. The minus goes
        // inside the isolate, so it stays with its amount.
        if (line.discount != 0)
            rows.push_back(pair(kIndent + l10n::tr("Discount"), isolateLtr("-" + money(line.discount))));
    }
    rows.push_back(divider());

    rows.push_back(pair(l10n::tr("Subtotal"), shown(sale_.gross())));
    if (const std::int64_t discounts = sale_.discount(); discounts != 0) {
        rows.push_back(pair(l10n::tr("Discounts"), isolateLtr("-" + money(discounts))));
    }
    if (const std::int64_t tax = sale_.tax(); tax != 0) {
        // The label follows the tax mode stored with the sale, so changing the setting later does
        // not relabel old receipts.
        rows.push_back(pair(sale_.taxMode == TaxMode::inclusive ? l10n::tr("Tax included") : l10n::tr("Tax"),
                            shown(tax)));
    }
    const std::int64_t total = sale_.total();
    rows.push_back(pair(sale_.kind == SaleKind::refund ? l10n::tr("REFUNDED") : l10n::tr("TOTAL"),
                        shown(total), ReceiptStyle::large));
    // The tip is held apart from the total, so a sale with one needs a further sum. A total of
    // 2000 with a tip of 300 shows 2300, which for a sale from checkout is what its kept payments
    // add up to.
    if (sale_.tip != 0) {
        rows.push_back(pair(l10n::tr("Tip"), shown(sale_.tip)));
        MoneySum paid;
        paid += sale_.tip;
        paid += total;
        rows.push_back(pair(l10n::tr("Total paid"), shown(paid.value()), ReceiptStyle::bold));
    }
    rows.push_back(space(6));
    for (const auto& [label, amount] : paymentRows()) rows.push_back(pair(label, shown(amount)));
    if (sale_.change > 0) rows.push_back(pair(l10n::tr("Change"), shown(sale_.change), ReceiptStyle::bold));
    if (!settings_.receiptFooter.empty()) {
        rows.push_back(space(12));
        // The footer is looked up as a translatable text first and isolated afterwards, so the
        // isolate surrounds the wording actually shown.
        rows.push_back(text(isolateUserText(l10n::tr(settings_.receiptFooter))));
    }
    return rows;
}

// The picture must already show this model's rows, as nothing here compares the two. The model
// supplies only the paper width, the title and the author; the picture's size in pixels sets the
// page's height.
std::string receiptPdf(const ReceiptModel& model, const RgbImage& picture) {
    const ImagePlacement page =
        receiptPageLayout(model.settings().receiptWidthMm, picture.width, picture.height);
    return writeImagePdf(page, picture, PdfInfo{model.pdfTitle(), model.settings().storeName});
}

}  // namespace tessaro
