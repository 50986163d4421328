/*
 * Builds the Statistics dialog's main and options pages and moves the user's choices between the
 * check boxes and a TStatsChoices. One table, kBoxes, pairs each check box member with its choice
 * member, so creating, presetting and reading the boxes are each a single loop; a new statistic
 * needs a row there plus both members. The constructor builds both pages and then calls preset,
 * which loads the stored choices, turns off Chi squared when no circular variable is grouped, and
 * brings the dependent controls into step. Choices reads the controls back, and SaveOptions stores
 * them.
 */
#include "analyses/gui/TStatDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analyses/gui/TFloatSpinEdit.h"
#include "model/TAzi2Dat.h"
#include "model/TAziCircular.h"

namespace {

// box and choice are pointers to members, applied as this->*box on the dialog and c.*choice on a
// TStatsChoices.
struct TBoxDef {
    QCheckBox* TStatDlg::*box;
    bool TStatsChoices::*choice;
    const char* name;
    const char* caption;
};

// The loops visit the rows in this order, so it is the order the boxes are created in; where each
// box sits is decided by the layouts in buildMainPage.
const TBoxDef kBoxes[] = {
    {&TStatDlg::MeanAng, &TStatsChoices::MeanAng, "MeanAng", "&Mean Angle"},
    {&TStatDlg::LenVect, &TStatsChoices::LenVect, "LenVect", "&Length of Vector (r)"},
    {&TStatDlg::MedianAng, &TStatsChoices::MedianAng, "MedianAng", "Media&n Angle"},
    {&TStatDlg::Conc, &TStatsChoices::Conc, "Conc", "&Concentration"},
    {&TStatDlg::Variance, &TStatsChoices::Variance, "Variance", "&Variance"},
    {&TStatDlg::StdDev, &TStatsChoices::StdDev, "StdDev", "Standard &Deviation"},
    {&TStatDlg::StdErr, &TStatsChoices::StdErr, "StdErr", "Standard &Error"},
    {&TStatDlg::ConfInt, &TStatsChoices::ConfInt, "ConfInt", "Confidence &Intervals"},
    {&TStatDlg::Rayl, &TStatsChoices::Rayl, "Rayl", "&Rayleigh Uniformity Test"},
    {&TStatDlg::VTest, &TStatsChoices::VTest, "VTest", "&V Test"},
    {&TStatDlg::RaoSpace, &TStatsChoices::RaoSpace, "RaoSpace", "Rao's &Spacing"},
    {&TStatDlg::WatsonsU2, &TStatsChoices::WatsonsU2, "WatsonsU2", "&Watson's U\u00B2"},
    {&TStatDlg::Kuipers, &TStatsChoices::Kuipers, "Kuipers", "&Kuiper's"},
    {&TStatDlg::ChiSq, &TStatsChoices::ChiSq, "ChiSq", "Chi S&quared"},
};

// Variables are numbered from 1 to GetVarCount inclusive; a variable that is not circular fails
// the cast and is skipped, and the first grouped one ends the search.
bool SomeGroupedCircular(const TAzi2Dat& data)
{
    for (int i = 1; i <= data.GetVarCount(); ++i) {
        const auto* c = dynamic_cast<const TAziCircular*>(data.GetVariable(i));
        if (c && c->IsGrouped())
            return true;
    }
    return false;
}

QFrame* NewBevel(const char* name, QWidget* parent)
{
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(QString::fromLatin1(name));
    bevel->setFrameShape(QFrame::StyledPanel);
    bevel->setFrameShadow(QFrame::Sunken);
    return bevel;
}

}  // namespace

TStatDlg::TStatDlg(TAzi2Dat& data, QWidget* parent) : TBaseSelDialog(data, parent)
{
    setObjectName(QStringLiteral("StatDlg"));
    setWindowTitle(QStringLiteral("Statistics"));
    buildMainPage();
    buildOptPage();
    preset();
}

