#pragma once

#include "analyses/TCorrChoices.h"
#include "analyses/gui/TBaseSelDialog.h"

class QCheckBox;
class QRadioButton;

// "Correlations": circular-circular or circular-linear correlation, and whether the
// circular-circular correlation gets jackknifed probabilities. The circular-linear choice lists
// the Linear variables beside the circular ones. The controls start from section
// "PairwiseTests" and OK writes them back. The Options page is hidden.
class TCorrDialog : public TBaseSelDialog {
    Q_OBJECT
public:
    static constexpr int MainHelpTopic = 58000;

    explicit TCorrDialog(TAzi2Dat& data, QWidget* parent = nullptr);

    TCorrChoices Choices() const;

    int HelpTopicOfPage() const override;

    QRadioButton* CircCircCorrel = nullptr;
    QRadioButton* CircLinCorrel = nullptr;
    QCheckBox* CalcProb = nullptr;

public slots:
    void CircCircCorrelClick();

protected:
    void SaveOptions() override;
};
