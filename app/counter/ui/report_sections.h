#pragma once

#include <QWidget>
#include <vector>

#include "app/counter/report_figures.h"
#include "app/counter/sales_summary.h"

class QLabel;

namespace tessaro {

class BarChart;
class SectionCard;
class StatTileGrid;

// The parts of the reports screen, each built whole from its figures (the fees also updated for another
// period).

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
class FeesSection : public QWidget {
    Q_OBJECT
  public:
    FeesSection(const FeesReport& fees, const Currency& currency, QWidget* parent = nullptr);
    // Other figures (another period, or a change that kept the classes' table but its collected column): the
    // tiles, the payments by method and the "Collected" column change in place (the long table is not laid
    // out anew). False, with nothing changed, when the table's other cells differ from
    // those shown: build the section anew.
    bool showPeriod(const FeesReport& fees, const Currency& currency);

  private:
    struct ClassCells {
        const ClassGroup* group = nullptr;
        QString name;
        int students = 0;
        std::int64_t due = 0;
        QLabel* collected = nullptr;
    };
    StatTileGrid* tiles_ = nullptr;
    SectionCard* methods_ = nullptr;
    std::vector<ClassCells> classes_;
};
// The counter's eight tiles, the payments with the chart (by hour for one day, else by day) and the best
// sellers.
class SalesSection : public QWidget {
    Q_OBJECT
  public:
    SalesSection(const SalesSummary& summary, ReportRange range, const Currency& currency,
                 QWidget* parent = nullptr);
    // Another period's figures: the tiles, the chart and the rows of the two short cards change in place, so
    // a period chip pressed makes no new widgets but the rows a card gains.
    void showSummary(const SalesSummary& summary, ReportRange range, const Currency& currency);

  private:
    StatTileGrid* tiles_ = nullptr;
    SectionCard* chartCard_ = nullptr;
    BarChart* chart_ = nullptr;
    SectionCard* methods_ = nullptr;
    SectionCard* best_ = nullptr;
};
// The items at or below their alert level, the first 30 of them.
QWidget* buildLowStockCard(const DataSet& data);

}  // namespace tessaro