void TStatDlg::buildMainPage()
{
    // Must run before the layouts below, which use the members this loop fills in.
    for (const TBoxDef& d : kBoxes) {
        auto* box = new QCheckBox(QString::fromUtf8(d.caption), MainPage);
        box->setObjectName(QString::fromLatin1(d.name));
        this->*d.box = box;
    }

    ExpMean = new TFloatSpinEdit(MainPage);
    ExpMean->setObjectName(QStringLiteral("ExpMean"));
    ExpMean->setRange(0, 360);
    ExpMean->setAlignment(Qt::AlignRight);
    ExpMeanLab = new QLabel(QStringLiteral("E&xpected Mean"), MainPage);
    ExpMeanLab->setObjectName(QStringLiteral("ExpMeanLab"));
    ExpMeanLab->setBuddy(ExpMean);

    WatsonDist = new QComboBox(MainPage);
    WatsonDist->setObjectName(QStringLiteral("WatsonDist"));
    Label1 = new QLabel(QStringLiteral("&Test distribution"), MainPage);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(WatsonDist);

    // The descriptive statistics in one bevel, the tests in the other.
    Bevel1 = NewBevel("Bevel1", MainPage);
    auto* left = new QVBoxLayout(Bevel1);
    // The first eight rows of kBoxes; the rest go into the grid of tests.
    for (QCheckBox* box : {MeanAng, LenVect, MedianAng, Conc, Variance, StdDev, StdErr, ConfInt})
        left->addWidget(box);
    left->addStretch(1);

    Bevel2 = NewBevel("Bevel2", MainPage);
    auto* right = new QGridLayout(Bevel2);
    // Each check box spans both columns, while a label and its control share a row. For example,
    // Rayleigh is row 0, the V test row 1, and the expected mean label and edit row 2.
    int row = 0;
    right->addWidget(Rayl, row++, 0, 1, 2);
    right->addWidget(VTest, row++, 0, 1, 2);
    right->addWidget(ExpMeanLab, row, 0);
    right->addWidget(ExpMean, row++, 1);
    right->addWidget(RaoSpace, row++, 0, 1, 2);
    right->addWidget(WatsonsU2, row++, 0, 1, 2);
    right->addWidget(Kuipers, row++, 0, 1, 2);
    right->addWidget(Label1, row, 0);
    right->addWidget(WatsonDist, row++, 1);
    right->addWidget(ChiSq, row++, 0, 1, 2);
    // The stretch row after the last control keeps the controls at the top of the bevel.
    right->setRowStretch(row, 1);
    right->setColumnMinimumWidth(0, 20);

    auto* layout = new QHBoxLayout(MainPage);
    layout->addWidget(Bevel1);
    layout->addWidget(Bevel2);

    connect(VTest, &QCheckBox::toggled, this, &TStatDlg::VTestClick);
    // Kuiper's box shares this handler because either test enables the distribution choice.
    connect(WatsonsU2, &QCheckBox::toggled, this, &TStatDlg::WatsonsU2Click);
    connect(Kuipers, &QCheckBox::toggled, this, &TStatDlg::WatsonsU2Click);
}

void TStatDlg::buildOptPage()
{
    PValues = new QCheckBox(QStringLiteral("Show &p-values of the table-based tests"), OptPage);
    PValues->setObjectName(QStringLiteral("PValues"));
    auto* note = new QLabel(
        QStringLiteral("Rao's spacing, Watson's U\u00B2 and Kuiper's tests and the two-sample "
                       "U\u00B2 test give p only as a range from their tables. With this option "
                       "the results also show a p-value and how it was obtained: the limiting "
                       "distribution, the exact distribution, Monte Carlo simulation or a "
                       "parametric bootstrap. Simulations use 9,999 replicates (fewer for the "
                       "bootstrap of large samples) and take a moment for large samples."),
        OptPage);
    note->setObjectName(QStringLiteral("PValuesNote"));
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(OptPage);
    layout->addWidget(PValues);
    layout->addWidget(note);
    layout->addStretch(1);
}

void TStatDlg::preset()
{
    const TStatsChoices c = TStatsChoices::Load();
    for (const TBoxDef& d : kBoxes)
        (this->*d.box)->setChecked(c.*d.choice);
    PValues->setChecked(c.PValues);
    ExpMean->setValue(c.ExpMean);
    // Clearing first keeps the list at its two items should preset run again.
    WatsonDist->clear();
    WatsonDist->addItems({QStringLiteral("Uniform"), QStringLiteral("von Mises")});
    WatsonDist->setCurrentIndex(c.WatsonDist);

    FSomeGrouped = SomeGroupedCircular(FData);
    // Whatever was stored, Chi squared ends up unchecked here; the disabled state later tells
    // SaveOptions to keep the stored value.
    if (!FSomeGrouped) {
        ChiSq->setChecked(false);
        ChiSq->setEnabled(false);
    }
    // Called directly because toggled fires only on a change: a stored state equal to a box's
    // initial unchecked state would leave the enabled controls wrong.
    VTestClick();
    WatsonsU2Click();
}

void TStatDlg::VTestClick()
{
    ExpMean->setEnabled(VTest->isChecked());
    ExpMeanLab->setEnabled(VTest->isChecked());
}

void TStatDlg::WatsonsU2Click()
{
    const bool on = WatsonsU2->isChecked() || Kuipers->isChecked();
    WatsonDist->setEnabled(on);
    Label1->setEnabled(on);
}

TStatsChoices TStatDlg::Choices() const
{
    TStatsChoices c;
    for (const TBoxDef& d : kBoxes)
        c.*d.choice = (this->*d.box)->isChecked();
    // Both the edit's text and its number are kept.
    c.ExpMeanText = ExpMean->cleanText();
    c.ExpMean = ExpMean->value();
    // Any index other than 1, including -1 when nothing is selected, is stored as 0, the uniform
    // distribution.
    c.WatsonDist = WatsonDist->currentIndex() == 1 ? 1 : 0;
    c.PValues = PValues->isChecked();
    return c;
}

void TStatDlg::SaveOptions()
{
    // A disabled box keeps the stored value (Save leaves it alone).
    Choices().Save(ChiSq->isEnabled());
}

// Help follows the current page; any other page gets the base dialog's topic.
int TStatDlg::HelpTopicOfPage() const
{
    if (PageControl1->currentWidget() == MainPage)
        return MainHelpTopic;
    if (PageControl1->currentWidget() == OptPage)
        return OptionsHelpTopic;
    return TBaseSelDialog::HelpTopicOfPage();
}
