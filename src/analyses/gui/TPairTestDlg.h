#pragma once

#include "analyses/TPairTestChoices.h"
#include "analyses/gui/TBaseSelDialog.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

// "Multisample Tests": the test (Watson-Williams F, chi-squared, Mardia-Watson-Wheeler or
// Watson's U²), pairwise or over all samples at once, and the chi-squared options. The
// controls start from section "PairwiseTests" and OK writes them back. The class width starts
// at the width of the first grouped Angles, Axial or Time variable when there is one. Watson's
// U² is always pairwise: choosing it remembers "Calculate tests as:" and disables it, choosing
// another test restores the remembered choice.
class TPairTestDlg : public TBaseSelDialog {
    Q_OBJECT
public:
    static constexpr int MainHelpTopic = 57000;
    static constexpr int OptionsHelpTopic = 57001;
    // Items of TestType.
    enum { kPairwise = 0, kMultisample = 1 };

    explicit TPairTestDlg(TAzi2Dat& data, QWidget* parent = nullptr);

    TPairTestChoices Choices() const;
    // The TestType item remembered while Watson's U² forces Pairwise.
    int RememberedTestType() const { return FTestType; }

    int HelpTopicOfPage() const override;

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* FTest = nullptr;
    QRadioButton* ChiSq = nullptr;
    QRadioButton* MWWTest = nullptr;
    QRadioButton* WatsonU2 = nullptr;
    QGroupBox* TestTypeBox = nullptr;
    QButtonGroup* TestType = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QSpinBox* CWidth = nullptr;
    QLabel* CWidthLabel = nullptr;
    QCheckBox* DropZero = nullptr;

public slots:
    void FTestClick();

protected:
    void SaveOptions() override;

private:
    void buildMainPage();
    void buildOptPage();
    void preset();
    int testTypeIndex() const;
    void setTestTypeIndex(int index);

    int FTestType = kPairwise;
    bool FU2Forced = false;
};
