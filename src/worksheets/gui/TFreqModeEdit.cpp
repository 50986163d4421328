/*
 * Shows a variable's distinct values and their counts in a two-column grid and lets the user edit
 * them in a modal loop. SetData and CountValues share SortedCopy and Runs: the copy is packed and
 * sorted, and each run of equal values yields one value and its length. Execute runs a local event
 * loop held in FLoop. Finish, closeEvent and the destructor quit it, and only Finish(true) stores
 * ReadRows into FResult and sets FAccepted. Column 1 is resized to half the grid on every resize,
 * while column 2 is the width the base form adjusts.
 */
#include "worksheets/gui/TFreqModeEdit.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "model/AziText.h"
#include "model/ModelErrors.h"
#include "model/TAziVariable.h"
#include "worksheets/grid/TPylSpreadDLL.h"

TFreqModeEdit::TFreqModeEdit(const TAziVariable& variable, QWidget* parent)
    : TAziSpreadForm(QStringLiteral("TFreqModeEdit"), parent)
{
    setObjectName(QStringLiteral("TFreqModeEdit"));
    setWindowTitle(QStringLiteral("Frequency Editor"));
    setWindowFlag(Qt::Dialog);

    // The grid starts with 2 columns and RowStep rows; SetData grows it in RowStep steps.
    SS = new TPylSpreadDLL(this);
    SS->setObjectName(QStringLiteral("SS"));
    SS->SetMaxCols(2);
    SS->SetMaxRows(RowStep);
    InitGrid(SS);
    // Row 0 holds the headers (column first, then row), so data starts at row 1.
    SS->SetText(1, 0, QStringLiteral("Value"));
    SS->SetText(2, 0, QStringLiteral("Frequency"));

    CopyBtn = new QPushButton(QStringLiteral("&Copy"), this);
    PasteBtn = new QPushButton(QStringLiteral("&Paste"), this);
    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    connect(CopyBtn, &QPushButton::clicked, this, [this] { SS->ClipboardCopy(); });
    connect(PasteBtn, &QPushButton::clicked, this, [this] { SS->ClipboardPaste(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { Finish(true); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { Finish(false); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CopyBtn);
    buttons->addWidget(PasteBtn);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SS, 1);
    layout->addLayout(buttons);
    resize(320, 360);

    // SetData throws for an unknown type, so construction fails for such a variable.
    SetData(variable);
}

TFreqModeEdit::~TFreqModeEdit()
{
    // If the form is destroyed while shown, quitting lets a pending Execute return; the QPointer
    // is null once that loop is gone.
    if (FLoop)
        FLoop->quit();
}

namespace {

// A copy of the variable without its missing values, sorted ascending.
std::unique_ptr<TAziVariable> SortedCopy(const TAziVariable& variable)
{
    // At least one case is requested, even for an empty variable.
    std::unique_ptr<TAziVariable> copy =
        variable.Create(variable.Name(), std::max(variable.Count(), 1));
    copy->Assign(variable);
    copy->Pack();
    copy->SortValues();
    return copy;
}

// The runs of equal values of a sorted variable: first case and length.
std::vector<std::pair<int, int>> Runs(const TAziVariable& sorted)
{
    std::vector<std::pair<int, int>> runs;
    QVariant last;
    for (int i = 1; i <= sorted.Count(); ++i) {
        const QVariant value = sorted.GetAsVariant(i);
        // The empty check makes the first case always open a run, although last is still an
        // invalid QVariant then. Example: sorted values 2, 2, 5 give runs (1,2) and (3,1).
        if (!runs.empty() && value == last) {
            ++runs.back().second;
            continue;
        }
        runs.emplace_back(i, 1);
        last = value;
    }
    return runs;
}

}  // namespace

TFreqRows TFreqModeEdit::CountValues(const TAziVariable& variable)
{
    const std::unique_ptr<TAziVariable> copy = SortedCopy(variable);
    TFreqRows rows;
    for (const auto& [first, count] : Runs(*copy))
        rows.push_back({copy->GetText(first), count});
    return rows;
}

void TFreqModeEdit::SetData(const TAziVariable& variable)
{
    // The type is checked before the grid is touched, so a rejected variable leaves the grid as it
    // was.
    if (variable.VarType() < vtAngles || variable.VarType() > vtSubgroup)
        throw EAziUnknownVariableType(QStringLiteral("Unknown var type in TFreqModeEdit.SetData"));
    const std::unique_ptr<TAziVariable> copy = SortedCopy(variable);
    const auto runs = Runs(*copy);
    const int rows = static_cast<int>(runs.size());
    if (rows > SS->MaxRows())
        SS->SetMaxRows((rows / RowStep + 1) * RowStep);
    // Both columns are cleared over every row so rows left from a previous load vanish.
    SS->ClearRange(1, 1, 2, SS->MaxRows(), true);
    const TSpreadCellType valueType = CellTypeOf(variable.VarType(), &variable);
    const TSpreadCellType freqType = TSpreadCellType::NumberType(0, 0, 2e9, true);
    SS->SetCellTypeRange(1, 1, 1, SS->MaxRows(), valueType);
    SS->SetCellTypeRange(2, 1, 2, SS->MaxRows(), freqType);
    for (int r = 1; r <= rows; ++r) {
        // The index is r - 1 because grid rows are 1-based and runs are 0-based.
        FillCell(SS, 1, r, *copy, runs[r - 1].first);
        SS->SetValue(2, r, QString::number(runs[r - 1].second));
    }
    SizeColumns();
}

QString TFreqModeEdit::CellText(int col, int row) const
{
    // Number cells are parsed in the C locale and reformatted with FormatG. An unparsable value
    // gives an empty text, which ReadRows skips.
    if (SS->CellType(col, row).Kind == TCellKind::Number) {
        bool ok = false;
        const double x = QLocale::c().toDouble(SS->GetValue(col, row), &ok);
        return ok ? FormatG(x) : QString();
    }
    return SS->GetText(col, row);
}

TFreqRows TFreqModeEdit::ReadRows() const
{
    TFreqRows rows;
    for (int r = 1; r <= SS->MaxRows(); ++r) {
        const QString value = CellText(1, r);
        bool ok = false;
        const double n = QLocale::c().toDouble(SS->GetValue(2, r), &ok);
        // Rows without value text or without a numeric frequency are skipped, so blank trailing
        // rows add nothing.
        if (value.trimmed().isEmpty() || !ok)
            continue;
        // The frequency is rounded to the nearest integer and negatives are clamped to 0, e.g. 2.6
        // becomes 3 and -1 becomes 0.
        rows.push_back({value, std::max(0, static_cast<int>(std::lround(n)))});
    }
    return rows;
}

bool TFreqModeEdit::Execute()
{
    // The reset makes a Cancel or close after an earlier OK return false.
    FAccepted = false;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    FLoop = &loop;
    // Blocks here until Finish, closeEvent or the destructor quits the loop.
    loop.exec();
    hide();
    return FAccepted;
}

void TFreqModeEdit::Finish(bool ok)
{
    SS->SetEditMode(false);
    FAccepted = ok;
    // FResult changes only on OK; Cancel keeps whatever result was stored before.
    if (ok)
        FResult = ReadRows();
    if (FLoop)
        FLoop->quit();
}

void TFreqModeEdit::closeEvent(QCloseEvent* event)
{
    // Closing is always allowed and ends Execute with FAccepted still false.
    event->accept();
    if (FLoop)
        FLoop->quit();
}

void TFreqModeEdit::resizeEvent(QResizeEvent* event)
{
    TAziSpreadForm::resizeEvent(event);
    SizeColumns();
}

void TFreqModeEdit::SizeColumns()
{
    // The value column takes half the grid's width.
    const double half = SS->PixelsToColWidth(std::max(SS->width() / 2, 40));
    SS->SetColWidth(1, half);
}

double TFreqModeEdit::DefaultColWidth() const
{
    return 9;
}

double TFreqModeEdit::FirstColWidth() const
{
    // FirstColWidth and SetFirstColWidth address column 1, while SetColWidths and OptimalColWidth
    // address column 2 only.
    return SS->ColWidth(1);
}

void TFreqModeEdit::SetColWidths(double w)
{
    SS->SetColWidth(2, w);
}

void TFreqModeEdit::SetFirstColWidth(double w)
{
    SS->SetColWidth(1, w);
}

double TFreqModeEdit::OptimalColWidth() const
{
    return SS->ColWidth(2);
}
