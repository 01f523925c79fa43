/*
 * Builds the fee and sales sections of a report and a low-stock card from report figures worked
 * out elsewhere. In both sections the constructor and the in-place update draw on the same helper
 * functions for tiles, bars and rows, so a switched period reads like a newly built section. Cards
 * of names and values are refilled by showValueRows, which reuses their rows. The class table is
 * rewritten only in its collected column, and FeesSection::showPeriod refuses when something else
 * in it differs. ReportPair puts two cards above each other or side by side, depending on its
 * width.
 */
#include "app/counter/ui/report_sections.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QResizeEvent>
#include <algorithm>
#include <array>
#include <vector>

#include "app/shell/format.h"
#include "app/shell/languages.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/record_labels.h"
#include "app/shell/translate.h"
#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/bar_chart.h"
#include "app/shell/ui/baseline_label.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/section_card.h"
#include "app/shell/ui/section_header.h"
#include "app/shell/ui/stat_tile_grid.h"
#include "app/shell/ui/ui_text.h"
#include "app/students/statement.h"

namespace tessaro {

namespace {

// The most rows the low-stock card lists. Its title still counts every low product, so 45 of them
// give a title with 45 over 30 rows.
constexpr int kLowStockRows = 30;

QWidget* column(int spacing = 0) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return box;
}

// Works only on a box whose layout is a QVBoxLayout, as `column` makes it; the static_cast does
// not check.
void add(QWidget* box, QWidget* child) {
    static_cast<QVBoxLayout*>(box->layout())->addWidget(child);
}

// A name at the start (ending with an ellipsis when long) and its value at the end.
QWidget* valueRow(const QString& name, const QString& value, const QFont& valueFont, const Tone& tone = {},
                  int padding = 5) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, padding, 0, padding);
    layout->setSpacing(12);
    auto* label = new ElidedLabel(name, 1);
    label->setFont(textFont(TextStyle::BodyMedium));
    layout->addWidget(label, 1);
    // Not a plain label: that centres its line by the line's own height, which the value's isolate marks
    // raise by pulling in a fallback font, and the value sat a pixel below its name.
    auto* amount = new BaselineLabel(value);
    amount->setFont(valueFont);
    amount->setObjectName(QStringLiteral("rowValue"));
    if (tone.isSet()) {
        QPalette palette = amount->palette();
        palette.setColor(QPalette::WindowText, tone.resolve(amount));
        amount->setPalette(palette);
    }
    layout->addWidget(amount);
    return row;
}

QLabel* emptyNote(const QString& text) {
    QLabel* note = startLabel(text, textFont(TextStyle::BodyMedium));
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);
    note->setContentsMargins(0, 6, 0, 6);
    // The mark by which showValueRows recognises a note before it casts the widget to QLabel and
    // changes its text in place.
    note->setProperty("emptyNote", true);
    return note;
}

struct NamedValue {
    QString name;
    QString value;
};

// The rows of a short card, a name and its value each in the same font, or `empty` as a note when there are
// none. Shown again in place for another period: the rows there are given the new texts, missing ones are
// added and surplus ones deleted, so a period switched makes no new widgets unless the card grows.
void showValueRows(QWidget* rows, const std::vector<NamedValue>& values, const QString& empty,
                   const QFont& valueFont) {
    // The widgets are gathered before the first one is deleted, because a deleted widget drops out
    // of the layout and would shift the indexes of a loop over it.
    std::vector<QWidget*> shown;
    for (int i = 0; i < rows->layout()->count(); ++i) shown.push_back(rows->layout()->itemAt(i)->widget());
    if (values.empty()) {
        if (shown.size() == 1 && shown.front()->property("emptyNote").toBool()) {
            static_cast<QLabel*>(shown.front())->setText(empty);
            return;
        }
        for (QWidget* widget : shown) delete widget;
        add(rows, emptyNote(empty));
        return;
    }
    // Counts the values already placed. With three rows shown and two new values, the first two
    // rows are rewritten and the third is deleted. A note has neither kind of label inside, so it
    // is deleted and the values are added below. Reused rows keep the font they were made with.
    std::size_t kept = 0;
    for (QWidget* widget : shown) {
        auto* name = widget->findChild<ElidedLabel*>();
        auto* value = widget->findChild<BaselineLabel*>();
        if (kept < values.size() && name != nullptr && value != nullptr) {
            name->setText(values[kept].name);
            value->setText(values[kept].value);
            ++kept;
        } else {
            delete widget;
        }
    }
    for (; kept < values.size(); ++kept)
        add(rows, valueRow(values[kept].name, values[kept].value, valueFont));
}

