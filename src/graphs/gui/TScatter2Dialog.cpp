/*
 * Builds the two-sample plot dialog's main page, fills it from a chart being edited or from the
 * ScatterGraph settings, and writes the choices back to a chart and to the settings. The
 * constructor hides the Options page and lays out the graph type group beside the axis and symbol
 * controls. It then reads ReverseXY from the settings and takes the type, symbol size and scaling
 * either from the chart or from the stored values, and records ReverseXY's starting state for
 * ReverseChanged. GraphTypeClick keeps the 0-360 check and the variable list in step with the
 * type. accept sets how many variables OK needs before the base class runs.
 */
#include "graphs/gui/TScatter2Dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "PylChart/TAziScatterChart.h"
#include "PylChart/TPylUniformChart.h"
#include "graphs/gui/GraphDialogSettings.h"
#include "shell/core/SettingsLayout.h"

namespace {
const char* const kScatter = Sections::ScatterGraph;
constexpr int kDefaultSymbolSize = 2;
}  // namespace

TScatter2Dialog::TScatter2Dialog(TAzi2Dat& data, TPylScatterChart* chart, QWidget* parent)
    : TBaseGraphDialog(data, chart, parent)
{
    setObjectName(QStringLiteral("Scatter2Dialog"));
    setWindowTitle(QStringLiteral("Two Sample Plots"));
    HidePage(OptPage);

    GraphTypeBox = new QGroupBox(QStringLiteral("Graph type"), MainPage);
    GraphTypeBox->setObjectName(QStringLiteral("GraphType"));
    GraphType = new QButtonGroup(this);
    auto* typeLayout = new QVBoxLayout(GraphTypeBox);
    // Button i gets id i, so the first caption has id kScatterplot and the second kQQPlot.
    const char* captions[] = {"Sca&tterplot", "&Q-Q Plot"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(captions[i]), GraphTypeBox);
        b->setObjectName(QStringLiteral("GraphType%1").arg(i));
        GraphType->addButton(b, i);
        typeLayout->addWidget(b);
    }
    typeLayout->addStretch(1);
    // A default check, so that a button is checked before the chart or the settings override it.
    GraphType->button(kScatterplot)->setChecked(true);

    Scale360 = new QCheckBox(QStringLiteral("S&cale circular data 0-360"), MainPage);
    Scale360->setObjectName(QStringLiteral("Scale360"));
    Scale360->setChecked(true);
    ReverseXY = new QCheckBox(QStringLiteral("&Reverse X-Y axes"), MainPage);
    ReverseXY->setObjectName(QStringLiteral("ReverseXY"));
    SymbSize = new QSpinBox(MainPage);
    SymbSize->setObjectName(QStringLiteral("SymbSize"));
    SymbSize->setRange(1, 10);
    SymbSize->setValue(kDefaultSymbolSize);
    SymbSizeLabel = new QLabel(QStringLiteral("&Symbol Size:"), MainPage);
    SymbSizeLabel->setObjectName(QStringLiteral("SymbSizeLabel"));
    SymbSizeLabel->setBuddy(SymbSize);

    auto* size = new QHBoxLayout;
    size->addWidget(SymbSizeLabel);
    size->addWidget(SymbSize);
    size->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(Scale360);
    right->addWidget(ReverseXY);
    right->addLayout(size);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(MainPage);
    layout->addWidget(GraphTypeBox);
    layout->addLayout(right, 1);

    // ReverseXY is read from the settings in both cases; when editing, it is not taken from the
    // chart.
    ReverseXY->setChecked(ReadGraphBool(kScatter, "ReverseXY", false));
    if (chart) {
        // The chart's class decides the type: a TPylUniformChart is a Q-Q plot and anything else a
        // scatter plot. The type box is then disabled, so editing cannot switch the chart's class.
        const bool qq = dynamic_cast<TPylUniformChart*>(chart) != nullptr;
        GraphType->button(qq ? kQQPlot : kScatterplot)->setChecked(true);
        GraphTypeBox->setEnabled(false);
        SymbSize->setValue(chart->SymbolSize());
        // Only a TAziScatterChart supplies Scale360; for a Q-Q plot the check keeps its default of
        // true.
        if (const auto* scatter = dynamic_cast<const TAziScatterChart*>(chart))
            Scale360->setChecked(scatter->Scale360());
    } else {
        const int type = ReadGraphInt(kScatter, "DistPlotType", kScatterplot);
        // A stored value other than 1, such as 5 or -1, falls back to the scatter plot, so
        // button() always gets a valid id.
        GraphType->button(type == kQQPlot ? kQQPlot : kScatterplot)->setChecked(true);
        SymbSize->setValue(ReadGraphInt(kScatter, "SymbSize", kDefaultSymbolSize));
        Scale360->setChecked(ReadGraphBool(kScatter, "Scale360", true));
    }
    // This is recorded only after ReverseXY has been loaded, so ReverseChanged compares against
    // the state shown on opening.
    FReverseAtStart = ReverseXY->isChecked();
    SetTitleBoxEnabled(ShowLegendTitle, false, "ShowLegendTitle");
    // idToggled fires for both the button being unchecked and the one being checked.
    // GraphTypeClick ignores the arguments and reads checkedId, so the second call repeats the
    // same result.
    connect(GraphType, &QButtonGroup::idToggled, this, &TScatter2Dialog::GraphTypeClick);
    GraphTypeClick();
}

