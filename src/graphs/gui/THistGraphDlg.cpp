/*
 * Builds the histogram dialog's Type and Options pages and ties them to a TAziHistChart. The Type
 * page has ten type buttons plus rose and linear option groups. The Options page has the
 * statistics group, class width, symbol size, three checkboxes and the manual scale box. The
 * constructor builds both pages, then fills them from the edited chart or from section
 * "HistGraph", then wires grouping changes. HistGroupOptClick and TypeClick keep the controls
 * consistent with the grouping and the chosen type. ApplyHistogramSettings writes the choices into
 * a chart and returns a default caption. SaveOptions stores them for the next new graph.
 */
#include "graphs/gui/THistGraphDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "PylChart/TAziHistChart.h"
#include "analyses/gui/TFloatSpinEdit.h"
#include "graphs/HistChartPreparation.h"
#include "graphs/gui/GraphDialogSettings.h"
#include "graphs/gui/TGraphStatsGroup.h"
#include "graphs/gui/TManualScaleBox.h"
#include "model/TAzi2Dat.h"
#include "model/TAziCircular.h"
#include "shell/core/SettingsLayout.h"

namespace {

const char* const kHist = Sections::HistGraph;
constexpr int kDefaultSymbolSize = 3;

// Button ids equal the caption's position, and names are the prefix plus that id, e.g. "RoseType1"
// for the second button. Captions must not be empty, since button 0 is checked.
QButtonGroup* radioGroup(QGroupBox* box, const char* name, const QStringList& captions,
                         QObject* owner)
{
    auto* group = new QButtonGroup(owner);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], box);
        b->setObjectName(QString::fromLatin1(name) + QString::number(i));
        group->addButton(b, i);
        layout->addWidget(b);
    }
    group->button(0)->setChecked(true);
    return group;
}

// An id without a button, such as a stored 5 for a two-button group, leaves the current check,
// which is button 0 right after radioGroup.
void checkId(QButtonGroup* group, int id)
{
    if (QAbstractButton* b = group->button(id))
        b->setChecked(true);
}

}  // namespace

THistGraphDlg::THistGraphDlg(TAzi2Dat& data, TAziHistChart* chart, QWidget* parent)
    : TBaseGraphDialog(data, chart, parent)
{
    setObjectName(QStringLiteral("HistGraphDlg"));
    setWindowTitle(QStringLiteral("Histograms"));
    // The pages must exist before filling, and the connections come after it, so filling does not
    // run the grouping handler half-built.
    buildMainPage();
    buildOptPage();
    if (chart)
        fillFromChart(*chart);
    else
        fillFromSettings();

    for (QRadioButton* b : {NoGrouping, Grouping})
        connect(b, &QRadioButton::toggled, this, &THistGraphDlg::HistGroupOptClick);
    connect(GroupVar, &QComboBox::currentIndexChanged, this, &THistGraphDlg::HistGroupOptClick);
    // Run once so the stacked types and dependent controls match the filled state.
    HistGroupOptClick();
    StatsGroup->ConfIntClick();
    ScaleBox->ManScaleClick();
}

