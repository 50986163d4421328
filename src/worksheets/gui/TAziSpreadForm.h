#pragma once

#include "model/AziConstants.h"
#include "worksheets/gui/TSpreadForm.h"

class TAziVariable;

// A worksheet whose cells show variables: the cell types of the variable
// types and the choice to show seconds in times ("ShowSeconds").
class TAziSpreadForm : public TSpreadForm {
    Q_OBJECT
public:
    explicit TAziSpreadForm(const QString& className, QWidget* parent = nullptr);

    bool ShowSeconds() const { return FShowSeconds; }
    // Stores the flag and writes it to the settings.
    virtual void SetShowSeconds(bool on);

    // ---- Cell types of the variable types ------------------------------------------
    // The cell type of a variable type: angles and axial a number 0 to 360
    // with the window's decimals; time with seconds as chosen; date; day and
    // month names, compass names as drop-downs with a leading empty item;
    // week 1 to 53 and day of year 1 to 366 as integers; linear a number;
    // label a text of at most 255 characters; subgroup a drop-down of the
    // variable's labels (editable) when a variable is given.
    TSpreadCellType CellTypeOf(TAziVarType type, const TAziVariable* variable = nullptr) const;
    // The drop-down of the 12 variable type names.
    static TSpreadCellType VarTypeListType();
    void SetVarCellType(TPylSpreadDLL* grid, int col1, int row1, int col2, int row2,
                        const TAziVariable& variable);
    void SetVarTypeListType(TPylSpreadDLL* grid, int col1, int row1, int col2, int row2);
    // Fills one cell from case i of a variable: its cell type, then for
    // angles, axial and linear the formatted text, for the other types the
    // variable's cell value; a missing or absent case clears the cell.
    void FillCell(TPylSpreadDLL* grid, int col, int row, const TAziVariable& variable, int i);

    void ChangeFormat(int decimals, bool showSeconds);

    void SaveSettings() override;
    void LoadSettings() override;
    // The worksheet record, then the show-seconds flag as 1 byte.
    void SaveToStream(QDataStream& stream) override;
    void LoadFromStream(QDataStream& stream) override;

protected:
    void RunFormatDialog() override;

private:
    bool FShowSeconds = false;
};
