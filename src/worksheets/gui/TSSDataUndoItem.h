#pragma once

#include <QString>

#include "worksheets/gui/TSSBaseUndoItem.h"
#include "worksheets/gui/TSpreadForm.h"

class TAzi2Dat;
class TDataEditor;

// An undo item of the data editor. It records the column (variable index)
// and the case (grid row - 2) of its anchor cell, the number of header rows
// and the data set. Do and Redo mark the data set modified, Undo unmarks it;
// each ends by refreshing the editor and the status window.
//
// Subclasses implement Perform (the change), Reverse (its undoing) and, when
// repeating differs from the first time, Repeat.
class TSSDataUndoItem : public TSSBaseUndoItem {
public:
    TSSDataUndoItem(TDataEditor* editor, TAzi2Dat& data, int col, int row);

    QString UndoHint() const override { return QStringLiteral("Undo ") + FWhat; }
    QString RedoHint() const override { return QStringLiteral("Redo ") + FWhat; }
    QString UndoCaption() const override { return QStringLiteral("&Undo ") + FCaption; }
    QString RedoCaption() const override { return QStringLiteral("&Redo ") + FCaption; }
    void Do() override;
    void Undo() override;
    void Redo() override;

    int Column() const { return FColumn; }
    int CaseIndex() const { return FCaseIndex; }
    int HeaderRows() const { return FHeaderRows; }
    TAzi2Dat& Data() const { return FData; }
    TDataEditor* Editor() const;

protected:
    // what: the hint after "Undo "/"Redo "; caption: after "&Undo "/"&Redo ".
    void SetTexts(const QString& what, const QString& caption);
    virtual void Perform() = 0;
    virtual void Reverse() = 0;
    virtual void Repeat() { Perform(); }
    // Refreshes the editor's grid and the status window.
    void Finish();

private:
    TAzi2Dat& FData;
    int FColumn;
    int FCaseIndex;
    int FHeaderRows;
    QString FWhat, FCaption;
};