std::vector<NamedValue> methodValues(const std::vector<std::pair<PayMethod, std::int64_t>>& amounts,
                                     const Currency& currency) {
    std::vector<NamedValue> values;
    for (const auto& [method, amount] : amounts) {
        // Methods with a zero amount get no row, while a negative amount does. When every amount
        // is zero the list comes back empty and the card shows its note instead.
        if (amount != 0)
            values.push_back({qs(l10n::tr(payMethodLabel(method))), qs(isolatedMoney(amount, currency))});
    }
    return values;
}

QString noPayments() {
    return qs(l10n::tr("No payments in this period."));
}

SectionCard* methodsCard(const QString& title, const std::vector<std::pair<PayMethod, std::int64_t>>& amounts,
                         const Currency& currency, const char* objectName) {
    QWidget* rows = column();
    showValueRows(rows, methodValues(amounts, currency), noPayments(), textFont(TextStyle::BodyMedium, 600));
    auto* card = new SectionCard(title, rows);
    card->setObjectName(QLatin1String(objectName));
    return card;
}

void showMethods(SectionCard* card, const std::vector<std::pair<PayMethod, std::int64_t>>& amounts,
                 const Currency& currency) {
    // The font reaches only the rows added now, so it has to be the one methodsCard used, or new
    // rows would look different from the reused ones.
    showValueRows(card->child(), methodValues(amounts, currency), noPayments(),
                  textFont(TextStyle::BodyMedium, 600));
}

// Appends one label per class to `collected`, in the order of fees.byClass, which lets FeesSection
// pair labels and classes by index. Without classes nothing is appended.
QWidget* classesCard(const FeesReport& fees, const Currency& currency, std::vector<QLabel*>& collected) {
    QWidget* rows = column();
    if (fees.byClass.empty()) {
        add(rows, emptyNote(qs(l10n::tr("No classes yet. Add your first class."))));
    } else {
        // One list of labels per column, kept for the width pass at the end. Column 0 stays empty,
        // because the name cell leaves the loop before the push, so that pass starts at 1.
        std::array<std::vector<QLabel*>, 4> columns;
        // Makes the header row as well as the class rows: a null `collectedCell` means the header,
        // whose cells may wrap and which hands no label back. The stretches 3, 2, 2 and 2 give the
        // name three of nine shares, a third of the width, until a figure column's minimum asks
        // for more.
        const auto line = [&columns](const std::array<QString, 4>& cells, const std::array<QFont, 4>& fonts,
                                     const Tone& dueTone, QLabel** collectedCell) {
            auto* row = new QWidget;
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 5, 0, 5);
            layout->setSpacing(8);
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (i == 0) {
                    auto* name = new ElidedLabel(cells[i], 1);
                    name->setFont(fonts[i]);
                    layout->addWidget(name, 3);
                    continue;
                }
                QLabel* cell = startLabel(cells[i], fonts[i]);
                // Headers and figures on the same edge, the end of the row's direction: a label's own
                // alignment follows its text, and would put an Arabic header and an amount at opposite
                // edges of their column.
                cell->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                                   (row->isRightToLeft() ? Qt::AlignLeft : Qt::AlignRight));
                cell->setMinimumWidth(0);
                // Ignored makes the layout disregard the label's own width hint. Each row has a
                // layout of its own, so with the hints in play a row with longer figures would
                // place its columns differently from the next.
                cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                // A header wider than its share of a narrow card ("Due now" in Arabic) takes a second line
                // rather than losing its ends; the figures stay on one.
                cell->setWordWrap(collectedCell == nullptr);
                if (i == 3 && dueTone.isSet()) {
                    QPalette palette = cell->palette();
                    palette.setColor(QPalette::WindowText, dueTone.resolve(cell));
                    cell->setPalette(palette);
                }
                if (i == 2 && collectedCell != nullptr) *collectedCell = cell;
                columns[i].push_back(cell);
                layout->addWidget(cell, 2);
            }
            return row;
        };
        const QFont head = textFont(TextStyle::LabelMedium, 700);
        add(rows, line({qs(l10n::tr("Class")), qs(l10n::tr("Students")), qs(l10n::tr("Collected")),
                        qs(l10n::tr("Due now"))},
                       {head, head, head, head}, {}, nullptr));
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        divider->setForegroundRole(QPalette::Mid);
        add(rows, divider);
        const QFont body = textFont(TextStyle::BodyMedium);
        for (const FeesReport::ClassRow& c : fees.byClass) {
            // The reference points into the vector, and the next emplace_back may move the
            // storage. It is used only by the `line` call of the same turn, which writes the new
            // label through it.
            QLabel*& cell = collected.emplace_back(nullptr);
            add(rows,
                line({qs(classLabel(*c.group)), qs(std::to_string(c.students)),
                      qs(isolatedMoney(c.collected, currency)), qs(isolatedMoney(c.due, currency))},
                     {textFont(TextStyle::BodyMedium, 600), body, body, textFont(TextStyle::BodyMedium, 700)},
                     c.due >= 1 ? Tone(ToneRole::Warning) : Tone(), &cell));
        }
        // Every row shares its columns' shares of the width; a figure column is never narrower than its
        // widest figure (a large school's "$41,300.00" on a narrow window) nor its header's longest word, the
        // same in every row so that the columns stay in line. The class names give way and elide.
        for (std::size_t i = 1; i < columns.size(); ++i) {
            // Figures count with their full width hint, wrapping headers with their longest word
            // plus 2. With header words 22 and 24 wide and figures 40 and 61 wide the column gets
            // 61; with figures of 20 at most the header would decide, with 26.
            int widest = 0;
            for (const QLabel* cell : columns[i]) {
                if (!cell->wordWrap()) {
                    widest = std::max(widest, cell->sizeHint().width());
                    continue;
                }
                for (const QString& word : cell->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    widest = std::max(widest, cell->fontMetrics().horizontalAdvance(word) + 2);
            }
            for (QLabel* cell : columns[i]) cell->setMinimumWidth(widest);
        }
    }
    auto* card = new SectionCard(qs(l10n::tr("Fees by class")), rows);
    card->setObjectName(QStringLiteral("feesByClass"));
    return card;
}

}  // namespace

