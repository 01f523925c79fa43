#pragma once

#include <QWidget>
#include <vector>

#include "app/data/currency.h"
#include "app/shell/chart_bars.h"

namespace tessaro {

// Sales totals as bars on a common base line, 170 high: positive bars in the brand colour, scaled to the
// largest; each with its label under it (every third past 16 bars) and a tooltip with the amount.
class BarChart : public QWidget {
    Q_OBJECT
  public:
    BarChart(std::vector<ChartBar> bars, const Currency& currency, QWidget* parent = nullptr);

    // The 24 hourly totals of a day.
    static BarChart* hourly(const std::array<std::int64_t, 24>& totals, const Currency& currency,
                            QWidget* parent = nullptr);
    // The daily totals of a period, by day key.
    static BarChart* daily(const LocalTime& start, const LocalTime& end,
                           const std::map<std::string, std::int64_t>& totalsByDay, const Currency& currency,
                           QWidget* parent = nullptr);

    const std::vector<ChartBar>& bars() const { return bars_; }
    // Other bars in the same chart (another period).
    void setBars(std::vector<ChartBar> bars);
    // The area of the bar at `index` (its column, label included), or an empty rectangle.
    QRect barColumn(std::size_t index) const;
    // The tooltip of the bar at `index`: its label, ": " and the amount.
    QString tooltipOf(std::size_t index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<ChartBar> bars_;
    Currency currency_;
    std::int64_t max_ = 0;
};

}  // namespace tessaro
