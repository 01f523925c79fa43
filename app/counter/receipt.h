#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/data/counter_records.h"
#include "app/data/money_records.h"
#include "app/shell/pdf_writer.h"

namespace tessaro {

// How a receipt text is drawn: the body, the same in bold, bold at the larger size of the school's name and
// the total, or the small grey of the seller notes.
enum class ReceiptStyle { body, bold, large, note };

// One row of a receipt, top to bottom. A `text` row is centred; a `pair` row has its label taking the free
// width and its value at the right (the value may be empty); `space` and `divider` rows are `height` high.
// The texts carry their isolates: what a user wrote first-strong isolated, numbers, amounts, codes and the
// phone left-to-right isolated, the date isolated on its month's direction.
struct ReceiptRow {
    enum class Kind { text, pair, space, divider };
    Kind kind = Kind::text;
    std::string left;
    std::string right;
    ReceiptStyle style = ReceiptStyle::body;
    double height = 0;

    bool operator==(const ReceiptRow&) const = default;
};

// The receipt of a sale or refund for one showing: the stored sale, and the school's name, contact lines,
// tax number, currency and footer from the settings in force now. Labels are translated when asked for.
class ReceiptModel {
  public:
    ReceiptModel(Sale sale, Settings settings) : sale_(std::move(sale)), settings_(std::move(settings)) {}

    const Sale& sale() const { return sale_; }
    const Settings& settings() const { return settings_; }

    // "REFUND", else "TAX INVOICE" while the school has a tax number, else "RECEIPT".
    std::string title() const;
    std::string money(std::int64_t amount) const;
    // The unit price, followed by "/" and the unit unless it is "pc".
    std::string unitPriceText(const SaleLine& line) const;
    // One (label, amount) per payment. A cash payment of a refund is "Cash refunded". The change is added to
    // the last cash row, so that row shows the cash handed over rather than the cash kept.
    std::vector<std::pair<std::string, std::int64_t>> paymentRows() const;
    // The whole receipt as rows.
    std::vector<ReceiptRow> rows() const;

    // The PDF's title: the receipt's title, a blank and the sale number.
    std::string pdfTitle() const { return title() + " " + sale_.number; }

  private:
    Sale sale_;
    Settings settings_;
};

// The one-page PDF of a receipt drawn into `picture`: a page as wide as the roll of the settings, 2 mm around
// the picture scaled to the width between, and as high as the picture needs; the school's name as author.
std::string receiptPdf(const ReceiptModel& model, const RgbImage& picture);

}  // namespace tessaro
