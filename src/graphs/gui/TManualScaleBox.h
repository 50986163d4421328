#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QSpinBox;
class TFloatSpinEdit;
class TPylHistChart;

// The manual frequency scale of the histogram and vector dialogs: "Manually scale ordinate"
// with the maximum (real, 100) and the number of grid lines (1 to 20, 6), both enabled only
// while the box is checked. Settings keys "ManScale", "MaxY" (as text) and "GridLines".
class TManualScaleBox : public QWidget {
    Q_OBJECT
public:
    explicit TManualScaleBox(QWidget* parent = nullptr);

    void Load(const char* section);
    void Save(const char* section) const;
    // From a chart being edited: checked when the chart is not auto-scaled, the maximum its
    // YMax (squared for an area rose, whose YMax is the square-root radius), the grid lines
    // YLabelCount - 1.
    void FillFromChart(const TPylHistChart& chart);
    // The scale of a chart: with the box checked YAutoScale false, YMin 0, YMax the maximum
    // (and UserMaxY with withUserMax), YLabelCount the grid lines + 1; else YAutoScale true,
    // YMin and YMax 0.
    void ApplyTo(TPylHistChart& chart, bool withUserMax) const;

    QCheckBox* ManScale = nullptr;
    QLabel* MaxYLabel = nullptr;
    TFloatSpinEdit* MaxY = nullptr;
    QLabel* NumGridLinesLabel = nullptr;
    QSpinBox* NumGridLines = nullptr;

public slots:
    void ManScaleClick();
};
