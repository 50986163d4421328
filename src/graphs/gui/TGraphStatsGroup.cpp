/*
 * Builds the "Statistics" group box and keeps its buttons consistent: three exclusive kind
 * buttons, an interval box and two exclusive level buttons, whose enabled state ConfIntClick
 * recomputes whenever a kind button or the box toggles. StatsMode folds the checked buttons into
 * the chart's integer mode and SetStatsMode checks them from one; Load and Save keep the same
 * buttons under six boolean keys of a settings section.
 */
#include "graphs/gui/TGraphStatsGroup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "graphs/gui/GraphDialogSettings.h"

TGraphStatsGroup::TGraphStatsGroup(QWidget* parent)
    : QGroupBox(QStringLiteral("Statistics"), parent)
{
    setObjectName(QStringLiteral("StatsGroup"));
    // Sets the object name and hands back the same pointer with its own type, so the typed fields
    // can be assigned directly.
    auto make = [this](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    NoStats = make(new QRadioButton(QStringLiteral("&None"), this), "NoStats");
    RVect = make(new QRadioButton(QStringLiteral("&r vector"), this), "RVect");
    Mean = make(new QRadioButton(QStringLiteral("&Mean"), this), "Mean");
    ConfInt = make(new QCheckBox(QStringLiteral("&Confidence intervals"), this), "ConfInt");
    Conf95 = make(new QRadioButton(QStringLiteral("9&5%"), this), "Conf95");
    Conf99 = make(new QRadioButton(QStringLiteral("9&9%"), this), "Conf99");

    // Two separate exclusive groups, so one kind and one level stay checked at the same time.
    FKind = new QButtonGroup(this);
    FKind->addButton(NoStats);
    FKind->addButton(RVect);
    FKind->addButton(Mean);
    FLevel = new QButtonGroup(this);
    FLevel->addButton(Conf95);
    FLevel->addButton(Conf99);
    // The defaults are the mean with the 95% interval, StatsMode 2.
    Mean->setChecked(true);
    ConfInt->setChecked(true);
    Conf95->setChecked(true);

    auto* levels = new QVBoxLayout;
    // The 20-pixel left margin indents the level buttons under the interval box.
    levels->setContentsMargins(20, 0, 0, 0);
    levels->addWidget(Conf95);
    levels->addWidget(Conf99);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NoStats);
    layout->addWidget(RVect);
    layout->addWidget(Mean);
    layout->addWidget(ConfInt);
    layout->addLayout(levels);

    // A radio button emits toggled both when it is checked and when it is unchecked, so any change
    // of kind reaches ConfIntClick.
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(NoStats), static_cast<QAbstractButton*>(RVect),
          static_cast<QAbstractButton*>(Mean), static_cast<QAbstractButton*>(ConfInt)})
        connect(b, &QAbstractButton::toggled, this, &TGraphStatsGroup::ConfIntClick);
    // The first call sets the enabled states for the defaults.
    ConfIntClick();
}

void TGraphStatsGroup::ConfIntClick()
{
    const bool mean = Mean->isChecked();
    ConfInt->setEnabled(mean);
    const bool levels = mean && ConfInt->isChecked();
    Conf95->setEnabled(levels);
    Conf99->setEnabled(levels);
}

int TGraphStatsGroup::StatsMode() const
{
    // The r vector wins over the other buttons; otherwise, for example, Mean with the box and 99%
    // gives 3, and Mean without the box gives 1.
    if (RVect->isChecked())
        return 4;
    if (!Mean->isChecked())
        return 0;
    if (ConfInt->isChecked() && Conf95->isChecked())
        return 2;
    if (ConfInt->isChecked() && Conf99->isChecked())
        return 3;
    // The box on with neither level checked gives 0.
    return ConfInt->isChecked() ? 0 : 1;
}

void TGraphStatsGroup::loadLevels(const char* section)
{
    const bool ci95 = ReadGraphBool(section, "CI95", true);
    const bool ci99 = ReadGraphBool(section, "CI99", false);
    // 99% is chosen only when CI99 is set and CI95 is not; with both keys false the levels stay as
    // they are.
    if (ci99 && !ci95)
        Conf99->setChecked(true);
    else if (ci95)
        Conf95->setChecked(true);
}

void TGraphStatsGroup::SetStatsMode(int mode, const char* section)
{
    switch (mode) {
        case 4:
            RVect->setChecked(true);
            break;
        case 1:
        case 2:
        case 3:
            Mean->setChecked(true);
            // Mode 1 clears the interval box but still takes the levels from the section, so
            // re-ticking the box shows the saved level.
            ConfInt->setChecked(mode != 1);
            if (mode == 2)
                Conf95->setChecked(true);
            else if (mode == 3)
                Conf99->setChecked(true);
            else
                loadLevels(section);
            break;
        // Any other value, 0 included, checks None.
        default:
            NoStats->setChecked(true);
            break;
    }
    // Enabled states are recomputed for the buttons just checked.
    ConfIntClick();
}

void TGraphStatsGroup::Load(const char* section)
{
    // RVect is read first, then NoStats, then Mean; if all three read false the kind keeps its
    // current check.
    if (ReadGraphBool(section, "RVect", false))
        RVect->setChecked(true);
    else if (ReadGraphBool(section, "NoStats", false))
        NoStats->setChecked(true);
    else if (ReadGraphBool(section, "Mean", true))
        Mean->setChecked(true);
    ConfInt->setChecked(ReadGraphBool(section, "ConfInt", true));
    loadLevels(section);
    ConfIntClick();
}

void TGraphStatsGroup::Save(const char* section) const
{
    // All six keys are written, the unchecked ones as false, so Load reads back exactly this
    // state.
    WriteGraphBool(section, "Mean", Mean->isChecked());
    WriteGraphBool(section, "RVect", RVect->isChecked());
    WriteGraphBool(section, "NoStats", NoStats->isChecked());
    WriteGraphBool(section, "ConfInt", ConfInt->isChecked());
    WriteGraphBool(section, "CI95", Conf95->isChecked());
    WriteGraphBool(section, "CI99", Conf99->isChecked());
}
