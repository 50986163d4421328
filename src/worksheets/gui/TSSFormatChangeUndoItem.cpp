#include "worksheets/gui/TSSFormatChangeUndoItem.h"

#include "worksheets/gui/TSpreadForm.h"

TSSFormatChangeUndoItem::TSSFormatChangeUndoItem(TSpreadForm* form, int sheetIndex, int oldDecimals,
                                                 int newDecimals)
    : TSSBaseUndoItem(form, sheetIndex),
      FOldDecimals(static_cast<qint16>(oldDecimals)),
      FNewDecimals(static_cast<qint16>(newDecimals))
{
}

QString TSSFormatChangeUndoItem::UndoHint() const
{
    return QStringLiteral("Undo change decimal places");
}

QString TSSFormatChangeUndoItem::RedoHint() const
{
    return QStringLiteral("Redo change decimal places");
}

QString TSSFormatChangeUndoItem::UndoCaption() const
{
    return QStringLiteral("&Undo decimal places");
}

QString TSSFormatChangeUndoItem::RedoCaption() const
{
    return QStringLiteral("&Redo decimal places");
}

void TSSFormatChangeUndoItem::Apply(bool newValues)
{
    if (!Form())
        return;
    Form()->SetDecimals(newValues ? FNewDecimals : FOldDecimals);
    Form()->ApplyFormats();
}

void TSSFormatChangeUndoItem::Do()
{
    Apply(true);
}

void TSSFormatChangeUndoItem::Undo()
{
    TSSBaseUndoItem::Undo();
    Apply(false);
}

void TSSFormatChangeUndoItem::Redo()
{
    TSSBaseUndoItem::Redo();
    Apply(true);
}
