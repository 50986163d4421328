/*
 * Adds distribution type, axis extent and symbol size controls to the base graph dialog's main
 * page and hides its options page. The controls are filled from the edited chart, or else from
 * section DistGraph. DistTypeClick keeps the extent choices enabled only for the uniform plot.
 * ApplyDistributionSettings writes the choices and then the base appearance onto a chart, and
 * SaveOptions stores the same controls after the base keys.
 */
#include "graphs/gui/TDistGraphDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "PylChart/TPylUniformChart.h"
#include "graphs/gui/GraphDialogSettings.h"
#include "shell/core/SettingsLayout.h"

namespace {
const char* const kDist = Sections::DistGraph;
constexpr int kDefaultSymbolSize = 2;
}  // namespace

TDistGraphDlg::TDistGraphDlg(TAzi2Dat& data, TPylUniformChart* chart, QWidget* parent)
    : TBaseGraphDialog(data, chart, parent)
{
    setObjectName(QStringLiteral("DistGraphDlg"));
    setWindowTitle(QStringLiteral("Distribution Plots"));
    HidePage(OptPage);

    DistTypeBox = new QGroupBox(QStringLiteral("Distribution type"), MainPage);
    DistTypeBox->setObjectName(QStringLiteral("DistType"));
    DistType = new QButtonGroup(this);
    auto* typeLayout = new QVBoxLayout(DistTypeBox);
    const char* captions[] = {"&Uniform", "&Von Mises"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(captions[i]), DistTypeBox);
        b->setObjectName(QStringLiteral("DistType%1").arg(i));
        DistType->addButton(b, i);
        typeLayout->addWidget(b);
    }
    typeLayout->addStretch(1);
    // Uniform is the default check, replaced below by the chart's kind or the remembered kind.
    DistType->button(kUniform)->setChecked(true);

    ExtentGroup = new QGroupBox(QStringLiteral("Extent of Axes"), MainPage);
    ExtentGroup->setObjectName(QStringLiteral("ExtentGroup"));
    BasicExt = new QRadioButton(QStringLiteral("&Basic (0-1)"), ExtentGroup);
    BasicExt->setObjectName(QStringLiteral("BasicExt"));
    ExtendExt = new QRadioButton(QStringLiteral("&Extended (-0.2 - 1.2)"), ExtentGroup);
    ExtendExt->setObjectName(QStringLiteral("ExtendExt"));
    BasicExt->setChecked(true);
    auto* extentLayout = new QVBoxLayout(ExtentGroup);
    extentLayout->addWidget(BasicExt);
    extentLayout->addWidget(ExtendExt);
    extentLayout->addStretch(1);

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
    right->addWidget(ExtentGroup);
    right->addLayout(size);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(MainPage);
    layout->addWidget(DistTypeBox);
    layout->addLayout(right, 1);

    if (chart) {
        SymbSize->setValue(chart->SymbolSize());
        (chart->Extended() ? ExtendExt : BasicExt)->setChecked(true);
        DistType->button(chart->PlotKind() == TPylUniformChart::VonMisesPlot ? kVonMises : kUniform)
            ->setChecked(true);
    } else {
        // Extended is chosen only when the remembered ExtendExt is true and BasicExt is false; a
        // missing or contradictory pair keeps Basic.
        if (ReadGraphBool(kDist, "ExtendExt", false) && !ReadGraphBool(kDist, "BasicExt", true))
            ExtendExt->setChecked(true);
        SymbSize->setValue(ReadGraphInt(kDist, "SymbSize", kDefaultSymbolSize));
        const int kind = ReadGraphInt(kDist, "DistPlotType", kUniform);
        // Any stored id other than kVonMises falls back to uniform, so an out-of-range value still
        // checks a button.
        DistType->button(kind == kVonMises ? kVonMises : kUniform)->setChecked(true);
    }
    // Distribution plots have no legend title, so its check box is disabled, and thereby
    // unchecked, in both cases.
    SetTitleBoxEnabled(ShowLegendTitle, false, "ShowLegendTitle");
    connect(DistType, &QButtonGroup::idToggled, this, &TDistGraphDlg::DistTypeClick);
    // This is called once by hand because the buttons were checked before the connection existed,
    // so the extent buttons must be synced with the initial type.
    DistTypeClick();
}

void TDistGraphDlg::DistTypeClick()
{
    const bool uniform = DistType->checkedId() == kUniform;
    // For von Mises the extent buttons are disabled but keep their check.
    BasicExt->setEnabled(uniform);
    ExtendExt->setEnabled(uniform);
}

QString TDistGraphDlg::ApplyDistributionSettings(TPylUniformChart& chart) const
{
    const bool uniform = DistType->checkedId() == kUniform;
    QString caption;
    // A caption is made only for a chart without a GraphName; otherwise the empty text tells the
    // caller to keep the page caption.
    if (chart.GraphName().isEmpty())
        caption = uniform ? QStringLiteral("Uniform") : QStringLiteral("Von Mises");
    chart.SetSymbolSize(SymbSize->value());
    // A von Mises plot is never extended, whatever the disabled Extended button shows.
    chart.SetExtended(uniform && ExtendExt->isChecked());
    chart.SetPlotKind(uniform ? TPylUniformChart::UniformPlot : TPylUniformChart::VonMisesPlot);
    ApplyBaseSettings(chart);
    return caption;
}

void TDistGraphDlg::SaveOptions()
{
    TBaseGraphDialog::SaveOptions();
    WriteGraphBool(kDist, "BasicExt", BasicExt->isChecked());
    WriteGraphBool(kDist, "ExtendExt", ExtendExt->isChecked());
    WriteGraphInt(kDist, "SymbSize", SymbSize->value());
    // The checked id, 0 or 1, is what the constructor reads back from DistPlotType.
    WriteGraphInt(kDist, "DistPlotType", DistType->checkedId());
}

int TDistGraphDlg::HelpTopicOfPage() const
{
    // Only the main page has its own topic; the appearance pages use the base dialog's topics.
    if (PageControl1->currentWidget() == MainPage)
        return MainHelpTopic;
    return TBaseGraphDialog::HelpTopicOfPage();
}
