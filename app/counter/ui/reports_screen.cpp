#include "app/counter/ui/reports_screen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/counter/ui/drawer_card.h"
#include "app/counter/ui/report_sections.h"
#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/busy_indicator.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/documents/document_files.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/icons.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/layout_rows.h"
#include "app/shell/ui/scrolling_page.h"
#include "app/shell/ui/section_header.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/report_operations.h"

namespace tessaro {

namespace {

QVBoxLayout* slot(QVBoxLayout* page) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    page->addWidget(box);
    return layout;
}

// A row of the export chooser: icon, title and subtitle; pressing it closes the chooser with `choice`.
QPushButton* chooserRow(FormDialog& form, Icon icon, const QString& title, const QString& subtitle,
                        const QString& choice) {
    QPushButton* row = makeTextButton({});
    row->setObjectName(QStringLiteral("export_") + choice);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(16);
    QLabel* glyph = startLabel(iconText(icon), iconFont(24));
    layout->addWidget(glyph);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(startLabel(title, textFont(TextStyle::BodyMedium, 600)));
    QLabel* sub = startLabel(subtitle, textFont(TextStyle::BodySmall));
    sub->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(sub);
    layout->addLayout(texts, 1);
    for (QLabel* label : row->findChildren<QLabel*>()) label->setAttribute(Qt::WA_TransparentForMouseEvents);
    keepContentHeight(row, 60);
    QObject::connect(row, &QPushButton::clicked, &form, [&form, choice] { form.closeWith(choice); });
    return row;
}

}  // namespace

