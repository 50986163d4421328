#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class TAzi2Dat;

// "Sort Data": a first key (cbSortVar1, preset to the active column) and an
// optional second key (cbSortVar2, "None" then the variables), each with
// its own "reverse order" tick for a descending sort.
class TSortDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 65013;

    TSortDialog(const TAzi2Dat& data, int activeVar, QWidget* parent = nullptr);

    // Variable indexes from 1; SecondKey is 0 for "None".
    int Key() const;
    int SecondKey() const;
    bool KeyAscending() const;
    bool SecondAscending() const;

    QComboBox* cbSortVar1 = nullptr;
    QCheckBox* Reverse1 = nullptr;
    QComboBox* cbSortVar2 = nullptr;
    QCheckBox* Reverse2 = nullptr;
};
