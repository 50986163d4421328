#pragma once

#include "analyses/TStatsChoices.h"
#include "analyses/gui/TBaseSelDialog.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class TFloatSpinEdit;

// "Statistics": which descriptive statistics and one-sample tests to compute for the ticked
// variables. The boxes start from section "Stats" (defaults: the boxes' designed states) and OK
// writes them back. "Chi S&quared" is offered only when some circular variable of the data set
// is grouped; otherwise it is unchecked and disabled and its stored value is left as it was.
// The expected mean is enabled with the V test, the test distribution with Watson's U² or
// Kuiper's test. The Options page holds "Show p-values of the table-based tests" (key "PValues",
// off by default), which adds the p-values of Rao's, Watson's U² and Kuiper's tests to the
// results sheet and of the two-sample U² test to the multisample sheet.
class TStatDlg : public TBaseSelDialog {
    Q_OBJECT
public:
    static constexpr int MainHelpTopic = 601;
    static constexpr int OptionsHelpTopic = 602;

    explicit TStatDlg(TAzi2Dat& data, QWidget* parent = nullptr);

    // The choices the run is computed and laid out with.
    TStatsChoices Choices() const;
    // Whether some circular variable of the data set is grouped.
    bool SomeGrouped() const { return FSomeGrouped; }

    int HelpTopicOfPage() const override;

    QCheckBox* MeanAng = nullptr;
    QCheckBox* LenVect = nullptr;
    QCheckBox* MedianAng = nullptr;
    QCheckBox* Conc = nullptr;
    QCheckBox* Variance = nullptr;
    QCheckBox* StdDev = nullptr;
    QCheckBox* StdErr = nullptr;
    QCheckBox* ConfInt = nullptr;
    QCheckBox* Rayl = nullptr;
    QCheckBox* VTest = nullptr;
    QCheckBox* RaoSpace = nullptr;
    QCheckBox* WatsonsU2 = nullptr;
    QCheckBox* Kuipers = nullptr;
    QCheckBox* ChiSq = nullptr;
    QCheckBox* PValues = nullptr;
    QComboBox* WatsonDist = nullptr;
    QLabel* Label1 = nullptr;
    TFloatSpinEdit* ExpMean = nullptr;
    QLabel* ExpMeanLab = nullptr;
    QFrame* Bevel1 = nullptr;
    QFrame* Bevel2 = nullptr;

public slots:
    void VTestClick();
    void WatsonsU2Click();

protected:
    void SaveOptions() override;

private:
    void buildMainPage();
    void buildOptPage();
    void preset();

    bool FSomeGrouped = false;
};