bool TScatter2Dialog::IsQQPlot() const
{
    return GraphType->checkedId() == kQQPlot;
}

bool TScatter2Dialog::ReverseChanged() const
{
    return ReverseXY->isChecked() != FReverseAtStart;
}

void TScatter2Dialog::GraphTypeClick()
{
    Scale360->setEnabled(!IsQQPlot());
    // When editing, the variable list is left as it is; only a new plot's list follows the type.
    if (!Editing())
        SetIncludeLinear(!IsQQPlot());
}

void TScatter2Dialog::accept()
{
    // A Q-Q plot with Grouping checked needs just one variable, because its subgroups form the two
    // samples; every other case needs 2. This is set before the base accept runs.
    SetMinSelect(IsQQPlot() && Grouping->isChecked() ? 1 : 2);
    TBaseGraphDialog::accept();
}

QString TScatter2Dialog::ApplyTwoSampleSettings(TPylScatterChart& chart) const
{
    QString caption;
    if (chart.GraphName().isEmpty())
        caption = IsQQPlot() ? QStringLiteral("Q-Q Plot") : QStringLiteral("Scatterplot");
    chart.SetSymbolSize(SymbSize->value());
    // A chart of neither class gets only the symbol size and the base settings.
    if (auto* scatter = dynamic_cast<TAziScatterChart*>(&chart)) {
        scatter->SetScale360(Scale360->isChecked());
        scatter->SetAxesByVarType();
    } else if (auto* qq = dynamic_cast<TPylUniformChart*>(&chart)) {
        qq->SetPlotKind(TPylUniformChart::QQPlot);
        qq->SetExtended(false);
    }
    ApplyBaseSettings(chart);
    return caption;
}

void TScatter2Dialog::SaveOptions()
{
    TBaseGraphDialog::SaveOptions();
    WriteGraphInt(kScatter, "SymbSize", SymbSize->value());
    // The checked id is stored, and the constructor maps it back to a valid button.
    WriteGraphInt(kScatter, "DistPlotType", GraphType->checkedId());
    WriteGraphBool(kScatter, "ReverseXY", ReverseXY->isChecked());
    WriteGraphBool(kScatter, "Scale360", Scale360->isChecked());
}

int TScatter2Dialog::HelpTopicOfPage() const
{
    if (PageControl1->currentWidget() == MainPage)
        return MainHelpTopic;
    return TBaseGraphDialog::HelpTopicOfPage();
}