void THistGraphDlg::buildMainPage()
{
    TypeGroup = new QGroupBox(QStringLiteral("Type"), MainPage);
    TypeGroup->setObjectName(QStringLiteral("TypeGroup"));
    auto* typeLayout = new QGridLayout(TypeGroup);
    struct TButton {
        QRadioButton*& button;
        const char* name;
        const char* caption;
    };
    const TButton buttons[] = {
        {Rose, "Rose", "R&ose"},
        {StackRose, "StackRose", "S&tacked Rose"},
        {Circ, "Circ", "&Circular"},
        {StackCirc, "StackCirc", "Stac&ked Circular"},
        {StepCirc, "StepCirc", "Ste&pped Circular"},
        {Raw, "Raw", "Ra&w Data"},
        {StackRaw, "StackRaw", "St&acked Raw Data"},
        {Arrow, "Arrow", "&Arrow"},
        {Linear, "Linear", "L&inear"},
        {StackLinear, "StackLinear", "Stacked Li&near"},
    };
    int i = 0;
    for (const TButton& b : buttons) {
        b.button = new QRadioButton(QString::fromLatin1(b.caption), TypeGroup);
        b.button->setObjectName(QString::fromLatin1(b.name));
        // Fills five rows per column: i=7 (Arrow) goes to row 2, column 1, so the first five types
        // form column 0.
        typeLayout->addWidget(b.button, i % 5, i / 5);
        // toggled fires for the button losing its check as well, so only the newly checked one
        // runs TypeClick.
        connect(b.button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                TypeClick();
        });
        ++i;
    }
    // This runs TypeClick, which returns early because SubgroupMeans is made only in buildOptPage.
    Rose->setChecked(true);

    RoseTypeBox = new QGroupBox(QStringLiteral("Frequency shown as"), MainPage);
    RoseTypeBox->setObjectName(QStringLiteral("RoseType"));
    // Ids become the chart options: 0 radius and 1 area here, 0 normal, 1 half and 2 double width
    // for LinType.
    RoseType =
        radioGroup(RoseTypeBox, "RoseType",
                   {QStringLiteral("&Radius of wedge"), QStringLiteral("Ar&ea of wedge")}, this);
    LinTypeBox = new QGroupBox(QStringLiteral("Linear Width"), MainPage);
    LinTypeBox->setObjectName(QStringLiteral("LinType"));
    LinType = radioGroup(LinTypeBox, "LinType",
                         {QStringLiteral("N&ormal width"), QStringLiteral("&Half width"),
                          QStringLiteral("&Double width")},
                         this);

    auto* right = new QVBoxLayout;
    right->addWidget(RoseTypeBox);
    right->addWidget(LinTypeBox);
    right->addStretch(1);
    // The first layout set on MainPage, which the two-variable dialog casts to QBoxLayout to
    // insert its panel.
    auto* layout = new QHBoxLayout(MainPage);
    layout->addWidget(TypeGroup, 1);
    layout->addLayout(right);
}

void THistGraphDlg::buildOptPage()
{
    // The statistics buttons are aliased so TypeClick can switch RVect and Mean directly.
    StatsGroup = new TGraphStatsGroup(OptPage);
    NoStats = StatsGroup->NoStats;
    RVect = StatsGroup->RVect;
    Mean = StatsGroup->Mean;
    ConfInt = StatsGroup->ConfInt;
    Conf95 = StatsGroup->Conf95;
    Conf99 = StatsGroup->Conf99;

    BarWidth = new TFloatSpinEdit(OptPage);
    BarWidth->setObjectName(QStringLiteral("BarWidth"));
    BarWidth->setRange(0.01, 90);
    BarWidth->setValue(DefaultClassWidth);
    BarWidthLabel = new QLabel(QStringLiteral("C&lass Width"), OptPage);
    BarWidthLabel->setObjectName(QStringLiteral("BarWidthLabel"));
    BarWidthLabel->setBuddy(BarWidth);
    RawSymbSize = new QSpinBox(OptPage);
    RawSymbSize->setObjectName(QStringLiteral("RawSymbSize"));
    RawSymbSize->setRange(1, 10);
    RawSymbSize->setValue(kDefaultSymbolSize);
    RawSymbSizeLabel = new QLabel(QStringLiteral("S&ymbol Size:"), OptPage);
    RawSymbSizeLabel->setObjectName(QStringLiteral("RawSymbSizeLabel"));
    RawSymbSizeLabel->setBuddy(RawSymbSize);
    auto check = [this](QCheckBox*& box, const char* name, const char* caption, bool on) {
        box = new QCheckBox(QString::fromLatin1(caption), OptPage);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(on);
    };
    check(VarArrowhead, "VarArrowhead", "&Variable arrowhead size", true);
    check(SubgroupMeans, "SubgroupMeans", "Sub&group means", false);
    check(CenterBars, "CenterBars", "Center circular &bars on 0", false);
    ScaleBox = new TManualScaleBox(OptPage);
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
    right->addWidget(SubgroupMeans);
    right->addWidget(CenterBars);
    right->addWidget(ScaleBox);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(OptPage);
    layout->addWidget(StatsGroup);
    layout->addLayout(right, 1);
}

std::vector<std::pair<QRadioButton*, THistType>> THistGraphDlg::TypeButtons() const
{
    // Each type appears once, so fillFromChart checks one button, and SelectedHistType returns the
    // first checked button in this order.
    return {{StackLinear, htStackLin},
            {StackRose, htStackRose},
            {StackCirc, htStackCirc},
            {StepCirc, htStepCirc},
            {Raw, htRaw},
            {StackRaw, htStackRaw},
            {Circ, htCirc},
            {Linear, htLin},
            {Arrow, htArrow},
            {Rose, htRose}};
}