// Starts stacked; Qt sends a resize event before the widget is first shown, and resizeEvent then
// picks the direction that fits the width.
ReportPair::ReportPair(QWidget* first, QWidget* second, QWidget* parent) : QWidget(parent) {
    auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(first, 1, Qt::AlignTop);
    layout->addWidget(second, 2, Qt::AlignTop);
}

bool ReportPair::sideBySide() const {
    return static_cast<QBoxLayout*>(layout())->direction() == QBoxLayout::LeftToRight;
}

void ReportPair::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    auto* box = static_cast<QBoxLayout*>(layout());
    // A width of exactly kSideBySide already counts as wide.
    const bool wide = event->size().width() >= kSideBySide;
    const auto direction = wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // A resize that does not cross the limit ends here, so dragging a window edge does not set up
    // the layout again at each step.
    if (box->direction() == direction) return;
    box->setDirection(direction);
    // Stacked cards take the whole width; side by side they share it one to two.
    for (int i = 0; i < box->count(); ++i)
        box->setAlignment(box->itemAt(i)->widget(), wide ? Qt::AlignTop : Qt::Alignment());
}

namespace {

QList<StatTile> feeTiles(const FeesReport& fees, const Currency& currency) {
    const auto money = [&](std::int64_t amount) { return qs(isolatedMoney(amount, currency)); };
    // Attendance is optional: without a value the tile shows a dash rather than 0%, and with one
    // it is rounded to a whole percent, 87.5 becoming 88.
    const QString attendance =
        fees.attendance ? qs(formatNumber(std::round(*fees.attendance)) + "%") : QStringLiteral("–");
    // The tile of fees due takes the warning colour from 1 upwards, the same limit as the class
    // rows; zero or a negative amount stays plain.
    return {
        {qs(l10n::tr("Fees collected")), money(fees.collected),
         qs(l10n::tr("Payments: {n}", {{"n", fees.payments}})), ToneRole::Success},
        {qs(l10n::tr("Fees charged")), money(fees.charged), {}, {}},
        {qs(l10n::tr("Fees due now")), money(fees.dueNow), qs(l10n::tr("{n} students", {{"n", fees.owing}})),
         fees.dueNow >= 1 ? Tone(ToneRole::Warning) : Tone()},
        {qs(l10n::tr("Attendance today")),
         attendance,
         qs(l10n::tr("Marked {n} of {total}", {{"n", fees.marked}, {"total", fees.counted}})),
         {}},
    };
}

SectionCard* feeMethodsCard(const FeesReport& fees, const Currency& currency) {
    return methodsCard(qs(l10n::tr("Fees by payment method")), fees.byMethod, currency, "feesByMethod");
}

}  // namespace