ReportsScreen::ReportsScreen(AppState& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      subscription_(app,
                    {Change::sales, Change::entries, Change::charges, Change::students, Change::classes,
                     Change::attendance, Change::products, Change::shifts, Change::settings},
                    [this](const Changes& changes) { refresh(changes); }) {
    setObjectName(QStringLiteral("reportsScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const ScrollingPage scrolling = makeScrollingPage(0, this);
    outer->addWidget(scrolling.area);
    auto* column = scrolling.column;

    drawer_ = new DrawerCard(app_, [this] { rebuild(); });
    column->addWidget(drawer_);
    column->addSpacing(16);

    auto* chipRow = new QWidget;
    auto* flow = new FlowLayout(chipRow, 8, 8);
    chips_ = new QButtonGroup(chipRow);
    chips_->setExclusive(true);
    for (ReportRange range : kReportRanges) {
        auto* chip = new Chip(qs(l10n::tr(reportRangeLabel(range))), range == range_, chipRow);
        chip->setObjectName(QStringLiteral("range%1").arg(static_cast<int>(range)));
        chips_->addButton(chip, static_cast<int>(range));
        flow->addWidget(chip);
    }
    connect(chips_, &QButtonGroup::idClicked, this,
            [this](int id) { chooseRange(static_cast<ReportRange>(id)); });
    export_ = makeOutlinedButton(qs(l10n::tr("Export CSV")), chipRow);
    export_->setObjectName(QStringLiteral("exportCsv"));
    export_->setIcon(glyphIcon(Icon::Download, palette().color(QPalette::ButtonText), 18));
    export_->setEnabled(false);
    connect(export_, &QPushButton::clicked, this, &ReportsScreen::exportReport, Qt::QueuedConnection);
    flow->addWidget(export_);
    column->addWidget(chipRow);
    column->addSpacing(14);

    fees_ = slot(column);
    column->addSpacing(16);
    column->addWidget(new SectionHeader(qs(l10n::tr("Counter sales"))));
    column->addSpacing(8);
    sales_ = slot(column);
    column->addSpacing(16);
    lowStock_ = slot(column);
    column->addStretch(1);
    rebuild();
}

void ReportsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A screen shown again after midnight, or after sales made elsewhere, loads what it shows.
    if (shownBefore_) drawer_->refresh();
    shownBefore_ = true;
    applyReloadRule();
}

void ReportsScreen::rebuild() {
    // The drawer card follows its own changes (shifts, sales, entries, settings): going over the day's sales
    // for it again here would only double the work.
    salesSection_ = nullptr;  // built afresh, as the settings it shows may have changed
    keptFees_.clear();
    rebuildFees();
    // A summary at hand is taken first, so that the counter's part is built once, with its figures.
    applyReloadRule();
    if (salesSection_ == nullptr) rebuildSales();
    rebuildLowStock();
}

void ReportsScreen::refresh(const Changes& changes) {
    // Only the parts the change can alter, and the long fees table in place where only its collected column
    // moved; the counter's summary follows its own reload rule.
    if (changes.overlaps({Change::settings})) {
        rebuild();
        return;
    }
    if (changes.overlaps(
            {Change::entries, Change::charges, Change::students, Change::classes, Change::attendance})) {
        keptFees_.clear();
        updateFees();
    }
    if (changes.overlaps({Change::products})) rebuildLowStock();
    applyReloadRule();
}

void ReportsScreen::applyReloadRule() {
    const ReportReloadKey key = reportReloadKey(app_.data(), range_, app_.now());
    if (key_ == key) return;
    key_ = key;
    reload(range_);
}

void ReportsScreen::reload(ReportRange range) {
    const auto load = [this, range] {
        const auto [from, to] = periodRange(range, app_.now());
        const auto loaded = runAction(this, [&] { return loadSalesSummary(app_, from, to); });
        // Only the period chosen now is shown; a load overtaken by another choice or by midnight is dropped.
        if (!loaded || !belongsToPeriod(*loaded, range_, app_.now())) return;
        summary_ = *loaded;
        rebuildSales();
    };
    // Sums kept from before cost only the sales made since and read no day from the disk: shown at once, the
    // page is laid out once, with its figures.
    const auto [from, to] = periodRange(range, app_.now());
    if (salesSummaryAtHand(app_, from, to)) {
        load();
        return;
    }
    // Else after the current event: the screen shows first, and a chip pressed meanwhile wins.
    QTimer::singleShot(0, this, load);
}

void ReportsScreen::chooseRange(ReportRange range) {
    range_ = range;
    if (QAbstractButton* chip = chips_->button(static_cast<int>(range))) chip->setChecked(true);
    updateFees();
    applyReloadRule();
}

const FeesReport& ReportsScreen::feesFor(const LocalTime& from, const LocalTime& to) {
    // Keyed by today as well: "due now" and today's attendance move with the day.
    const std::string today = dayKey(app_.now());
    for (const KeptFees& kept : keptFees_) {
        if (kept.from == from && kept.to == to && kept.today == today) return kept.report;
    }
    if (keptFees_.size() == kReportRanges.size()) keptFees_.erase(keptFees_.begin());
    keptFees_.push_back({from, to, today, feesReport(app_.data(), from, to, app_.now())});
    return keptFees_.back().report;
}

void ReportsScreen::updateFees() {
    const auto [from, to] = periodRange(range_, app_.now());
    const FeesReport& fees = feesFor(from, to);
    if (feesSection_ == nullptr || !feesSection_->showPeriod(fees, app_.data().settings.currency))
        rebuildFees();
}

void ReportsScreen::rebuildFees() {
    clearRowsLater(fees_);
    const auto [from, to] = periodRange(range_, app_.now());
    // Made in its place: a table of every class moved in whole would have each of its widgets gone over again
    // for the style sheet.
    feesSection_ = new FeesSection(feesFor(from, to), app_.data().settings.currency, fees_->parentWidget());
    fees_->addWidget(feesSection_);
}

void ReportsScreen::rebuildSales() {
    export_->setEnabled(summary_.has_value());
    if (summary_ && salesSection_ != nullptr) {
        salesSection_->showSummary(*summary_, shownRange(), app_.data().settings.currency);
        return;
    }
    clearRowsLater(sales_);
    salesSection_ = nullptr;
    if (!summary_) {
        auto* busy = new BusyIndicator;
        busy->setObjectName(QStringLiteral("salesLoading"));
        auto* holder = new QWidget;
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(32, 32, 32, 32);
        layout->addWidget(busy, 0, Qt::AlignCenter);
        sales_->addWidget(holder);
        return;
    }
    salesSection_ = new SalesSection(*summary_, shownRange(), app_.data().settings.currency);
    sales_->addWidget(salesSection_);
}

ReportRange ReportsScreen::shownRange() const {
    // The chart follows the summary's own period: a day by hour, a longer one by day.
    if (!summary_ || belongsToPeriod(*summary_, range_, app_.now())) return range_;
    for (ReportRange r : kReportRanges) {
        if (belongsToPeriod(*summary_, r, app_.now())) return r;
    }
    return range_;
}

void ReportsScreen::rebuildLowStock() {
    clearRowsLater(lowStock_);
    lowStock_->addWidget(buildLowStockCard(app_.data()));
}

void ReportsScreen::exportReport() {
    if (!summary_) return;
    // The summary the button was built with: its period names the file and picks the sales rows.
    const SalesSummary shown = *summary_;
    const QPointer<QWidget> guard(this);
    FormOptions options;
    options.maxWidth = 380;
    const auto choice = showFormDialog(
        this,
        [](FormDialog& form) {
            auto* body = new QWidget;
            auto* layout = new QVBoxLayout(body);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(4);
            layout->addWidget(chooserRow(form, Icon::Summarize, qs(l10n::tr("Summary report")),
                                         qs(l10n::tr("Totals, payments and top items")),
                                         QStringLiteral("report")));
            layout->addWidget(chooserRow(form, Icon::ReceiptLong, qs(l10n::tr("Every sale")),
                                         qs(l10n::tr("One row per item sold")), QStringLiteral("sales")));
            return body;
        },
        qs(l10n::tr("Export")), options);
    if (!choice || guard == nullptr || !isVisible()) return;
    const ReportExportKind kind =
        choice->toString() == QStringLiteral("report") ? ReportExportKind::summary : ReportExportKind::sales;
    const ReportFile file = reportExport(app_.data(), shown, kind);
    const auto saved = runAction(this, [&] { return saveTextFile(this, qs(file.name), file.bytes); });
    // Only a file that was written is reported; a cancelled dialog says nothing, a failure its error.
    if (saved && *saved && guard != nullptr && isVisible()) showSnack(this, qs(l10n::tr("Exported.")));
}

}  // namespace tessaro
