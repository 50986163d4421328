#pragma once

#include <QString>
#include <memory>

#include "worksheets/gui/TSSBaseUndoItem.h"

class QTemporaryFile;
class TResultsWin;

// Deleting a results sheet: the sheet's record (caption and grid) is kept in a temporary file
// ("~Pyl" in the temporary folder) from the item's creation until the item is freed. Do and Redo
// delete the sheet; Undo adds a sheet of the recorded type at the recorded position and reads
// the record back.
class TSSDelPageUndoItem : public TSSBaseUndoItem {
public:
    // The sheet at index of the window.
    TSSDelPageUndoItem(TResultsWin* window, int index);
    ~TSSDelPageUndoItem() override;

    QString UndoHint() const override;
    QString RedoHint() const override;
    QString UndoCaption() const override;
    QString RedoCaption() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;

    int AnalysisType() const { return FAnalysisType; }
    QString TempFileName() const;

private:
    TResultsWin* Window() const;
    void DeleteSheet();

    int FAnalysisType = 0;
    QString FName;
    std::unique_ptr<QTemporaryFile> FFile;
};
