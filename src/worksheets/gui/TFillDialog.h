#pragma once

#include <QDialog>

#include "model/TFillDataParams.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TAzi2Dat;

// "Fill Variable With Data": the variable (FillVar), the kind of fill
// (identical, incrementing, random, von Mises random, date by day, weekday,
// month or year), the two values of the kind and the range of cases. OK is
// refused, with a message and the focus on the box, until the values suit
// the variable's type; empty boxes get the type's defaults first. The fill
// kind is remembered in "FillTypeIdent".."FillTypeDate" and "FillDate".
class TFillDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 65011;
    static constexpr int MaxRows = 2000000000;

    TFillDialog(const TAzi2Dat& data, int activeVar, QWidget* parent = nullptr);

    // Presets of the data editor.
    void SetStartRow(int row);
    void SetNumRows(int count);
    void SetStartValue(const QString& text);

    // The chosen kind of fill (a TFillKind).
    std::uint8_t Kind() const;
    int Variable() const;
    // Whether a kind of fill may be chosen for a variable type.
    static bool KindAllowed(int varType, std::uint8_t kind);
    // Fills empty boxes with their defaults and checks both values; on a
    // failure shows its message, focuses the box and returns false.
    bool Validate();
    // The parameters of the fill (valid once Validate passed).
    TFillDataParams Params() const;

    QComboBox* FillVar = nullptr;
    QRadioButton* FillIdent = nullptr;
    QRadioButton* FillIncr = nullptr;
    QRadioButton* FillRand = nullptr;
    QRadioButton* FillVMRand = nullptr;
    QRadioButton* FillDate = nullptr;
    QGroupBox* DateBox = nullptr;
    QButtonGroup* DateFill = nullptr;
    QLabel* StartLabel = nullptr;
    QLineEdit* StartVal = nullptr;
    QLabel* IncLabel = nullptr;
    QLineEdit* IncVal = nullptr;
    QSpinBox* StartRow = nullptr;
    QSpinBox* NumRows = nullptr;

public slots:
    void accept() override;

private:
    enum class TExpect {
        Any,
        Number,
        Integer,
        Time,
        Date,
        DayName,
        MonthName,
        Compass,
        Week,
        YearDay,
        Angle,
        Concentration
    };
    void variableChosen();
    void kindChosen();
    QRadioButton* KindButton(std::uint8_t kind) const;
    // What the first and second box must hold for the chosen kind and type.
    TExpect StartExpect() const;
    TExpect SecondExpect() const;
    // Empty-box defaults; false (after the message) when a box must not be empty.
    bool FillDefaults();
    bool CheckBox(QLineEdit* box, QLabel* label, TExpect expect);
    static QString BoxCaption(const QLabel* label);
    static QString ExpectText(TExpect expect);
    int VarType() const;

    const TAzi2Dat& data_;
};