FeesSection::FeesSection(const FeesReport& fees, const Currency& currency, QWidget* parent)
    : QWidget(parent) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(8);
    box->addWidget(new SectionHeader(qs(l10n::tr("Fees"))));
    tiles_ = new StatTileGrid(feeTiles(fees, currency));
    tiles_->setObjectName(QStringLiteral("feeTiles"));
    box->addWidget(tiles_);
    methods_ = feeMethodsCard(fees, currency);
    std::vector<QLabel*> collected;
    auto* tables = new ReportPair(methods_, classesCard(fees, currency, collected));
    box->addSpacing(8);
    box->addWidget(tables);
    for (std::size_t i = 0; i < fees.byClass.size() && i < collected.size(); ++i) {
        const FeesReport::ClassRow& c = fees.byClass[i];
        // Keeps what the row shows next to the pointer to its collected label, so that showPeriod
        // can tell whether the row still fits. The label belongs to the card, not to this record.
        classes_.push_back({c.group, qs(classLabel(*c.group)), c.students, c.due, collected[i]});
    }
}

// Works in two passes: every class is compared before the first text is changed, so a false result
// leaves the section just as it was. With no classes before or now, both loops do nothing and the
// tiles and payments are still updated.
bool FeesSection::showPeriod(const FeesReport& fees, const Currency& currency) {
    if (fees.byClass.size() != classes_.size()) return false;
    for (std::size_t i = 0; i < classes_.size(); ++i) {
        const FeesReport::ClassRow& c = fees.byClass[i];
        const ClassCells& shown = classes_[i];
        // The name is compared as well as the group pointer, because a class renamed in place
        // keeps its pointer but needs another label. One student more, 20 to 21, or another due
        // amount also gives false, since the second pass writes nothing but the collected figure.
        if (c.group != shown.group || c.students != shown.students || c.due != shown.due ||
            shown.collected == nullptr || qs(classLabel(*c.group)) != shown.name)
            return false;
    }
    for (std::size_t i = 0; i < classes_.size(); ++i)
        classes_[i].collected->setText(qs(isolatedMoney(fees.byClass[i].collected, currency)));
    tiles_->setTiles(feeTiles(fees, currency));
    showMethods(methods_, fees.byMethod, currency);
    return true;
}

namespace {

QList<StatTile> salesTiles(const SalesSummary& s, const Currency& currency) {
    const auto money = [&](std::int64_t amount) { return qs(isolatedMoney(amount, currency)); };
    // With 12 sales and 1 refund the English text is "Sales: 12 · Refunds: 1"; without refunds the
    // second part is left out.
    std::string takings = l10n::tr("Sales: {n}", {{"n", s.salesCount}});
    if (s.refundCount > 0) takings += std::string(" · ") + l10n::tr("Refunds: {n}", {{"n", s.refundCount}});
    const std::int64_t profit = s.profit();
    const QString beforeTax = qs(l10n::tr("net, before tax"));
    // The margin is a fraction, so it is multiplied by 100 and shown with one decimal: 0.256 gives
    // 25.6%. A profit of exactly 0 takes the success tone. The tax tile mentions refunds only from
    // a refunded amount of 1.
    return {
        {qs(l10n::tr("Takings")), money(s.total), qs(takings), {}},
        {qs(l10n::tr("Net sales")),
         money(s.net),
         qs(l10n::tr("after discounts and refunds, before tax")),
         {}},
        {qs(l10n::tr("Gross profit")), money(profit),
         qs(l10n::trPercent("{n}% margin", {{"n", formatFixed(s.margin() * 100, 1)}})),
         profit < 0 ? Tone(ToneRole::Danger) : Tone(ToneRole::Success)},
        {qs(l10n::tr("Average bill")),
         money(s.averageBill()),
         qs(l10n::tr("{n} items sold", {{"n", formatNumber(s.itemsSold)}})),
         {}},
        {qs(l10n::tr("Fee items")), money(s.feeItemsNet), beforeTax, {}},
        {qs(l10n::tr("Shop items")), money(s.shopItemsNet), beforeTax, {}},
        {qs(l10n::tr("Discounts")), money(s.discounts), {}, {}},
        {qs(l10n::tr("Tax")),
         money(s.tax),
         s.refunded >= 1 ? qs(l10n::tr("refunds {n}", {{"n", isolatedMoney(s.refunded, currency)}}))
                         : QString(),
         {}},
    };
}

// Single days are charted by hour, other ranges by day. Bars and title both ask this function, so
// they cannot disagree; another single-day range would have to be added here.
bool chartByHour(ReportRange range) {
    return range == ReportRange::today || range == ReportRange::yesterday;
}

std::vector<ChartBar> salesBars(const SalesSummary& s, ReportRange range) {
    return chartByHour(range) ? hourlyBars(s.byHour) : dailyBars(s.from, s.to, s.byDay);
}

QString chartTitle(ReportRange range) {
    return chartByHour(range) ? qs(l10n::tr("Sales by hour")) : qs(l10n::tr("Sales by day"));
}

std::vector<NamedValue> bestSellers(const SalesSummary& s, const Currency& currency) {
    std::vector<NamedValue> values;
    for (const ProductSales* p : s.topProducts(10)) {
        values.push_back({qs(p->name), qs(l10n::tr("{n} sold", {{"n", formatNumber(p->qty)}}) + " · " +
                                          isolatedMoney(p->net, currency))});
    }
    return values;
}

QString nothingSold() {
    return qs(l10n::tr("Nothing sold in this period."));
}

SectionCard* bestSellersCard(const SalesSummary& s, const Currency& currency) {
    QWidget* sellers = column();
    showValueRows(sellers, bestSellers(s, currency), nothingSold(), textFont(TextStyle::BodyMedium, 600));
    auto* best = new SectionCard(qs(l10n::tr("Best sellers at the counter")), sellers);
    best->setObjectName(QStringLiteral("bestSellers"));
    return best;
}

SectionCard* salesMethodsCard(const SalesSummary& s, const Currency& currency) {
    return methodsCard(qs(l10n::tr("Payments")), s.byMethod, currency, "salesPayments");
}

}  // namespace

