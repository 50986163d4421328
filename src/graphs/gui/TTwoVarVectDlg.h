#pragma once

#include "graphs/gui/TBaseGraphDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TAziHistChart;
class TFloatSpinEdit;
class TGraphStatsGroup;
class TManualScaleBox;
class TSecondVarList;

// "Two-Variable Vector Plot": one arrow or bar per observation of a circular variable, its
// length given by a second variable; the statistics overlay, bar width, symbol size,
// arrowheads and manual scale. Settings of section "VectGraph".
//
// Use: TTwoVarVectDlg dlg(data) for a new graph (dlg(data, &chart) to edit); exec(); then
// ApplyVectorSettings(chart), giving the page the caption it returns unless that is empty.
// FirstVariable and SecondVariable name the two variables; OK on a new graph remembers them
// in the data set.
class TTwoVarVectDlg : public TBaseGraphDialog {
    Q_OBJECT
public:
    static constexpr double DefaultBarWidth = 1;

    explicit TTwoVarVectDlg(TAzi2Dat& data, TAziHistChart* chart = nullptr,
                            QWidget* parent = nullptr);

    int FirstVariable() const;
    int SecondVariable() const;
    // Applies the choices to a chart and returns "Vector", or an empty text when the chart has
    // a GraphName of its own.
    QString ApplyVectorSettings(TAziHistChart& chart) const;

    QGroupBox* TypeGroup = nullptr;
    QRadioButton* ArrowBtn = nullptr;
    QRadioButton* BarBtn = nullptr;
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
    TManualScaleBox* ScaleBox = nullptr;
    QCheckBox* ManScale = nullptr;
    TFloatSpinEdit* MaxY = nullptr;
    QSpinBox* NumGridLines = nullptr;
    TSecondVarList* SecondVar = nullptr;
    QListWidget* Var2 = nullptr;

protected:
    void SaveOptions() override;

private:
    void buildPages();
    void groupChanged();
};
