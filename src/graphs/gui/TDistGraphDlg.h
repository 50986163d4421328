#pragma once

#include "graphs/gui/TBaseGraphDialog.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TPylUniformChart;

// "Distribution Plots": probability plots of one sample against the uniform or the von Mises
// distribution, the extent of the uniform plot's axes (basic 0-1 or extended -0.2 - 1.2) and
// the symbol size. No Options page and no legend title. Settings of section "DistGraph".
//
// Use: TDistGraphDlg dlg(data) for a new plot (dlg(data, &chart) to edit); exec(); then
// ApplyDistributionSettings(chart) before the chart gets its sample, giving the page the
// caption it returns unless that is empty.
class TDistGraphDlg : public TBaseGraphDialog {
    Q_OBJECT
public:
    static constexpr int MainHelpTopic = 606;
    // Ids of DistType.
    enum { kUniform = 0, kVonMises = 1 };

    explicit TDistGraphDlg(TAzi2Dat& data, TPylUniformChart* chart = nullptr,
                           QWidget* parent = nullptr);

    // Applies the choices and returns "Uniform" or "Von Mises", or an empty text when the
    // chart has a GraphName of its own.
    QString ApplyDistributionSettings(TPylUniformChart& chart) const;

    int HelpTopicOfPage() const override;

    QGroupBox* DistTypeBox = nullptr;
    QButtonGroup* DistType = nullptr;
    QGroupBox* ExtentGroup = nullptr;
    QRadioButton* BasicExt = nullptr;
    QRadioButton* ExtendExt = nullptr;
    QLabel* SymbSizeLabel = nullptr;
    QSpinBox* SymbSize = nullptr;

public slots:
    void DistTypeClick();

protected:
    void SaveOptions() override;
};
