#include "analyses/gui/TCorrDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

TCorrDialog::TCorrDialog(TAzi2Dat& data, QWidget* parent) : TBaseSelDialog(data, parent)
{
    setObjectName(QStringLiteral("CorrDialog"));
    setWindowTitle(QStringLiteral("Correlations"));
    CircCircCorrel = new QRadioButton(QStringLiteral("&Circular-Circular Correlation"), MainPage);
    CircCircCorrel->setObjectName(QStringLiteral("CircCircCorrel"));
    CircLinCorrel = new QRadioButton(QStringLiteral("Circular-&Linear Correlation"), MainPage);
    CircLinCorrel->setObjectName(QStringLiteral("CircLinCorrel"));
    CalcProb = new QCheckBox(QStringLiteral("Calc. jackknifed &probabilities"), MainPage);
    CalcProb->setObjectName(QStringLiteral("CalcProb"));
    auto* layout = new QVBoxLayout(MainPage);
    layout->addWidget(CircCircCorrel);
    // The jackknife belongs to the circular-circular correlation.
    auto* jackknife = new QHBoxLayout;
    jackknife->addSpacing(20);
    jackknife->addWidget(CalcProb);
    layout->addLayout(jackknife);
    layout->addSpacing(8);
    layout->addWidget(CircLinCorrel);
    layout->addStretch(1);
    HidePage(OptPage);

    const TCorrChoices c = TCorrChoices::Load();
    (c.CircLin ? CircLinCorrel : CircCircCorrel)->setChecked(true);
    CalcProb->setChecked(c.Jackknife);
    connect(CircCircCorrel, &QRadioButton::toggled, this, &TCorrDialog::CircCircCorrelClick);
    connect(CircLinCorrel, &QRadioButton::toggled, this, &TCorrDialog::CircCircCorrelClick);
    CircCircCorrelClick();
}

void TCorrDialog::CircCircCorrelClick()
{
    SetIncludeLinear(CircLinCorrel->isChecked());
    CalcProb->setEnabled(CircCircCorrel->isChecked());
}

TCorrChoices TCorrDialog::Choices() const
{
    TCorrChoices c;
    c.CircLin = CircLinCorrel->isChecked();
    c.Jackknife = CalcProb->isChecked();
    return c;
}

void TCorrDialog::SaveOptions()
{
    Choices().Save();
}

int TCorrDialog::HelpTopicOfPage() const
{
    return PageControl1->currentWidget() == MainPage ? MainHelpTopic
                                                     : TBaseSelDialog::HelpTopicOfPage();
}
