#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QRadioButton;
class TAzi2Dat;

// "Select Subgrouping Variable": subgroup by one variable (with a summary of
// a date variable by day of week, month, week or day of year) or not at all.
// GroupVar lists every variable by name (an unnamed one by its type name and
// number) and starts at the current subgrouping variable, else at the first
// variable that is not circular. SummType is enabled only for a date
// variable; it starts at the current subgrouping's summary, else at
// "SummaryType" (section "DateSummarize"), which OK writes back.
class TSetGroup : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 65008;

    explicit TSetGroup(const TAzi2Dat& data, QWidget* parent = nullptr);

    // Whether Grouping is checked.
    bool UseGrouping() const;
    // The chosen variable (1-based index), 0 when none.
    int ChosenVariable() const;
    // 0 none, 1 day of week, 2 month, 3 week of year, 4 day of year.
    int Summary() const;

    // The list entry of a variable: its name, or its type name and number.
    static QString VariableCaption(const TAzi2Dat& data, int index);

    QRadioButton* Grouping = nullptr;
    QRadioButton* NoGrouping = nullptr;
    QComboBox* GroupVar = nullptr;
    QGroupBox* SummBox = nullptr;
    QButtonGroup* SummType = nullptr;

public slots:
    void accept() override;

private:
    void updateSummary();

    const TAzi2Dat& data_;
};
