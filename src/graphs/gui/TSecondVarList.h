#pragma once

#include <QGroupBox>

class QListWidget;
class QListWidgetItem;
class TAzi2Dat;

// The pair of variable lists of the two-variable graph dialogs: the dialog's variable list
// becomes a single-choice list of the first variable, and this group "&Second Variable" lists
// every numeric variable (circular or linear, not a date or label) as a single-choice list of
// the second.
//
// The first list starts at the data set's remembered first graph variable (else its first
// line); the second at the remembered second variable, else at its first line, or its second
// when the first line is the first list's choice. The same variable cannot be chosen in both:
// choosing the other list's variable moves the other list's check to its next enabled line,
// cyclically. The subgrouping variable is disabled in the second list, its check moving on.
class TSecondVarList : public QGroupBox {
    Q_OBJECT
public:
    TSecondVarList(TAzi2Dat& data, QListWidget* firstList, QWidget* parent = nullptr);

    // The chosen variables (1-based data-set indexes; 0 when none).
    int FirstVariable() const;
    int SecondVariable() const;
    // Disables the subgrouping variable's line (0: none) and enables the others.
    void SetGroupVariable(int index);
    // Stores the two choices as the data set's remembered graph variables.
    void Remember() const;

    QListWidget* Var2 = nullptr;

private:
    void itemChanged(QListWidget* list, QListWidgetItem* item);
    static int checkedRow(const QListWidget* list);
    static int variableOf(const QListWidget* list, int row);
    static int rowOf(const QListWidget* list, int variable);
    // Checks one line of a list and unchecks the others (-1: none).
    void checkOnly(QListWidget* list, int row);
    // Moves a list's check from its row to the next enabled line, cyclically.
    void moveOn(QListWidget* list, int row);

    TAzi2Dat& FData;
    QListWidget* FFirst;
    bool FBusy = false;
};
