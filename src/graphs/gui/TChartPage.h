#pragma once

#include <QWidget>
#include <memory>

class TPylBaseChart;

// One tab page of the graph window: it owns one chart and shows it over its whole area. The
// chart is told the page's size on every resize and the page repaints whenever the chart has
// rendered anew.
class TChartPage : public QWidget {
    Q_OBJECT
public:
    explicit TChartPage(std::unique_ptr<TPylBaseChart> chart, QWidget* parent = nullptr);
    ~TChartPage() override;

    TPylBaseChart* Chart() const { return FChart.get(); }
    // Hands the chart over (the page then shows nothing).
    std::unique_ptr<TPylBaseChart> TakeChart();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<TPylBaseChart> FChart;
};
