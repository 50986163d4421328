#pragma once

#include "graphs/gui/THistGraphDlg.h"

class TSecondVarList;

// "Two-Variable Histograms": stacked histograms of one circular variable whose observations a
// second variable splits into segments. The ten type buttons give way to stacked rose,
// stacked circular, stepped circular and stacked linear; the number of segments (fixed when
// editing) and "Exclude 0.0 values" are added, and the Select page gets the second variable.
// Settings of section "HistGraph" ("ExclZeros", "BarSegs", "StackRose2", ...).
//
// Use as THistGraphDlg; FirstVariable, SecondVariable and NumSegs tell the graph window what
// to split. OK on a new graph remembers both variables in the data set.
class THist2VarGraphDlg : public THistGraphDlg {
    Q_OBJECT
public:
    static constexpr int MainHelpTopic = 59000;
    static constexpr int OptionsHelpTopic = 59001;
    static constexpr int SelectHelpTopic = 59002;
    static constexpr int DefaultSegments = 5;

    explicit THist2VarGraphDlg(TAzi2Dat& data, TAziHistChart* chart = nullptr,
                               QWidget* parent = nullptr);

    int FirstVariable() const;
    int SecondVariable() const;
    int Segments() const;

    THistType SelectedHistType() const override;
    QString ApplyHistogramSettings(TAziHistChart& chart) const override;
    int HelpTopicOfPage() const override;

    QGroupBox* TypePanel = nullptr;
    QRadioButton* StackRose2 = nullptr;
    QRadioButton* StackCirc2 = nullptr;
    QRadioButton* StepCirc2 = nullptr;
    QRadioButton* StackLinear2 = nullptr;
    QLabel* NumSegsLabel = nullptr;
    QSpinBox* NumSegs = nullptr;
    QCheckBox* ExcludeZeros = nullptr;
    TSecondVarList* SecondVar = nullptr;
    QListWidget* Var2 = nullptr;

public slots:
    void TypeClick() override;

protected:
    void SaveOptions() override;

private:
    void groupChanged();
};
