#pragma once

#include <QPointer>

#include "worksheets/gui/TAziSpreadForm.h"
#include "worksheets/gui/TFreqRow.h"

class QEventLoop;
class QPushButton;

// "Frequency Editor": one variable shown as a table of its distinct values
// ("Value", in the variable's cell type) and how often each occurs
// ("Frequency"). Loading sorts a copy of the variable without its missing
// values and counts runs of equal values. On OK the rows that have both a
// value and a frequency become the result. Runs modally (Execute).
class TFreqModeEdit : public TAziSpreadForm {
    Q_OBJECT
public:
    static constexpr int HelpContext = 65016;
    // Rows the grid grows by.
    static constexpr int RowStep = 100;

    explicit TFreqModeEdit(const TAziVariable& variable, QWidget* parent = nullptr);
    ~TFreqModeEdit() override;

    // Fills the grid from a variable; an unknown type raises
    // EAziUnknownVariableType "Unknown var type in TFreqModeEdit.SetData".
    void SetData(const TAziVariable& variable);
    // The distinct values of a variable (missing ones left out) with their
    // counts, ascending.
    static TFreqRows CountValues(const TAziVariable& variable);
    // The rows of the grid that have both a value and a frequency.
    TFreqRows ReadRows() const;
    TFreqRows Result() const { return FResult; }

    // Shows the editor modally; true on OK.
    bool Execute();
    // OK (keeps the result) or Cancel, ending Execute.
    void Finish(bool ok);

    TPylSpreadDLL* SS = nullptr;
    QPushButton* CopyBtn = nullptr;
    QPushButton* PasteBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    TPylSpreadDLL* Grid() const override { return SS; }
    double DefaultColWidth() const override;
    double FirstColWidth() const override;
    void SetColWidths(double w) override;
    void SetFirstColWidth(double w) override;
    double OptimalColWidth() const override;
    bool GetModified() const override { return false; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SizeColumns();
    QString CellText(int col, int row) const;

    TFreqRows FResult;
    bool FAccepted = false;
    QPointer<QEventLoop> FLoop;
};
