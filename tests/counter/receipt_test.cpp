/*
 * Builds sales by hand, turns them into ReceiptModel rows and compares those rows as plain
 * strings; a last test checks the page size and the document properties of the PDF. No sale passes
 * through the till, so each test sets its own amounts, payments and change. The isolate marks
 * around texts are stripped before comparing, except in the one test that is about them.
 */
#include "app/counter/receipt.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/page_layout.h"

namespace tessaro {
namespace {

// Fixed, so that the printed "14 Mar 2025, 09:30" can be written into the expected rows.
const LocalTime kTime{2025, 3, 14, 9, 30};

// Tax is added on top of the price here, which fits the exclusive tax mode that saleOf sets: 1000
// with a tax of 160 gives a total of 1160.
SaleLine line(const std::string& name, double qty, std::int64_t unitPrice, std::int64_t discount = 0,
              std::int64_t tax = 0) {
    SaleLine l;
    l.name = name;
    l.qty = qty;
    l.unitPrice = unitPrice;
    l.gross = static_cast<std::int64_t>(std::llround(qty * static_cast<double>(unitPrice)));
    l.discount = discount;
    l.tax = tax;
    l.total = l.gross - discount + tax;
    return l;
}

// Payments are not checked against the lines, so a test may pass none at all. The change is set
// afterwards because it is not among the constructor's arguments.
Sale saleOf(std::vector<SaleLine> lines, std::vector<Payment> payments, std::int64_t change = 0,
            SaleKind kind = SaleKind::sale) {
    Sale s(kind == SaleKind::refund ? "R-000001" : "S-000012", kind, kTime, std::move(lines),
           std::move(payments), std::nullopt, "", "", "", TaxMode::exclusive);
    s.change = change;
    return s;
}

Settings plainSettings() {
    Settings s;
    s.storeName = "Hill School";
    return s;
}

// The text without its isolate marks (U+2066...U+2069), as a reader sees its letters.
std::string withoutIsolates(std::string text) {
    for (const char* mark : {"\u2066", "\u2067", "\u2068", "\u2069"}) {
        // The mark is several bytes long in UTF-8, so its whole byte length is erased; removing a
        // single byte would leave broken text behind.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.erase(at, std::string_view(mark).size());
    }
    return text;
}

// Rows of a kind other than these three add nothing to the result, so positions in it can differ
// from positions in the model's rows.
std::vector<std::string> pairsText(const std::vector<ReceiptRow>& rows, bool marks = false) {
    std::vector<std::string> out;
    for (const ReceiptRow& r : rows) {
        const std::string left = marks ? r.left : withoutIsolates(r.left);
        const std::string right = marks ? r.right : withoutIsolates(r.right);
        if (r.kind == ReceiptRow::Kind::pair) out.push_back(left + " | " + right);
        if (r.kind == ReceiptRow::Kind::text) out.push_back("[" + left + "]");
        if (r.kind == ReceiptRow::Kind::divider) out.push_back("---");
    }
    return out;
}

TEST(ReceiptModelTest, WritesEachLineWithItsQuantitySellerAndDiscount) {
    // Rice comes to 2.5 × 100 = 250 and the lesson to 1000 less 100, so the subtotal is 1250 and
    // the total 1150, which is what the cash payment covers.
    SaleLine rice = line("Rice", 2.5, 100);
    rice.unit = "kg";
    rice.staffName = "Mona";
    SaleLine lesson = line("Lesson", 1, 1000, 100);
    // A service is printed with "by" where goods have "sold by". The lesson's quantity of 1
    // without a unit gets no quantity row.
    lesson.isService = true;
    lesson.staffName = "Omar";
    const ReceiptModel model(saleOf({rice, lesson}, {Payment{PayMethod::cash, 1150}}), plainSettings());
    const std::vector<std::string> expected = {
        "[Hill School]",
        "[RECEIPT]",
        "S-000012 | 14 Mar 2025, 09:30",
        "---",
        "Rice | ",
        "   sold by Mona | ",
        "   2.5 × $1.00/kg | $2.50",
        "Lesson | $10.00",
        "   by Omar | ",
        "   Discount | -$1.00",
        "---",
        "Subtotal | $12.50",
        "Discounts | -$1.00",
        "TOTAL | $11.50",
        "Cash | $11.50",
        "[Thank you.]",
    };
    EXPECT_EQ(pairsText(model.rows()), expected);
}

// Names and the footer are the user's (first-strong isolated); the number, the date, quantities and amounts
// keep their own order inside a right-to-left receipt (left-to-right isolated; the date on its month).
TEST(ReceiptModelTest, EachTextCarriesTheIsolateOfItsKind) {
    SaleLine rice = line("Rice", 2.5, 100);
    rice.unit = "kg";
    rice.staffName = "Mona";
    Settings settings = plainSettings();
    settings.phone = "+971 4 555 0100";
    // The tax number adds a row and also turns the title into TAX INVOICE, although no line here
    // carries any tax.
    settings.taxId = "TRN-100";
    const ReceiptModel model(
        saleOf({rice, line("Ruler 30 cm \"steel\"", 1, 150, 50)}, {Payment{PayMethod::cash, 400}}), settings);
    const std::vector<std::string> rows = pairsText(model.rows(), true);
    const std::vector<std::string> expected = {
        "[\u2068Hill School\u2069]",
        "[\u2066+971 4 555 0100\u2069]",
        "[Tax ID: \u2066TRN-100\u2069]",
        "[TAX INVOICE]",
        "\u2066S-000012\u2069 | \u206814 Mar 2025, 09:30\u2069",
        "---",
        "\u2068Rice\u2069 | ",
        "   sold by \u2068Mona\u2069 | ",
        "   \u20662.5 × $1.00/kg\u2069 | \u2066$2.50\u2069",
        "\u2068Ruler 30 cm \"steel\"\u2069 | \u2066$1.50\u2069",
        "   Discount | \u2066-$0.50\u2069",
    };
    // Stops the test if there are too few rows, because the range built next would otherwise run
    // past the end.
    ASSERT_GE(rows.size(), expected.size());
    // Only the head of the receipt is compared with its marks; the totals and payments that follow
    // are left to the other tests.
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + static_cast<long>(expected.size())),
              expected);
    EXPECT_EQ(rows.back(), "[\u2068Thank you.\u2069]");
}

