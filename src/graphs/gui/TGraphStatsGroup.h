#pragma once

#include <QGroupBox>

class QButtonGroup;
class QCheckBox;
class QRadioButton;

// The group "Statistics" of the histogram and vector dialogs: what the graph overlays (none,
// the r vector, or the mean with or without a 95% or 99% confidence interval). The interval
// box is enabled only with the mean, the two levels only when both are checked.
//
// The overlay is the chart's StatsMode: 0 none, 1 mean, 2 mean with the 95% interval, 3 mean
// with the 99% interval, 4 r vector. The settings keys are "NoStats", "RVect", "Mean",
// "ConfInt", "CI95" and "CI99" of the dialog's section.
class TGraphStatsGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TGraphStatsGroup(QWidget* parent = nullptr);

    // The chart's StatsMode for the checked buttons.
    int StatsMode() const;
    // Checks the buttons for a chart's StatsMode; a mode without an interval level takes the
    // levels from the keys "CI95" and "CI99" of the section.
    void SetStatsMode(int mode, const char* section);
    void Load(const char* section);
    void Save(const char* section) const;

    QRadioButton* NoStats = nullptr;
    QRadioButton* RVect = nullptr;
    QRadioButton* Mean = nullptr;
    QCheckBox* ConfInt = nullptr;
    QRadioButton* Conf95 = nullptr;
    QRadioButton* Conf99 = nullptr;

public slots:
    void ConfIntClick();

private:
    void loadLevels(const char* section);

    QButtonGroup* FKind = nullptr;
    QButtonGroup* FLevel = nullptr;
};
