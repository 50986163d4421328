#pragma once

#include "PylChart/HistTypes.h"
#include "graphs/gui/TBaseGraphDialog.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TAziHistChart;
class TFloatSpinEdit;
class TGraphStatsGroup;
class TManualScaleBox;

// "Histograms": the one-variable histograms (roses, circular, stepped and stacked histograms,
// raw data, arrows, linear histograms), their statistics overlay, class width, symbol size,
// arrowheads, subgroup means, centred classes and manual scale. Settings of section
// "HistGraph".
//
// Use: THistGraphDlg dlg(data) for a new graph (or dlg(data, &chart) to edit one); exec();
// then ApplyHistogramSettings(chart) on each chart made or on the edited chart, and give the
// page the caption it returns unless that is empty.
//
// Rules: the stacked types need series (a subgroup variable chosen for a new graph, series in
// the chart when editing) and fall back to Rose without them; "Frequency shown as" belongs to
// the roses, "Linear Width" and the X and Y axis titles to the linear types, the r vector to
// the circular types; the legend title needs series and a stacked rose, stacked circular,
// stacked linear or stepped circular type.
class THistGraphDlg : public TBaseGraphDialog {
    Q_OBJECT
public:
    static constexpr int MainHelpTopic = 604;
    static constexpr int OptionsHelpTopic = 266001;
    static constexpr double DefaultClassWidth = 20;

    explicit THistGraphDlg(TAzi2Dat& data, TAziHistChart* chart = nullptr,
                           QWidget* parent = nullptr);

    // The chart's type for the checked type button.
    virtual THistType SelectedHistType() const;
    // Applies the choices to a chart and returns the page's default caption ("Rose", "Linear
    // histogram", ...), or an empty text when the chart has a GraphName of its own.
    virtual QString ApplyHistogramSettings(TAziHistChart& chart) const;
    // The caption of a histogram type.
    static QString CaptionOfType(THistType type);

    int HelpTopicOfPage() const override;

    // Main page.
    QGroupBox* TypeGroup = nullptr;
    QRadioButton* Rose = nullptr;
    QRadioButton* StackRose = nullptr;
    QRadioButton* Circ = nullptr;
    QRadioButton* StackCirc = nullptr;
    QRadioButton* StepCirc = nullptr;
    QRadioButton* Raw = nullptr;
    QRadioButton* StackRaw = nullptr;
    QRadioButton* Arrow = nullptr;
    QRadioButton* Linear = nullptr;
    QRadioButton* StackLinear = nullptr;
    QGroupBox* RoseTypeBox = nullptr;
    QButtonGroup* RoseType = nullptr;  // ids 0 radius, 1 area
    QGroupBox* LinTypeBox = nullptr;
    QButtonGroup* LinType = nullptr;  // ids 0 normal, 1 half, 2 double
    // Options page.
    TGraphStatsGroup* StatsGroup = nullptr;
    QRadioButton* NoStats = nullptr;
    QRadioButton* RVect = nullptr;
    QRadioButton* Mean = nullptr;
    QCheckBox* ConfInt = nullptr;
    QRadioButton* Conf95 = nullptr;
    QRadioButton* Conf99 = nullptr;
    QLabel* BarWidthLabel = nullptr;
    TFloatSpinEdit* BarWidth = nullptr;
    QLabel* RawSymbSizeLabel = nullptr;
    QSpinBox* RawSymbSize = nullptr;
    QCheckBox* VarArrowhead = nullptr;
    QCheckBox* SubgroupMeans = nullptr;
    QCheckBox* CenterBars = nullptr;
    TManualScaleBox* ScaleBox = nullptr;
    QCheckBox* ManScale = nullptr;
    TFloatSpinEdit* MaxY = nullptr;
    QSpinBox* NumGridLines = nullptr;

public slots:
    // The type rules; the two-variable dialog has its own.
    virtual void TypeClick();
    // The subgrouping rules for the stacked types, then the type rules.
    void HistGroupOptClick();

protected:
    void SaveOptions() override;
    // Whether the stacked types can be chosen.
    bool StackedAvailable() const;
    // The type buttons with their type codes, in the order ApplyHistogramSettings tests them.
    std::vector<std::pair<QRadioButton*, THistType>> TypeButtons() const;

private:
    void buildMainPage();
    void buildOptPage();
    void fillFromChart(const TAziHistChart& chart);
    void fillFromSettings();
};
