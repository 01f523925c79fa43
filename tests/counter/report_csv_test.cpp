/*
 * Checks the sales and summary exports byte for byte, with sales built in memory and amounts in
 * minor units, so 150 is written as 1.50. The sales export is compared with a fixed text first,
 * and then with rowByRowCsv, a slower and simpler way to the same bytes, over 3000 sales handed on
 * in pieces. The summary text and the choice of a period's sales follow, on periods that include
 * their start and stop short of their end. A change to the columns or signs has to be made in the
 * fixed text and in rowByRowCsv alike.
 */
#include "app/counter/report_csv.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/catalogue/csv.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/students/statement.h"

namespace tessaro {
namespace {

// Amounts are in minor units and the tax is added on top: qty 2 at 150 with tax 30 gives gross 300
// and total 330. The product id is the name, so two lines with the same name fall under one
// product in a summary.
SaleLine exportLine(const std::string& name, double qty, std::int64_t unitPrice, std::int64_t discount,
                    std::int64_t tax) {
    SaleLine l;
    l.productId = name;
    l.name = name;
    l.sku = "SKU-" + name;
    l.qty = qty;
    l.unitPrice = unitPrice;
    // The cast cuts off a fraction instead of rounding it, so use quantities that give whole
    // amounts when the expected text is written by hand.
    l.gross = static_cast<std::int64_t>(qty * static_cast<double>(unitPrice));
    l.discount = discount;
    l.tax = tax;
    l.total = l.gross - discount + tax;
    // The same cost for each unit whatever the price; the cost and profit figures of the summary
    // test rest on it.
    l.unitCost = 100;
    return l;
}

TEST(SalesCsvTest, WritesOneRowPerLineWithRefundsNegative) {
    Sale sale("S-000001", SaleKind::sale, {2025, 3, 10, 9, 5},
              {exportLine("Pen", 2, 150, 0, 30), exportLine("Ink", 1, 500, 50, 0)},
              {{PayMethod::cash, 500}, {PayMethod::card, 510}}, std::string("st1"), "Ali, Omar", "Rosa", "",
              TaxMode::exclusive);
    // The tip belongs to the whole sale, so only its first row carries it. The Ink row leaves the
    // column blank, which keeps a sum over the column from counting the tip twice.
    sale.tip = 100;
    sale.lines[1].staffName = "Mona";
    Sale refund("R-000001", SaleKind::refund, {2025, 3, 10, 14, 30}, {exportLine("Pen", 1, 150, 0, 15)},
                {{PayMethod::cash, 165}}, std::string("st1"), "Ali, Omar", "Rosa", "", TaxMode::exclusive);
    // A refund's row is expected with a blank SKU, so a value is set here to show that it is left
    // out and not merely missing.
    refund.lines[0].sku = "#0";
    // A sale without lines gives no row, since rows come from lines; S-000002 must not appear in
    // the expected text.
    Sale empty("S-000002", SaleKind::sale, {2025, 3, 10, 15}, {}, {}, std::nullopt, "", "", "",
               TaxMode::exclusive);
    // For the refund, quantity, tax and line total turn negative, while the unit price and the
    // payment text stay positive: -1 at 1.50 with tax -0.15 gives -1.65, beside "Cash 1.65". The
    // client's name is quoted because it holds a comma.
    const std::string expected =
        "\xEF\xBB\xBF"
        "Number,Type,Date,Time,Client,Item,Staff,SKU,Qty,Unit price,Discount,Tax,Line "
        "total,Tip,Payments,Cashier\n"
        "S-000001,Sale,2025-03-10,09:05,\"Ali, Omar\",Pen,,SKU-Pen,2,1.50,0.00,0.30,3.30,1.00,Cash 5.00; "
        "Card 5.10,Rosa\n"
        "S-000001,Sale,2025-03-10,09:05,\"Ali, Omar\",Ink,Mona,SKU-Ink,1,5.00,0.50,0.00,4.50,,Cash 5.00; "
        "Card 5.10,Rosa\n"
        "R-000001,Refund,2025-03-10,14:30,\"Ali, Omar\",Pen,,,-1,1.50,0.00,-0.15,-1.65,,Cash 1.65,Rosa\n";
    EXPECT_EQ(salesCsv({&sale, &refund, &empty}, kDefaultCurrency), expected);
}

// The export as the generic CSV writer makes it, a row of texts per line: the bytes the export wrote before
// it was streamed.
std::string rowByRowCsv(const std::vector<const Sale*>& sales, const Currency& currency) {
    std::vector<CsvRow> rows;
    for (const Sale* sale : sales) {
        const bool refund = sale->kind == SaleKind::refund;
        const auto money = [&](std::int64_t amount) { return CsvValue(formatMoneyPlain(amount, currency)); };
        std::string payments;
        for (const Payment& p : sale->payments) {
            // The separator goes before each payment but the first, so a sale without payments
            // leaves the column empty.
            if (!payments.empty()) payments += "; ";
            payments += std::string(payMethodLabel(p.method)) + " " + formatMoneyPlain(p.amount, currency);
        }
        // The stamp is cut by position: the first 10 characters are the date, and the 5 from index
        // 11 are hours and minutes, which leaves the seconds out.
        const std::string stamp = sale->time.toText();
        for (std::size_t i = 0; i < sale->lines.size(); ++i) {
            const SaleLine& l = sale->lines[i];
            // The sign is applied to quantity, discount, tax and total. The unit price, the tip
            // and the payments are written as they are stored.
            const int sign = refund ? -1 : 1;
            rows.push_back({sale->number, std::string(refund ? "Refund" : "Sale"), stamp.substr(0, 10),
                            stamp.substr(11, 5), sale->customerName, l.name, l.staffName,
                            refund ? std::string() : l.sku, formatNumber(sign * l.qty), money(l.unitPrice),
                            money(sign * l.discount), money(sign * l.tax), money(sign * l.total),
                            i == 0 && sale->tip != 0 ? money(sale->tip) : CsvValue(std::string()), payments,
                            sale->cashier});
        }
    }
    CsvRow header;
    for (const char* name : {"Number", "Type", "Date", "Time", "Client", "Item", "Staff", "SKU", "Qty",
                             "Unit price", "Discount", "Tax", "Line total", "Tip", "Payments", "Cashier"})
        header.emplace_back(std::string(name));
    return buildCsv(header, rows);
}

TEST(SalesCsvTest, StreamedInPiecesTheBytesAreThoseOfTheWholeText) {
    // Enough sales for many pieces, with texts that need quotes, an apostrophe or nothing, refunds, tips and
    // quantities that change from line to line.
    std::vector<Sale> made;
    made.reserve(3000);
    for (int n = 0; n < 3000; ++n) {
        // Refunds are n = 3, 10, 17 and so on. The step of 7 shares no factor with the 9 used for
        // tips, so some sales are both, such as n = 45.
        const bool refund = n % 7 == 3;
        std::vector<SaleLine> lines = {line(n % 5 == 0 ? "Pen, blue" : "Ink", 1 + n % 3, 150 + n, n % 4, 15)};
        if (n % 2 == 0)
            lines.push_back(line(n % 11 == 0 ? "=SUM(A1)" : "Book \"A\"", 0.5 * (n % 4), 990, 0, 0));
        Sale sale(std::string(refund ? "R-" : "S-") + std::to_string(n),
                  refund ? SaleKind::refund : SaleKind::sale,
                  LocalTime{2025, 3, 1 + n % 28, 8 + n % 10, n % 60}, lines,
                  {{PayMethod::cash, 500 + n}, {PayMethod::card, n}}, std::nullopt,
                  n % 3 == 0 ? "Haddad, Amina" : "", "Rosa", "", TaxMode::exclusive);
        sale.tip = n % 9 == 0 ? 100 : 0;
        made.push_back(std::move(sale));
    }
    // The pointers are taken only once the vector is full, because a push_back that had to
    // reallocate would leave earlier ones dangling.
    std::vector<const Sale*> sales;
    for (const Sale& sale : made) sales.push_back(&sale);
    std::string streamed;
    std::vector<std::size_t> pieces;
    // Each piece is copied as it arrives, so nothing here relies on the view after the callback
    // returns. The sizes are kept apart to check where the text was cut.
    writeSalesCsv(sales, kDefaultCurrency, [&](std::string_view piece) {
        pieces.push_back(piece.size());
        streamed.append(piece);
    });
    EXPECT_EQ(streamed, rowByRowCsv(sales, kDefaultCurrency));
    EXPECT_EQ(salesCsv(sales, kDefaultCurrency), streamed);
    // With more than three pieces the loop below has at least three to check, and a writer that
    // handed on everything at once would fail here.
    ASSERT_GT(pieces.size(), 3u);
    // The last piece is left out, since it holds what remains and may be short of kCsvPiece.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        // A piece is handed on at the first line end past its size, never empty, never much longer.
        EXPECT_GE(pieces[i], kCsvPiece);
        // The 512 bytes are room for the row that crosses the limit and is still finished. Much
        // longer texts in the sales above would need a wider margin.
        EXPECT_LT(pieces[i], kCsvPiece + 512);
    }
    EXPECT_GT(pieces.back(), 0u);
    // Nothing to export still writes the header.
    std::string none;
    writeSalesCsv({}, kDefaultCurrency, [&](std::string_view piece) { none.append(piece); });
    EXPECT_EQ(none, rowByRowCsv({}, kDefaultCurrency));
}

// The refund is taken off net sales, total and quantity but not off gross sales: 10.00 gross less
// 3.00 gives 7.00 net. Cost is 2 × 1.00 less 1 × 1.00, which leaves 6.00 profit.
TEST(SummaryCsvTest, WritesTheFiguresPaymentsAndItems) {
    std::list<Sale> sales;
    sales.push_back(Sale("S-1", SaleKind::sale, {2025, 3, 10, 9}, {exportLine("Pen", 2, 500, 0, 0)},
                         {{PayMethod::cash, 1000}}, std::nullopt, "", "", "", TaxMode::exclusive));
    sales.push_back(Sale("R-1", SaleKind::refund, {2025, 3, 10, 10}, {exportLine("Pen", 1, 300, 0, 0)},
                         {{PayMethod::cash, 300}}, std::nullopt, "", "", "", TaxMode::exclusive));
    // The end is exclusive, so the period up to 11 March is written as "To,2025-03-10".
    const SalesSummary s = summarizeSales(sales, {2025, 3, 10}, {2025, 3, 11});
    const std::string expected =
        "\xEF\xBB\xBF"
        "Item,Value\n"
        "From,2025-03-10\n"
        "To,2025-03-10\n"
        "Sales,1\n"
        "Refunds,1\n"
        "Gross sales,10.00\n"
        "Discounts,0.00\n"
        "Refunded,3.00\n"
        "Net sales (excl. tax),7.00\n"
        "Tax,0.00\n"
        "Total collected,7.00\n"
        "Cost of goods,1.00\n"
        "Gross profit,6.00\n"
        "Fee item sales (excl. tax),0.00\n"
        "Shop item sales (excl. tax),7.00\n"
        "Paid by Cash,7.00\n"
        "\n"
        "Product,Qty sold,Net sales,Profit\n"
        "Pen,1,7.00,6.00\n";
    EXPECT_EQ(summaryCsv(s, kDefaultCurrency), expected);
}

TEST(ReportExportTest, TakesThePeriodsSalesAndNamesTheFileByItsFirstDay) {
    std::list<Sale> sales;
    // Two times on each side of the bounds: one second before the week, its first instant, late on
    // its last day, and the midnight that ends it. Only the middle two belong.
    for (const LocalTime& t : {LocalTime{2025, 3, 3, 23, 59, 59}, LocalTime{2025, 3, 4},
                               LocalTime{2025, 3, 10, 23}, LocalTime{2025, 3, 11}}) {
        sales.push_back(Sale("S", SaleKind::sale, t, {}, {}, std::nullopt, "", "", "", TaxMode::exclusive));
    }
    // Seven days counting today: from 4 March up to, but not including, 11 March.
    const auto [from, to] = periodRange(ReportRange::week, {2025, 3, 10, 12});
    const auto inPeriod = salesInPeriod(sales, from, to);
    ASSERT_EQ(inPeriod.size(), 2u);
    EXPECT_EQ(inPeriod[0]->time, (LocalTime{2025, 3, 4}));
    EXPECT_EQ(reportFileName("sales-", from), "sales-2025-03-04.csv");
    EXPECT_EQ(reportFileName("report-", from), "report-2025-03-04.csv");
}

}  // namespace
}  // namespace tessaro
