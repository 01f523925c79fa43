#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "app/counter/report_figures.h"
#include "app/counter/sales_summary.h"
#include "app/counter/ui/report_sections.h"
#include "app/state/app_state.h"

class QButtonGroup;
class QPushButton;
class QVBoxLayout;

namespace tessaro {

class DrawerCard;

// The Reports section: the cash drawer, the choice of period, the fee figures and tables, the counter's
// figures for the period (tiles, payments, the chart by hour or by day, best sellers) and the items low in
// stock, with the two CSV exports. The fee figures are read at every build; the counter's come from a
// summary loaded again whenever its key changes (see ReportReloadKey), at once when the app state keeps its
// sums, else after the screen has shown.
class ReportsScreen : public QWidget {
    Q_OBJECT
  public:
    explicit ReportsScreen(AppState& app, QWidget* parent = nullptr);

    ReportRange range() const { return range_; }
    void chooseRange(ReportRange range);
    const std::optional<SalesSummary>& summary() const { return summary_; }
    DrawerCard* drawerCard() const { return drawer_; }
    QPushButton* exportButton() const { return export_; }
    // The chooser, then the file of the summary shown.
    void exportReport();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void rebuild();
    void refresh(const Changes& changes);
    void applyReloadRule();
    void reload(ReportRange range);
    // The fee figures of [from, to), kept for the periods shown since the fees' data last changed: switching
    // back to a period costs no new walk over the payments and the students.
    const FeesReport& feesFor(const LocalTime& from, const LocalTime& to);
    void rebuildFees();
    // The fees of the period chosen, in place when the classes' table keeps all but its collected column.
    void updateFees();
    void rebuildSales();
    ReportRange shownRange() const;
    void rebuildLowStock();

    AppState& app_;
    ReportRange range_ = ReportRange::today;
    std::optional<SalesSummary> summary_;
    std::optional<ReportReloadKey> key_;
    struct KeptFees {
        LocalTime from, to;
        std::string today;
        FeesReport report;
    };
    std::vector<KeptFees> keptFees_;
    // The first showing follows the making of the screen, which has just gone over the drawer's sales.
    bool shownBefore_ = false;
    DrawerCard* drawer_;
    QButtonGroup* chips_;
    QPushButton* export_;
    QVBoxLayout* fees_;
    QPointer<FeesSection> feesSection_;    // the one shown; a period switch updates it in place
    QPointer<SalesSection> salesSection_;  // likewise
    QVBoxLayout* sales_;
    QVBoxLayout* lowStock_;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
