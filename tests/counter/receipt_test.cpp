#include "app/counter/receipt.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/page_layout.h"

namespace tessaro {
namespace {

const LocalTime kTime{2025, 3, 14, 9, 30};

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

std::vector<std::string> pairsText(const std::vector<ReceiptRow>& rows) {
    std::vector<std::string> out;
    for (const ReceiptRow& r : rows) {
        if (r.kind == ReceiptRow::Kind::pair) out.push_back(r.left + " | " + r.right);
        if (r.kind == ReceiptRow::Kind::text) out.push_back("[" + r.left + "]");
        if (r.kind == ReceiptRow::Kind::divider) out.push_back("---");
    }
    return out;
}

TEST(ReceiptModelTest, WritesEachLineWithItsQuantitySellerAndDiscount) {
    SaleLine rice = line("Rice", 2.5, 100);
    rice.unit = "kg";
    rice.staffName = "Mona";
    SaleLine lesson = line("Lesson", 1, 1000, 100);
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

TEST(ReceiptModelTest, AddsTheChangeToTheLastCashRowOnly) {
    struct Case {
        const char* name;
        std::vector<Payment> payments;
        std::int64_t change;
        std::vector<std::pair<std::string, std::int64_t>> expected;
    };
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
    sale.tip = 100;
    EXPECT_EQ(pairsText(ReceiptModel(sale, settings).rows()),
              (std::vector<std::string>{"[Hill School]", "[1 Hill Road]", "[555 0100]", "[Tax ID: TX-9]",
                                        "[TAX INVOICE]", "S-000012 | 14 Mar 2025, 09:30", "Cashier | Rosa",
                                        "Student | Ali", "---", "Pen | $10.00", "---", "Subtotal | $10.00",
                                        "Tax | $1.60", "TOTAL | $11.60", "Tip | $1.00", "Total paid | $12.60",
                                        "Cash | $11.60"}))
        << "no footer leaves no space for it either";
    EXPECT_EQ(ReceiptModel(sale, settings).rows().back().kind, ReceiptRow::Kind::pair);

    sale.taxMode = TaxMode::inclusive;
    EXPECT_EQ(pairsText(ReceiptModel(sale, settings).rows())[12], "Tax included | $1.60");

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
    for (const Case& c : {Case{58, 230, 164.41}, Case{80, 310, 226.77}}) {
        SCOPED_TRACE(c.rollMm);
        EXPECT_EQ(receiptRenderWidth(c.rollMm), c.renderWidth);
        Settings settings = plainSettings();
        settings.receiptWidthMm = c.rollMm;
        const ReceiptModel model(saleOf({line("Pen", 1, 100)}, {}), settings);
        const int w = c.renderWidth, h = 2 * c.renderWidth;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 3), 255);
        const std::string pdf = receiptPdf(model, RgbImage{w, h, pixels, 0});
        const ImagePlacement page = receiptPageLayout(c.rollMm, w, h);
        EXPECT_NEAR(page.pageWidth, c.pageWidth, 0.005);
        EXPECT_NEAR(page.pageHeight, (c.pageWidth - 11.339) * 2 + 11.339, 0.01);
        EXPECT_NE(pdf.find("/Title (RECEIPT S-000012)"), std::string::npos);
        EXPECT_NE(pdf.find("/Author (Hill School)"), std::string::npos);
    }
}

}  // namespace
}  // namespace tessaro
