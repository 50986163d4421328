#include "worksheets/gui/TSSFontChangeUndoItem.h"

#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/gui/TSpreadForm.h"

TSSFontChangeUndoItem::TSSFontChangeUndoItem(TSpreadForm* form, int sheetIndex,
                                             const QFont& newFont)
    : TSSBaseUndoItem(form, sheetIndex), FNewFont(newFont)
{
}

QString TSSFontChangeUndoItem::UndoHint() const
{
    return QStringLiteral("Undo change font");
}

QString TSSFontChangeUndoItem::RedoHint() const
{
    return QStringLiteral("Redo change font");
}

QString TSSFontChangeUndoItem::UndoCaption() const
{
    return QStringLiteral("&Undo font");
}

QString TSSFontChangeUndoItem::RedoCaption() const
{
    return QStringLiteral("&Redo font");
}

void TSSFontChangeUndoItem::Apply(const QFont& font)
{
    if (!Form())
        return;
    Form()->ApplyFont(SheetGrid(), font);
    Form()->SaveFontSetting(font);
}

void TSSFontChangeUndoItem::Do()
{
    if (TPylSpreadDLL* grid = SheetGrid())
        FOldFont = grid->GridFont();
    else if (Form())
        FOldFont = Form()->CellFont();
    Apply(FNewFont);
}

void TSSFontChangeUndoItem::Undo()
{
    TSSBaseUndoItem::Undo();
    Apply(FOldFont);
}

void TSSFontChangeUndoItem::Redo()
{
    TSSBaseUndoItem::Redo();
    Do();
}
