#pragma once

#include <QWidget>

#include "app/counter/report_figures.h"
#include "app/counter/sales_summary.h"

namespace tessaro {

// The parts of the reports screen, each built whole from its figures.

// Two views side by side (one share to two) from 820 wide, else one above the other; 16 apart.
class ReportPair : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kSideBySide = 820;
    ReportPair(QWidget* first, QWidget* second, QWidget* parent = nullptr);
    bool sideBySide() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
};

// "Fees": the four fee tiles, then the payments by method and the classes.
QWidget* buildFeesSection(const FeesReport& fees, const Currency& currency);
// The counter's eight tiles, the payments with the chart (by hour for one day, else by day) and the best
// sellers.
QWidget* buildSalesSection(const SalesSummary& summary, ReportRange range, const Currency& currency);
// The items at or below their alert level, the first 30 of them.
QWidget* buildLowStockCard(const DataSet& data);

}  // namespace tessaro
