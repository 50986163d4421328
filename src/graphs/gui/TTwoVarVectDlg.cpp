/*
 * Sets up and applies the two-variable vector plot dialog. buildPages creates the type,
 * statistics, size and scale controls on the base pages. The constructor then adds a
 * second-variable list to the selection page and fills every control, either from the chart being
 * edited or from the "VectGraph" settings. Grouping changes are passed to that list as a group
 * variable number. ApplyVectorSettings copies the controls onto a chart and ends with
 * ApplyBaseSettings, and SaveOptions writes the same values back to the settings section.
 */
#include "graphs/gui/TTwoVarVectDlg.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include "PylChart/TAziHistChart.h"
#include "analyses/gui/TFloatSpinEdit.h"
#include "graphs/HistChartPreparation.h"
#include "graphs/gui/GraphDialogSettings.h"
#include "graphs/gui/TGraphStatsGroup.h"
#include "graphs/gui/TManualScaleBox.h"
#include "graphs/gui/TSecondVarList.h"
#include "shell/core/SettingsLayout.h"

namespace {
const char* const kVect = Sections::VectGraph;
constexpr int kDefaultSymbolSize = 3;
}  // namespace

TTwoVarVectDlg::TTwoVarVectDlg(TAzi2Dat& data, TAziHistChart* chart, QWidget* parent)
    : TBaseGraphDialog(data, chart, parent)
{
    setObjectName(QStringLiteral("TwoVarVectDlg"));
    setWindowTitle(QStringLiteral("Two-Variable Vector Plot"));
    // Must run before the code below, which reads and sets the controls it creates.
    buildPages();
    SecondVar = new TSecondVarList(data, VarSelect, SelectPage);
    Var2 = SecondVar->Var2;
    // Assumes SelectPage's layout is a box layout; the list goes in at position 1 with stretch 1,
    // so it takes the spare height.
    static_cast<QBoxLayout*>(SelectPage->layout())->insertWidget(1, SecondVar, 1);

    // Editing copies the chart's own values; a chart whose type is not htVectBar shows Arrows.
    if (chart) {
        (chart->HistType() == htVectBar ? BarBtn : ArrowBtn)->setChecked(true);
        StatsGroup->SetStatsMode(chart->StatsMode(), kVect);
        BarWidth->setValue(chart->ClassWidth());
        RawSymbSize->setValue(chart->RawSymbSize());
        VarArrowhead->setChecked(chart->VarArrowhead());
        ScaleBox->FillFromChart(*chart);
    } else {
        // Bars is chosen only when both stored flags agree. With VectorBar true but VectorArrow
        // missing, the default true for VectorArrow keeps Arrows checked.
        if (ReadGraphBool(kVect, "VectorBar", false) && !ReadGraphBool(kVect, "VectorArrow", true))
            BarBtn->setChecked(true);
        StatsGroup->Load(kVect);
        BarWidth->setValue(ReadGraphReal(kVect, "ClassWidth", DefaultBarWidth));
        RawSymbSize->setValue(ReadGraphInt(kVect, "RawSymb", kDefaultSymbolSize));
        VarArrowhead->setChecked(ReadGraphBool(kVect, "VarArrow", true));
        ScaleBox->Load(kVect);
    }
    // The connections are made after the values are loaded, and the explicit call below sends the
    // starting group state once.
    for (QRadioButton* b : {NoGrouping, Grouping})
        connect(b, &QRadioButton::toggled, this, &TTwoVarVectDlg::groupChanged);
    connect(GroupVar, &QComboBox::currentIndexChanged, this, &TTwoVarVectDlg::groupChanged);
    groupChanged();
}

