#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QRadioButton;
class TAzi2Dat;

// "Change data layout": converts between samples in separate columns and one
// data column with a subgrouping variable. Consol is enabled when every
// variable has one type (consolidating is possible), Unconsol when a
// Subgroup variable exists (separating is possible); Explain says which
// applies and why.
class TChangeLayoutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 65015;

    explicit TChangeLayoutDlg(const TAzi2Dat& data, QWidget* parent = nullptr);

    // True for Consolidate, false for Separate.
    bool Consolidate() const;
    static bool CanConsolidate(const TAzi2Dat& data);
    static bool CanSeparate(const TAzi2Dat& data);
    // The explanation shown for a data set.
    static QString Explanation(const TAzi2Dat& data);

    QLabel* Explain = nullptr;
    QRadioButton* Consol = nullptr;
    QRadioButton* Unconsol = nullptr;
    QDialogButtonBox* Buttons = nullptr;
};
