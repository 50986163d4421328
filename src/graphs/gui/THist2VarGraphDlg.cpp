/*
 * Builds the two-variable histogram dialog on top of the one-variable one and reuses its pages.
 * The constructor hides the base type group, puts a four-button type panel with a segment count on
 * the main page, swaps the variable-arrowhead box for an exclude-zeros box and adds the
 * second-variable list to the Select page. It then fills these controls from the edited chart or
 * from saved settings. Grouping changes reach both the base handler and groupChanged, which passes
 * the group variable to the second-variable list and reruns TypeClick. SelectedHistType,
 * ApplyHistogramSettings and SaveOptions extend the base versions with the four types, the
 * exclude-zeros flag and the segment count.
 */
#include "graphs/gui/THist2VarGraphDlg.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "PylChart/TAziHistChart.h"
#include "graphs/gui/GraphDialogSettings.h"
#include "graphs/gui/TSecondVarList.h"
#include "shell/core/SettingsLayout.h"

namespace {
const char* const kHist = Sections::HistGraph;
}  // namespace

THist2VarGraphDlg::THist2VarGraphDlg(TAzi2Dat& data, TAziHistChart* chart, QWidget* parent)
    : THistGraphDlg(data, chart, parent)
{
    setObjectName(QStringLiteral("Hist2VarGraphDlg"));
    setWindowTitle(QStringLiteral("Two-Variable Histograms"));

    // The ten base buttons stay in the object, hidden, so base code that reads them still runs;
    // the four buttons below replace them on screen.
    TypeGroup->hide();
    TypePanel = new QGroupBox(QStringLiteral("Type"), MainPage);
    TypePanel->setObjectName(QStringLiteral("TypePanel"));
    auto* panel = new QGridLayout(TypePanel);
    struct TButton {
        QRadioButton*& button;
        const char* name;
        const char* caption;
    };
    // All four share TypePanel as parent, so Qt's auto-exclusive radio buttons keep exactly one
    // checked.
    const TButton buttons[] = {{StackRose2, "StackRose2", "S&tacked Rose"},
                               {StackCirc2, "StackCirc2", "Stac&ked Circular"},
                               {StepCirc2, "StepCirc2", "Ste&pped Circular"},
                               {StackLinear2, "StackLinear2", "Stacked Li&near"}};
    int row = 0;
    for (const TButton& b : buttons) {
        b.button = new QRadioButton(QString::fromLatin1(b.caption), TypePanel);
        b.button->setObjectName(QString::fromLatin1(b.name));
        panel->addWidget(b.button, row++, 0, 1, 2);
        connect(b.button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                TypeClick();
        });
    }
    StackRose2->setChecked(true);
    NumSegs = new QSpinBox(TypePanel);
    NumSegs->setObjectName(QStringLiteral("NumSegs"));
    NumSegs->setRange(1, 100);
    NumSegs->setValue(DefaultSegments);
    NumSegsLabel = new QLabel(QStringLiteral("N&umber of Segments:"), TypePanel);
    NumSegsLabel->setObjectName(QStringLiteral("NumSegsLabel"));
    NumSegsLabel->setBuddy(NumSegs);
    panel->addWidget(NumSegsLabel, row, 0);
    panel->addWidget(NumSegs, row, 1);
    // Goes in front of the hidden TypeGroup in the main page's box layout and takes the stretch.
    static_cast<QBoxLayout*>(MainPage->layout())->insertWidget(0, TypePanel, 1);

    ExcludeZeros = new QCheckBox(QStringLiteral("E&xclude 0.0 values"), OptPage);
    ExcludeZeros->setObjectName(QStringLiteral("ExcludeZeros"));
    // VarArrowhead leaves the layout but still exists, so the base ApplyHistogramSettings and
    // SaveOptions keep reading it.
    VarArrowhead->parentWidget()->layout()->replaceWidget(VarArrowhead, ExcludeZeros);
    VarArrowhead->hide();

    SecondVar = new TSecondVarList(data, VarSelect, SelectPage);
    Var2 = SecondVar->Var2;
    static_cast<QBoxLayout*>(SelectPage->layout())->insertWidget(1, SecondVar, 1);

    // An existing chart's segments are fixed, so the count is disabled. Any type other than
    // stacked circular, stepped circular or stacked linear selects stacked rose.
    if (chart) {
        ExcludeZeros->setChecked(chart->ExcludeZeros());
        NumSegs->setEnabled(false);
        NumSegsLabel->setEnabled(false);
        const THistType type = chart->HistType();
        (type == htStackCirc  ? StackCirc2
         : type == htStepCirc ? StepCirc2
         : type == htStackLin ? StackLinear2
                              : StackRose2)
            ->setChecked(true);
    } else {
        ExcludeZeros->setChecked(ReadGraphBool(kHist, "ExclZeros", false));
        NumSegs->setValue(ReadGraphInt(kHist, "BarSegs", DefaultSegments));
        // The first button whose stored flag is true wins. With no keys stored, only StackRose2
        // defaults to true. These keys differ from the base's "StackRose" etc., so both dialogs
        // remember their own type.
        for (QRadioButton* b : {StackRose2, StackCirc2, StepCirc2, StackLinear2})
            if (ReadGraphBool(kHist, b->objectName().toLatin1().constData(), b == StackRose2)) {
                b->setChecked(true);
                break;
            }
    }

    // Connected after the base's HistGroupOptClick connections, so for each change the base rules
    // run first and this handler second.
    for (QRadioButton* b : {NoGrouping, Grouping})
        connect(b, &QRadioButton::toggled, this, &THist2VarGraphDlg::groupChanged);
    connect(GroupVar, &QComboBox::currentIndexChanged, this, &THist2VarGraphDlg::groupChanged);
    // Runs once so the second-variable list starts with the current grouping.
    groupChanged();
}

