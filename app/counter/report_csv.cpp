#include "app/counter/report_csv.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "app/catalogue/csv.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/students/statement.h"

namespace tessaro {
namespace {

CsvValue text(std::string_view s) {
    return std::string(s);
}

std::int64_t negate(std::int64_t amount) {
    // A stored amount of the most negative value has no positive; it is held at the top instead.
    return amount == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max()
                                                              : -amount;
}

}  // namespace

std::string summaryCsv(const SalesSummary& s, const Currency& currency) {
    const auto money = [&](std::int64_t amount) -> CsvValue { return formatMoneyPlain(amount, currency); };
    __extension__ typedef __int128 Wide;
    const auto profitOf = [](std::int64_t net, std::int64_t cost) {
        const Wide p = static_cast<Wide>(net) - cost;
        constexpr Wide max = std::numeric_limits<std::int64_t>::max();
        constexpr Wide min = std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(p > max ? max : p < min ? min : p);
    };
    std::vector<CsvRow> rows = {
        {text("From"), text(isoDate(s.from))},
        {text("To"), text(isoDate(s.to.addDays(-1)))},
        {text("Sales"), std::int64_t{s.salesCount}},
        {text("Refunds"), std::int64_t{s.refundCount}},
        {text("Gross sales"), money(s.gross)},
        {text("Discounts"), money(s.discounts)},
        {text("Refunded"), money(s.refunded)},
        {text("Net sales (excl. tax)"), money(s.net)},
        {text("Tax"), money(s.tax)},
        {text("Total collected"), money(s.total)},
        {text("Cost of goods"), money(s.cost)},
        {text("Gross profit"), money(profitOf(s.net, s.cost))},
        {text("Fee item sales (excl. tax)"), money(s.feeItemsNet)},
        {text("Shop item sales (excl. tax)"), money(s.shopItemsNet)},
    };
    for (const auto& [method, amount] : s.byMethod) {
        if (amount != 0)
            rows.push_back({text("Paid by " + std::string(payMethodLabel(method))), money(amount)});
    }
    rows.push_back({});
    rows.push_back({text("Product"), text("Qty sold"), text("Net sales"), text("Profit")});
    for (const ProductSales* p : s.topProducts(1000)) {
        rows.push_back({text(p->name), text(formatNumber(p->qty)), money(p->net), money(p->profit)});
    }
    return buildCsv({text("Item"), text("Value")}, rows);
}

std::string salesCsv(const std::vector<const Sale*>& sales, const Currency& currency) {
    std::size_t lineCount = 0;
    for (const Sale* sale : sales) lineCount += sale->lines.size();
    std::string all;
    all.reserve(160 * (lineCount + 1));
    writeSalesCsv(sales, currency, [&all](std::string_view piece) { all.append(piece); });
    return all;
}

void writeSalesCsv(const std::vector<const Sale*>& sales, const Currency& currency, const ByteSink& sink) {
    // Written through a pointer into one piece that is handed on and reused once it is full: each line is
    // begun only where the piece has room for the longest form of its cells, so no cell checks for room, no
    // text is made per cell, and the piece stays in the processor's cache while the sink copies it out. The
    // cells a sale's lines share (number to client, payments and cashier) are made once per sale.
    constexpr std::string_view header[] = {"Number",     "Type", "Date",     "Time",       "Client",   "Item",
                                           "Staff",      "SKU",  "Qty",      "Unit price", "Discount", "Tax",
                                           "Line total", "Tip",  "Payments", "Cashier"};
    std::string piece(kCsvPiece + 4096, '\0');
    char* at = piece.data();
    const auto used = [&] { return static_cast<std::size_t>(at - piece.data()); };
    const auto room = [&](std::size_t bytes) {
        if (piece.size() - used() >= bytes) return;
        const std::size_t kept = used();
        piece.resize(kept + bytes);
        at = piece.data() + kept;
    };
    const auto put = [&at](std::string_view bytes) { at = std::copy(bytes.begin(), bytes.end(), at); };
    put("\xEF\xBB\xBF");  // U+FEFF
    for (std::string_view name : header) {
        at = writeCsvText(at, name);
        *at++ = ',';
    }
    at[-1] = '\n';
    std::string head, tail, payments;
    std::uint64_t lastQty = std::bit_cast<std::uint64_t>(1.0);
    std::string lastQtyText = formatNumber(1.0);
    char stamp[LocalTime::kMaxText];
    for (std::size_t k = 0; k < sales.size(); ++k) {
        // The sales lie apart in memory and most of the time went waiting for each: the ones a few ahead are
        // fetched meanwhile, their lines one step later.
        if (k + 4 < sales.size()) __builtin_prefetch(sales[k + 4]);
        if (k + 2 < sales.size()) __builtin_prefetch(sales[k + 2]->lines.data());
        const Sale* sale = sales[k];
        const bool refund = sale->kind == SaleKind::refund;
        const auto sign = [&](std::int64_t amount) { return refund ? negate(amount) : amount; };
        const std::string_view stampView(stamp, sale->time.textInto(stamp));
        head.clear();
        for (std::string_view text :
             {std::string_view(sale->number), std::string_view(refund ? "Refund" : "Sale"),
              stampView.substr(0, 10), stampView.substr(11, 5), std::string_view(sale->customerName)}) {
            appendCsvText(head, text);
            head += ',';
        }
        payments.clear();
        for (const Payment& p : sale->payments) {
            if (!payments.empty()) payments += "; ";
            payments += payMethodLabel(p.method);
            payments += ' ';
            appendMoneyPlain(payments, p.amount, currency);
        }
        tail.assign(1, ',');
        appendCsvText(tail, payments);
        tail += ',';
        appendCsvText(tail, sale->cashier);
        tail += '\n';
        bool first = true;
        for (const SaleLine& line : sale->lines) {
            const std::string_view sku = refund ? std::string_view() : std::string_view(line.sku);
            const double qty = refund ? -line.qty : line.qty;
            // Most lines have the quantity of the line before (1): its text is kept. Compared bit for bit,
            // since 0 and -0 are equal but written apart.
            if (std::bit_cast<std::uint64_t>(qty) != lastQty) {
                lastQty = std::bit_cast<std::uint64_t>(qty);
                lastQtyText = formatNumber(qty);
            }
            room(head.size() + tail.size() + csvTextRoom(line.name) + csvTextRoom(line.staffName) +
                 csvTextRoom(sku) + csvTextRoom(lastQtyText) + 5 * (kMoneyPlainRoom + 1) + 4);
            put(head);
            for (std::string_view text : {std::string_view(line.name), std::string_view(line.staffName), sku,
                                          std::string_view(lastQtyText)}) {
                at = writeCsvText(at, text);
                *at++ = ',';
            }
            // An amount always reads as a number ("-1.65"): it needs no quotes and no apostrophe.
            for (std::int64_t amount :
                 {line.unitPrice, sign(line.discount), sign(line.tax), sign(line.total)}) {
                at = writeMoneyPlain(at, amount, currency);
                *at++ = ',';
            }
            if (first && sale->tip != 0) at = writeMoneyPlain(at, sale->tip, currency);
            put(tail);
            first = false;
            if (used() >= kCsvPiece) {
                sink(std::string_view(piece.data(), used()));
                at = piece.data();
            }
        }
    }
    if (used() > 0) sink(std::string_view(piece.data(), used()));
}

std::vector<const Sale*> salesInPeriod(const std::list<Sale>& sales, const LocalTime& from,
                                       const LocalTime& to) {
    std::vector<const Sale*> out;
    for (const Sale& sale : sales) {
        if (!(sale.time < from) && sale.time < to) out.push_back(&sale);
    }
    return out;
}

std::string reportFileName(std::string_view prefix, const LocalTime& from) {
    return std::string(prefix) + dayKey(from) + ".csv";
}

}  // namespace tessaro