void TTwoVarVectDlg::buildPages()
{
    TypeGroup = new QGroupBox(QStringLiteral("Type"), MainPage);
    TypeGroup->setObjectName(QStringLiteral("TypeGroup"));
    ArrowBtn = new QRadioButton(QStringLiteral("&Arrows"), TypeGroup);
    ArrowBtn->setObjectName(QStringLiteral("ArrowBtn"));
    BarBtn = new QRadioButton(QStringLiteral("&Bars"), TypeGroup);
    BarBtn->setObjectName(QStringLiteral("BarBtn"));
    ArrowBtn->setChecked(true);
    auto* types = new QVBoxLayout(TypeGroup);
    types->addWidget(ArrowBtn);
    types->addWidget(BarBtn);
    types->addStretch(1);
    auto* main = new QHBoxLayout(MainPage);
    main->addWidget(TypeGroup);
    main->addStretch(1);

    StatsGroup = new TGraphStatsGroup(OptPage);
    // These fields are aliases for the controls owned by the statistics group, so callers can
    // reach them directly.
    NoStats = StatsGroup->NoStats;
    RVect = StatsGroup->RVect;
    Mean = StatsGroup->Mean;
    ConfInt = StatsGroup->ConfInt;
    Conf95 = StatsGroup->Conf95;
    Conf99 = StatsGroup->Conf99;
    BarWidth = new TFloatSpinEdit(OptPage);
    BarWidth->setObjectName(QStringLiteral("BarWidth"));
    BarWidth->setRange(0.01, 90);
    BarWidth->setValue(DefaultBarWidth);
    BarWidthLabel = new QLabel(QStringLiteral("&Bar Width"), OptPage);
    BarWidthLabel->setObjectName(QStringLiteral("BarWidthLabel"));
    BarWidthLabel->setBuddy(BarWidth);
    RawSymbSize = new QSpinBox(OptPage);
    RawSymbSize->setObjectName(QStringLiteral("RawSymbSize"));
    RawSymbSize->setRange(1, 10);
    RawSymbSize->setValue(kDefaultSymbolSize);
    RawSymbSizeLabel = new QLabel(QStringLiteral("S&ymbol Size:"), OptPage);
    RawSymbSizeLabel->setObjectName(QStringLiteral("RawSymbSizeLabel"));
    RawSymbSizeLabel->setBuddy(RawSymbSize);
    VarArrowhead = new QCheckBox(QStringLiteral("&Variable arrowhead size"), OptPage);
    VarArrowhead->setObjectName(QStringLiteral("VarArrowhead"));
    VarArrowhead->setChecked(true);
    ScaleBox = new TManualScaleBox(OptPage);
    // These fields are aliases for the scale box's controls.
    ManScale = ScaleBox->ManScale;
    MaxY = ScaleBox->MaxY;
    NumGridLines = ScaleBox->NumGridLines;

    auto* sizes = new QGridLayout;
    sizes->addWidget(BarWidthLabel, 0, 0);
    sizes->addWidget(BarWidth, 0, 1);
    sizes->addWidget(RawSymbSizeLabel, 1, 0);
    sizes->addWidget(RawSymbSize, 1, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(sizes);
    right->addWidget(VarArrowhead);
    right->addWidget(ScaleBox);
    right->addStretch(1);
    auto* options = new QHBoxLayout(OptPage);
    options->addWidget(StatsGroup);
    options->addLayout(right, 1);
}

void TTwoVarVectDlg::groupChanged()
{
    // Group 0 is sent when Grouping is off; otherwise the group combo's item data gives the
    // variable number.
    SecondVar->SetGroupVariable(Grouping->isChecked() ? GroupVar->currentData().toInt() : 0);
}

int TTwoVarVectDlg::FirstVariable() const
{
    return SecondVar->FirstVariable();
}

int TTwoVarVectDlg::SecondVariable() const
{
    return SecondVar->SecondVariable();
}

QString TTwoVarVectDlg::ApplyVectorSettings(TAziHistChart& chart) const
{
    chart.SetHistType(ArrowBtn->isChecked() ? htVectArrow : htVectBar);
    // The caption is decided from the name the chart has before any settings below are applied.
    const QString caption = chart.GraphName().isEmpty() ? QStringLiteral("Vector") : QString();
    chart.SetStatsMode(static_cast<quint8>(StatsGroup->StatsMode()));
    chart.SetClassWidth(BarWidth->value());
    // The chosen width is stored both as the class width and as the requested width.
    chart.SetRequestedClassWidth(BarWidth->value());
    chart.SetRawSymbSize(RawSymbSize->value());
    chart.SetVarArrowhead(VarArrowhead->isChecked());
    // No check box here: compass labels centre the classes, other types keep the chart's own.
    ApplyCircleLabels(chart, chart.CenterBars());
    ScaleBox->ApplyTo(chart, false);
    ApplyBaseSettings(chart);
    return caption;
}

void TTwoVarVectDlg::SaveOptions()
{
    // The base settings are saved first, then this dialog's keys.
    TBaseGraphDialog::SaveOptions();
    WriteGraphBool(kVect, "VectorArrow", ArrowBtn->isChecked());
    WriteGraphBool(kVect, "VectorBar", BarBtn->isChecked());
    StatsGroup->Save(kVect);
    WriteGraphReal(kVect, "ClassWidth", BarWidth->value());
    WriteGraphInt(kVect, "RawSymb", RawSymbSize->value());
    WriteGraphBool(kVect, "VarArrow", VarArrowhead->isChecked());
    ScaleBox->Save(kVect);
    // Only a new graph stores its two variables; editing an existing chart leaves the stored
    // choice as it was.
    if (!Editing())
        SecondVar->Remember();
}