void THistGraphDlg::fillFromChart(const TAziHistChart& chart)
{
    for (auto [button, type] : TypeButtons())
        if (type == chart.HistType())
            button->setChecked(true);
    checkId(RoseType, chart.CircHistOpt());
    checkId(LinType, chart.LinHistOpt());
    StatsGroup->SetStatsMode(chart.StatsMode(), kHist);
    // Raw types show the width the user asked for when it is positive. Otherwise, e.g. a raw chart
    // with requested width 0, the stored width is shown.
    const double width = IsRawHist(chart.HistType()) && chart.RequestedClassWidth() > 0
                             ? chart.RequestedClassWidth()
                             : chart.StoredClassWidth();
    BarWidth->setValue(width);
    RawSymbSize->setValue(chart.RawSymbSize());
    VarArrowhead->setChecked(chart.VarArrowhead());
    SubgroupMeans->setChecked(chart.SubgroupMeans());
    CenterBars->setChecked(chart.CenterBars());
    ScaleBox->FillFromChart(chart);
}

void THistGraphDlg::fillFromSettings()
{
    // The first button whose stored flag is true wins. Rose defaults to true, so with nothing
    // stored Rose is chosen.
    for (QRadioButton* b :
         {Rose, StackRose, Circ, StackCirc, StepCirc, Raw, StackRaw, Arrow, Linear, StackLinear}) {
        if (ReadGraphBool(kHist, b->objectName().toLatin1().constData(), b == Rose)) {
            b->setChecked(true);
            break;
        }
    }
    checkId(RoseType, ReadGraphInt(kHist, "RoseType", 0));
    checkId(LinType, ReadGraphInt(kHist, "LinType", 0));
    StatsGroup->Load(kHist);
    BarWidth->setValue(ReadGraphReal(kHist, "ClassWidth", DefaultClassWidth));
    RawSymbSize->setValue(ReadGraphInt(kHist, "RawSymb", kDefaultSymbolSize));
    VarArrowhead->setChecked(ReadGraphBool(kHist, "VarArrow", true));
    SubgroupMeans->setChecked(ReadGraphBool(kHist, "SubgroupMeans", false));
    CenterBars->setChecked(ReadGraphBool(kHist, "CenterBars", false));
    ScaleBox->Load(kHist);

    // A grouped variable's class width is the natural one.
    for (int i = 1; i <= FData.GetVarCount(); ++i) {
        const auto* v = dynamic_cast<const TAziCircular*>(FData.GetVariable(i));
        if (v && v->IsGrouped() &&
            (v->VarType() == vtAngles || v->VarType() == vtAxial || v->VarType() == vtTime)) {
            BarWidth->setValue(v->GetGroupWidth());
            break;
        }
    }
}

bool THistGraphDlg::StackedAvailable() const
{
    // When editing, stacking depends on the chart already having series codes. For a new graph it
    // needs grouping on and a group variable selected.
    if (Editing())
        return !Chart()->SeriesCodes().empty();
    return Grouping->isChecked() && GroupVar->currentIndex() >= 0;
}

void THistGraphDlg::HistGroupOptClick()
{
    const bool stacked = StackedAvailable();
    for (QRadioButton* b : {StackCirc, StackRose, StackRaw, StepCirc, StackLinear}) {
        b->setEnabled(stacked);
        // Checking Rose emits toggled and runs TypeClick, and it runs once more below after all
        // stacked buttons are settled.
        if (!stacked && b->isChecked())
            Rose->setChecked(true);
    }
    TypeClick();
}

void THistGraphDlg::TypeClick()
{
    // Also guards the calls made while buttons are checked during page building.
    if (!SubgroupMeans)  // the pages are still being built
        return;
    RoseTypeBox->setEnabled(Rose->isChecked() || StackRose->isChecked());
    const bool linear = Linear->isChecked() || StackLinear->isChecked();
    LinTypeBox->setEnabled(linear);
    RVect->setEnabled(!linear);
    // Linear types have no resultant vector, so a chosen vector falls back to Mean.
    if (linear && RVect->isChecked())
        Mean->setChecked(true);
    const bool means = StackCirc->isChecked() || StackedAvailable();
    SubgroupMeans->setEnabled(means);
    // Subgroup means are unchecked, not only disabled, so a hidden check cannot reach the chart.
    if (!means)
        SubgroupMeans->setChecked(false);
    SetTitleBoxEnabled(ShowXTitle, linear, "ShowXTitle");
    SetTitleBoxEnabled(ShowYTitle, linear, "ShowYTitle");
    // Stacked raw data is left out: only the four other stacked kinds get a legend title.
    SetTitleBoxEnabled(ShowLegendTitle,
                       StackedAvailable() && (StackRose->isChecked() || StackCirc->isChecked() ||
                                              StackLinear->isChecked() || StepCirc->isChecked()),
                       "ShowLegendTitle");
}

