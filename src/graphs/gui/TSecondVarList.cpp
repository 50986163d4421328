/*
 * Keeps the dialog's first variable list and the second list at one check each, and keeps the two
 * checks on different variables. The constructor fills the second list with the circular and
 * linear variables, storing each 1-based index under Qt::UserRole. It picks the starting rows and
 * only then connects both lists' itemChanged, so nothing done during setup is handled. checkOnly
 * sets FBusy while it changes check states, so itemChanged ignores the signals it causes itself.
 * itemChanged and SetGroupVariable call moveOn to resolve a clash.
 */
#include "graphs/gui/TSecondVarList.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "analyses/SampleForming.h"
#include "model/TAzi2Dat.h"

TSecondVarList::TSecondVarList(TAzi2Dat& data, QListWidget* firstList, QWidget* parent)
    : QGroupBox(QStringLiteral("&Second Variable"), parent), FData(data), FFirst(firstList)
{
    setObjectName(QStringLiteral("Var2Group"));
    Var2 = new QListWidget(this);
    Var2->setObjectName(QStringLiteral("Var2"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Var2);

    for (int i = 1; i <= data.GetVarCount(); ++i) {
        const TAziVariable* v = data.GetVariable(i);
        if (!v->IsCircular() && v->VarType() != vtLinear)
            continue;
        auto* item = new QListWidgetItem(VariableLabel(data, i), Var2);
        item->setData(Qt::UserRole, i);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    // If the remembered variable is not in the list, rowOf gives -1 and row 0 is used. An empty
    // list stays at -1, and checkOnly(-1) unchecks everything.
    int first = rowOf(FFirst, data.IndexOf(data.PairVariable1()));
    if (first < 0 && FFirst->count() > 0)
        first = 0;
    checkOnly(FFirst, first);
    int second = rowOf(Var2, data.IndexOf(data.PairVariable2()));
    if (second < 0 && Var2->count() > 0)
        second = Var2->count() > 1 && variableOf(Var2, 0) == FirstVariable() ? 1 : 0;
    checkOnly(Var2, second);
    // This also covers a remembered second variable that equals the first.
    if (second >= 0 && variableOf(Var2, second) == FirstVariable())
        moveOn(Var2, second);

    connect(FFirst, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { itemChanged(FFirst, item); });
    connect(Var2, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { itemChanged(Var2, item); });
}

int TSecondVarList::checkedRow(const QListWidget* list)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked)
            return row;
    return -1;
}

int TSecondVarList::variableOf(const QListWidget* list, int row)
{
    // Row -1 yields 0, the "none" value.
    const QListWidgetItem* item = row >= 0 ? list->item(row) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

int TSecondVarList::rowOf(const QListWidget* list, int variable)
{
    // Variable 0 returns -1 without scanning.
    for (int row = 0; variable > 0 && row < list->count(); ++row)
        if (variableOf(list, row) == variable)
            return row;
    return -1;
}

int TSecondVarList::FirstVariable() const
{
    return variableOf(FFirst, checkedRow(FFirst));
}

int TSecondVarList::SecondVariable() const
{
    return variableOf(Var2, checkedRow(Var2));
}

void TSecondVarList::checkOnly(QListWidget* list, int row)
{
    // The previous FBusy value is restored rather than set to false, which stays correct if calls
    // nest.
    const bool busy = FBusy;
    FBusy = true;
    for (int r = 0; r < list->count(); ++r)
        list->item(r)->setCheckState(r == row ? Qt::Checked : Qt::Unchecked);
    FBusy = busy;
}

void TSecondVarList::moveOn(QListWidget* list, int row)
{
    const int n = list->count();
    // With n = 4 and row 2, rows 3, 0 and 1 are tried in that order; the starting row itself is
    // never tried.
    for (int k = 1; k < n; ++k) {
        const int next = (row + k) % n;
        const QListWidgetItem* item = list->item(next);
        // Disabled lines are skipped, as is the variable checked in the other list.
        if ((item->flags() & Qt::ItemIsEnabled) &&
            (list != Var2 || variableOf(Var2, next) != FirstVariable()) &&
            (list != FFirst || variableOf(FFirst, next) != SecondVariable())) {
            checkOnly(list, next);
            return;
        }
    }
    // If no line fits, the list ends up with no check.
    checkOnly(list, -1);
}

void TSecondVarList::itemChanged(QListWidget* list, QListWidgetItem* item)
{
    // Unchecking does nothing; only a new check acts, and the signals raised from inside checkOnly
    // are ignored.
    if (FBusy || item->checkState() != Qt::Checked)
        return;
    const int row = list->row(item);
    // Clearing the old check in the same list is what makes it a single choice.
    checkOnly(list, row);
    QListWidget* other = list == FFirst ? Var2 : FFirst;
    const int otherRow = checkedRow(other);
    // The other list moves only when it holds the same variable.
    if (otherRow >= 0 && variableOf(other, otherRow) == variableOf(list, row))
        moveOn(other, otherRow);
}

void TSecondVarList::SetGroupVariable(int index)
{
    for (int row = 0; row < Var2->count(); ++row) {
        QListWidgetItem* item = Var2->item(row);
        // An index of 0 marks no line, so every line is enabled.
        const bool group = index > 0 && variableOf(Var2, row) == index;
        // The disabled line keeps its checkable and selectable flags and loses only ItemIsEnabled.
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        if (!group)
            flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
        // moveOn skips disabled lines, so the check cannot land back on the group line.
        if (group && item->checkState() == Qt::Checked)
            moveOn(Var2, row);
    }
}

void TSecondVarList::Remember() const
{
    FData.SetPairVariable1(FData.GetVariable(FirstVariable()));
    FData.SetPairVariable2(FData.GetVariable(SecondVariable()));
}
