#pragma once

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;

// "Confirm Grouped Data": asked when the values of an angle, axial or time
// variable look grouped (only some values such as 45, 90, ... occur). The
// user confirms the grouping (Grouped) and its width in degrees (GrpWidth,
// 10 to 180, preset with the width the data suggest).
class TDataGroupedDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 65009;
    static constexpr double MinWidth = 10;
    static constexpr double MaxWidth = 180;

    TDataGroupedDlg(const QString& varName, double suggestedWidth, QWidget* parent = nullptr);

    bool IsGrouped() const;
    double Width() const;
    // The explanation with the variable's name.
    static QString Explanation(const QString& varName);

    QLabel* Message = nullptr;
    QLabel* TimeNote = nullptr;
    QCheckBox* Grouped = nullptr;
    QDoubleSpinBox* GrpWidth = nullptr;
};