void THist2VarGraphDlg::groupChanged()
{
    // Group variable 0 stands for no grouping.
    SecondVar->SetGroupVariable(Grouping->isChecked() ? GroupVar->currentData().toInt() : 0);
    TypeClick();
}

void THist2VarGraphDlg::TypeClick()
{
    // Until the constructor has made the panel the one-variable rules stand.
    if (!StackLinear2) {
        THistGraphDlg::TypeClick();
        return;
    }
    // Unlike the base, the rose options apply only to stacked rose, and the legend title is always
    // available.
    RoseTypeBox->setEnabled(StackRose2->isChecked());
    const bool linear = StackLinear2->isChecked();
    LinTypeBox->setEnabled(linear);
    RVect->setEnabled(!linear);
    if (linear && RVect->isChecked())
        Mean->setChecked(true);
    // The segments are the series, so subgroup means always apply.
    SubgroupMeans->setEnabled(true);
    SetTitleBoxEnabled(ShowXTitle, linear, "ShowXTitle");
    SetTitleBoxEnabled(ShowYTitle, linear, "ShowYTitle");
    SetTitleBoxEnabled(ShowLegendTitle, true, "ShowLegendTitle");
}

THistType THist2VarGraphDlg::SelectedHistType() const
{
    if (StackLinear2->isChecked())
        return htStackLin;
    if (StackRose2->isChecked())
        return htStackRose;
    if (StackCirc2->isChecked())
        return htStackCirc;
    if (StepCirc2->isChecked())
        return htStepCirc;
    // Reached only when none of the four buttons is checked.
    return htRose;
}

QString THist2VarGraphDlg::ApplyHistogramSettings(TAziHistChart& chart) const
{
    const QString caption = THistGraphDlg::ApplyHistogramSettings(chart);
    // Overrides the base value, which also required a stacked type, with the checkbox alone.
    chart.SetSubgroupMeans(SubgroupMeans->isChecked());
    chart.SetExcludeZeros(ExcludeZeros->isChecked());
    return caption;
}

int THist2VarGraphDlg::FirstVariable() const
{
    return SecondVar->FirstVariable();
}

int THist2VarGraphDlg::SecondVariable() const
{
    return SecondVar->SecondVariable();
}

int THist2VarGraphDlg::Segments() const
{
    return NumSegs->value();
}

void THist2VarGraphDlg::SaveOptions()
{
    THistGraphDlg::SaveOptions();
    WriteGraphBool(kHist, "ExclZeros", ExcludeZeros->isChecked());
    WriteGraphInt(kHist, "BarSegs", NumSegs->value());
    for (QRadioButton* b : {StepCirc2, StackCirc2, StackRose2, StackLinear2})
        WriteGraphBool(kHist, b->objectName().toLatin1().constData(), b->isChecked());
    // The variable choice is remembered only for a new graph, not when an edited chart is
    // confirmed.
    if (!Editing())
        SecondVar->Remember();
}

int THist2VarGraphDlg::HelpTopicOfPage() const
{
    const QWidget* page = PageControl1->currentWidget();
    if (page == MainPage)
        return MainHelpTopic;
    if (page == OptPage)
        return OptionsHelpTopic;
    if (page == SelectPage)
        return SelectHelpTopic;
    // The three pages above take this dialog's own topics; any other page gets the base's topic.
    return THistGraphDlg::HelpTopicOfPage();
}
