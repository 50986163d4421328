/*
 * Holds the manual ordinate scale controls and moves their values between the settings, a chart
 * being edited and the chart being made. The constructor builds the check box and the two spin
 * boxes, connects the check box's toggle to ManScaleClick and then calls it once, so the enabled
 * state matches the box from the start. Load and FillFromChart call ManScaleClick again after
 * setting the check, because setChecked emits toggled only when the state actually changes. Save
 * writes the same three keys that Load reads.
 */
#include "graphs/gui/TManualScaleBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include "PylChart/TPylHistChart.h"
#include "analyses/gui/TFloatSpinEdit.h"
#include "graphs/gui/GraphDialogSettings.h"

namespace {
constexpr double kDefaultMaxY = 100;
constexpr int kDefaultGridLines = 6;
}  // namespace

TManualScaleBox::TManualScaleBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ScaleBox"));
    ManScale = new QCheckBox(QStringLiteral("Manually &scale ordinate"), this);
    ManScale->setObjectName(QStringLiteral("ManScale"));
    MaxY = new TFloatSpinEdit(this);
    MaxY->setObjectName(QStringLiteral("MaxY"));
    // The range starts just above zero, next to the YMin of 0 that ApplyTo sets.
    MaxY->setRange(0.0001, 1e9);
    MaxY->setValue(kDefaultMaxY);
    MaxYLabel = new QLabel(QStringLiteral("Ma&ximum:"), this);
    MaxYLabel->setObjectName(QStringLiteral("MaxYLabel"));
    MaxYLabel->setBuddy(MaxY);
    NumGridLines = new QSpinBox(this);
    NumGridLines->setObjectName(QStringLiteral("NumGridLines"));
    NumGridLines->setRange(1, 20);
    NumGridLines->setValue(kDefaultGridLines);
    NumGridLinesLabel = new QLabel(QStringLiteral("Number of gri&d lines"), this);
    NumGridLinesLabel->setObjectName(QStringLiteral("NumGridLinesLabel"));
    NumGridLinesLabel->setBuddy(NumGridLines);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The check box spans both columns, with the labels in column 0 and the editors in column 1.
    layout->addWidget(ManScale, 0, 0, 1, 2);
    layout->addWidget(MaxYLabel, 1, 0);
    layout->addWidget(MaxY, 1, 1);
    layout->addWidget(NumGridLinesLabel, 2, 0);
    layout->addWidget(NumGridLines, 2, 1);
    connect(ManScale, &QCheckBox::toggled, this, &TManualScaleBox::ManScaleClick);
    ManScaleClick();
}

void TManualScaleBox::ManScaleClick()
{
    const bool on = ManScale->isChecked();
    for (QWidget* w :
         {static_cast<QWidget*>(MaxY), static_cast<QWidget*>(MaxYLabel),
          static_cast<QWidget*>(NumGridLines), static_cast<QWidget*>(NumGridLinesLabel)})
        w->setEnabled(on);
}

void TManualScaleBox::Load(const char* section)
{
    ManScale->setChecked(ReadGraphBool(section, "ManScale", false));
    MaxY->setValue(ReadGraphReal(section, "MaxY", kDefaultMaxY));
    NumGridLines->setValue(ReadGraphInt(section, "GridLines", kDefaultGridLines));
    ManScaleClick();
}

void TManualScaleBox::Save(const char* section) const
{
    WriteGraphBool(section, "ManScale", ManScale->isChecked());
    WriteGraphReal(section, "MaxY", MaxY->value());
    WriteGraphInt(section, "GridLines", NumGridLines->value());
}

void TManualScaleBox::FillFromChart(const TPylHistChart& chart)
{
    ManScale->setChecked(!chart.YAutoScale());
    // An area rose with a YMax of 10 shows a maximum of 100 here.
    const double top = chart.CircHistOpt() == choArea ? chart.YMax() * chart.YMax() : chart.YMax();
    MaxY->setValue(top);
    // YLabelCount counts the labels including the one at zero, so 7 labels give 6 grid lines;
    // ApplyTo adds the one back.
    NumGridLines->setValue(chart.YLabelCount() - 1);
    ManScaleClick();
}

void TManualScaleBox::ApplyTo(TPylHistChart& chart, bool withUserMax) const
{
    // YMin is set to 0 whichever branch follows.
    chart.SetYMin(0);
    if (ManScale->isChecked()) {
        chart.SetYAutoScale(false);
        chart.SetYMax(MaxY->value());
        if (withUserMax)
            chart.SetUserMaxY(MaxY->value());
        chart.SetYLabelCount(NumGridLines->value() + 1);
    } else {
        chart.SetYAutoScale(true);
        // With auto-scaling on, YMax is reset to 0, so an earlier manual maximum is not left on
        // the chart.
        chart.SetYMax(0);
    }
}