TEST(ReceiptModelTest, AddsTheChangeToTheLastCashRowOnly) {
    struct Case {
        const char* name;
        std::vector<Payment> payments;
        std::int64_t change;
        std::vector<std::pair<std::string, std::int64_t>> expected;
    };
    // A payment holds the amount put towards the bill, and the cash row shows what was handed
    // over: 1234 + 3766 = 5000. In the second case cash comes before card, so the change has to go
    // to the cash row and not to the last row: 234 + 4766 = 5000.
    const std::vector<Case> cases = {
        {"cash 50.00 for 12.34", {{PayMethod::cash, 1234}}, 3766, {{"Cash", 5000}}},
        {"card and cash with change",
         {{PayMethod::cash, 234}, {PayMethod::card, 1000}},
         4766,
         {{"Cash", 5000}, {"Card", 1000}}},
        {"no cash: change is not shown on a row", {{PayMethod::card, 1234}}, 0, {{"Card", 1234}}},
        {"every method's label",
         {{PayMethod::mobile, 1}, {PayMethod::credit, 2}, {PayMethod::other, 3}},
         0,
         {{"Mobile wallet", 1}, {"Client account", 2}, {"Other", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReceiptModel model(saleOf({line("Pen", 1, 1234)}, c.payments, c.change), plainSettings());
        EXPECT_EQ(model.paymentRows(), c.expected);
    }
    const ReceiptModel change(saleOf({line("Pen", 1, 1234)}, {{PayMethod::cash, 1234}}, 3766),
                              plainSettings());
    const auto rows = pairsText(change.rows());
    // The footer is the last row, so the change stands just before it.
    EXPECT_EQ(rows[rows.size() - 2], "Change | $37.66");
}

TEST(ReceiptModelTest, TitlesAndTotalsFollowTheKindAndTheSettings) {
    Settings settings = plainSettings();
    settings.taxId = "TX-9";
    settings.address = "1 Hill Road";
    settings.phone = "555 0100";
    settings.receiptFooter = "";
    Sale sale = saleOf({line("Pen", 1, 1000, 0, 160)}, {{PayMethod::cash, 1160}});
    sale.cashier = "Rosa";
    sale.customerName = "Ali";
    // The tip stays outside the sale's total: TOTAL and the cash row remain at 11.60, and only
    // "Total paid" rises to 12.60.
    sale.tip = 100;
    EXPECT_EQ(pairsText(ReceiptModel(sale, settings).rows()),
              (std::vector<std::string>{"[Hill School]", "[1 Hill Road]", "[555 0100]", "[Tax ID: TX-9]",
                                        "[TAX INVOICE]", "S-000012 | 14 Mar 2025, 09:30", "Cashier | Rosa",
                                        "Student | Ali", "---", "Pen | $10.00", "---", "Subtotal | $10.00",
                                        "Tax | $1.60", "TOTAL | $11.60", "Tip | $1.00", "Total paid | $12.60",
                                        "Cash | $11.60"}))
        << "no footer leaves no space for it either";
    // pairsText drops spacing rows, so a space left at the end would not show in the list above;
    // the model's own last row has to be looked at.
    EXPECT_EQ(ReceiptModel(sale, settings).rows().back().kind, ReceiptRow::Kind::pair);

    sale.taxMode = TaxMode::inclusive;
    // Row 12 is the tax row of the list above, counted from 0. Only its label changes with the
    // mode, as the stored amounts stay the same.
    EXPECT_EQ(pairsText(ReceiptModel(sale, settings).rows())[12], "Tax included | $1.60");

    // The title follows the settings in force when the model is built, not those of the time of
    // sale.
    settings.taxId.clear();
    EXPECT_EQ(ReceiptModel(sale, settings).title(), "RECEIPT") << "the tax number was removed since";

    const Sale refund = saleOf({line("Pen", 1, 1000)}, {{PayMethod::cash, 1000}}, 0, SaleKind::refund);
    const ReceiptModel refundModel(refund, settings);
    EXPECT_EQ(refundModel.title(), "REFUND");
    const auto rows = pairsText(refundModel.rows());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "REFUNDED | $10.00"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Cash refunded | $10.00"), rows.end());
    EXPECT_EQ(refundModel.pdfTitle(), "REFUND R-000001");
}

TEST(ReceiptPdfTest, PageIsAsWideAsTheRollAndAsHighAsThePicture) {
    struct Case {
        int rollMm;
        int renderWidth;
        double pageWidth;
    };
    // The page width is the roll in points: 58 mm × 72 / 25.4 = 164.41, and 80 mm gives 226.77.
    for (const Case& c : {Case{58, 230, 164.41}, Case{80, 310, 226.77}}) {
        SCOPED_TRACE(c.rollMm);
        EXPECT_EQ(receiptRenderWidth(c.rollMm), c.renderWidth);
        Settings settings = plainSettings();
        settings.receiptWidthMm = c.rollMm;
        const ReceiptModel model(saleOf({line("Pen", 1, 100)}, {}), settings);
        const int w = c.renderWidth, h = 2 * c.renderWidth;
        // Three bytes for each pixel, all 255, which makes a white picture.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 3), 255);
        const std::string pdf = receiptPdf(model, RgbImage{w, h, pixels, 0});
        const ImagePlacement page = receiptPageLayout(c.rollMm, w, h);
        EXPECT_NEAR(page.pageWidth, c.pageWidth, 0.005);
        // 11.339 points are 4 mm, the margins of both sides together. The picture is twice as high
        // as wide, so for 58 mm the height is (164.41 - 11.339) × 2 + 11.339 = 317.48.
        EXPECT_NEAR(page.pageHeight, (c.pageWidth - 11.339) * 2 + 11.339, 0.01);
        EXPECT_NE(pdf.find("/Title (RECEIPT S-000012)"), std::string::npos);
        EXPECT_NE(pdf.find("/Author (Hill School)"), std::string::npos);
    }
}

}  // namespace
}  // namespace tessaro