SalesSection::SalesSection(const SalesSummary& summary, ReportRange range, const Currency& currency,
                           QWidget* parent)
    : QWidget(parent) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(16);
    tiles_ = new StatTileGrid(salesTiles(summary, currency));
    tiles_->setObjectName(QStringLiteral("salesTiles"));
    box->addWidget(tiles_);
    chart_ = new BarChart(salesBars(summary, range), currency);
    chart_->setObjectName(QStringLiteral("salesChart"));
    chartCard_ = new SectionCard(chartTitle(range), chart_);
    methods_ = salesMethodsCard(summary, currency);
    box->addWidget(new ReportPair(methods_, chartCard_));
    best_ = bestSellersCard(summary, currency);
    box->addWidget(best_);
}

// Updates in place without comparing old and new first, unlike FeesSection::showPeriod, because
// none of these parts is tied to particular records as the class table is.
void SalesSection::showSummary(const SalesSummary& summary, ReportRange range, const Currency& currency) {
    tiles_->setTiles(salesTiles(summary, currency));
    chart_->setBars(salesBars(summary, range));
    // Going from today to a range charted by day turns "Sales by hour" into "Sales by day", so the
    // title has to change along with the bars.
    chartCard_->header()->setTitle(chartTitle(range));
    showMethods(methods_, summary.byMethod, currency);
    showValueRows(best_->child(), bestSellers(summary, currency), nothingSold(),
                  textFont(TextStyle::BodyMedium, 600));
}

// The card is a snapshot: its rows hold finished texts, so a later change of stock shows only in a
// newly built card.
QWidget* buildLowStockCard(const DataSet& data) {
    const std::vector<const Product*> low = lowStockProducts(data);
    QWidget* rows = column();
    for (std::size_t i = 0; i < low.size() && i < kLowStockRows; ++i) {
        const Product& p = *low[i];
        // Stock above zero is a warning, zero or less is danger: 3 left takes the first tone, 0
        // and -2 the second.
        add(rows, valueRow(qs(p.name),
                           // A stock below zero keeps its minus before the digits in a right-to-left line.
                           qs(l10n::tr("{n} {unit} left", {{"n", isolateLtr(formatNumber(p.stock))},
                                                           {"unit", isolateUserText(p.unit)}})),
                           textFont(TextStyle::BodyMedium, 600),
                           p.stock > 0 ? Tone(ToneRole::Warning) : Tone(ToneRole::Danger)));
    }
    if (low.empty()) add(rows, emptyNote(qs(l10n::tr("All products are above their alert level."))));
    auto* card = new SectionCard(qs(l10n::tr("Low stock ({n})", {{"n", low.size()}})), rows);
    card->setObjectName(QStringLiteral("lowStock"));
    return card;
}

}  // namespace tessaro