THistType THistGraphDlg::SelectedHistType() const
{
    for (auto [button, type] : TypeButtons())
        if (button->isChecked())
            return type;
    // Reached only when no type button is checked.
    return htRose;
}

QString THistGraphDlg::CaptionOfType(THistType type)
{
    if (IsLinearHist(type))
        return QStringLiteral("Linear histogram");
    // Stacked and stepped circular share the circular caption, so htStepCirc gives "Circular
    // histogram".
    if (type == htCirc || type == htStackCirc || type == htStepCirc)
        return QStringLiteral("Circular histogram");
    if (IsRawHist(type))
        return QStringLiteral("Raw data");
    if (type == htArrow)
        return QStringLiteral("Arrow");
    return QStringLiteral("Rose");
}

QString THistGraphDlg::ApplyHistogramSettings(TAziHistChart& chart) const
{
    const THistType type = SelectedHistType();
    chart.SetHistType(type);
    // A caption is proposed only for a chart without a GraphName; otherwise the result is empty.
    const QString caption = chart.GraphName().isEmpty() ? CaptionOfType(type) : QString();
    chart.SetStatsMode(static_cast<quint8>(StatsGroup->StatsMode()));
    // Only rose types use the radius or area choice; all other types get choRadius.
    chart.SetCircHistOpt(type == htRose || type == htStackRose
                             ? static_cast<TCircHistOpt>(RoseType->checkedId())
                             : choRadius);
    chart.SetLinHistOpt(static_cast<TLinHistOpt>(LinType->checkedId()));
    // The same width is set as both the class width and the requested width, so fillFromChart
    // shows it again later.
    chart.SetClassWidth(BarWidth->value());
    chart.SetRequestedClassWidth(BarWidth->value());
    chart.SetRawSymbSize(RawSymbSize->value());
    chart.SetVarArrowhead(VarArrowhead->isChecked());
    // Subgroup means apply only to stacked types, whatever the checkbox says.
    chart.SetSubgroupMeans(IsStackedHist(type) && SubgroupMeans->isChecked());
    ApplyCircleLabels(chart, CenterBars->isChecked());
    ScaleBox->ApplyTo(chart, true);
    ApplyBaseSettings(chart);
    return caption;
}

void THistGraphDlg::SaveOptions()
{
    TBaseGraphDialog::SaveOptions();
    for (QRadioButton* b :
         {Rose, StackRose, Circ, StackCirc, StepCirc, Raw, StackRaw, Arrow, Linear, StackLinear})
        WriteGraphBool(kHist, b->objectName().toLatin1().constData(), b->isChecked());
    WriteGraphInt(kHist, "RoseType", RoseType->checkedId());
    WriteGraphInt(kHist, "LinType", LinType->checkedId());
    StatsGroup->Save(kHist);
    // An edited chart's width is not written, so the stored default stays as the last new graph
    // set it.
    if (!Editing())
        WriteGraphReal(kHist, "ClassWidth", BarWidth->value());
    WriteGraphInt(kHist, "RawSymb", RawSymbSize->value());
    WriteGraphBool(kHist, "VarArrow", VarArrowhead->isChecked());
    WriteGraphBool(kHist, "SubgroupMeans", SubgroupMeans->isChecked());
    WriteGraphBool(kHist, "CenterBars", CenterBars->isChecked());
    ScaleBox->Save(kHist);
}

int THistGraphDlg::HelpTopicOfPage() const
{
    if (PageControl1->currentWidget() == MainPage)
        return MainHelpTopic;
    if (PageControl1->currentWidget() == OptPage)
        return OptionsHelpTopic;
    // Pages other than Type and Options get the base dialog's topic.
    return TBaseGraphDialog::HelpTopicOfPage();
}
