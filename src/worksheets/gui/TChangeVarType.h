#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class TAzi2Dat;

// "Change Variable Type": the variable (ChVar, preset to the active column),
// its new type (BasicVarType, the 12 type names, preset to its type), the
// grouping of angles, axial and time data (DataGrouped, GrpWidth: up to 180
// degrees, at least 10 while grouped, 0 when not) and whether a converted
// copy is made instead (CreateNew, remembered in "CreateNew").
class TChangeVarType : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 65014;
    // The width offered for a variable that is not grouped yet.
    static constexpr double DefaultWidth = 10;

    TChangeVarType(const TAzi2Dat& data, int activeVar, QWidget* parent = nullptr);

    int Variable() const;
    int NewType() const;
    // Whether the grouping choice applies (DataGrouped enabled).
    bool GroupingApplies() const;
    bool Grouped() const;
    double GroupWidth() const;
    bool CreateNewVariable() const;

    QComboBox* ChVar = nullptr;
    QComboBox* BasicVarType = nullptr;
    QCheckBox* DataGrouped = nullptr;
    QDoubleSpinBox* GrpWidth = nullptr;
    QCheckBox* CreateNew = nullptr;

public slots:
    void accept() override;

private:
    // Preset type and grouping from the chosen variable.
    void variableChosen();
    void updateGrouping();

    const TAzi2Dat& data_;
    double lastWidth_ = DefaultWidth;
};
