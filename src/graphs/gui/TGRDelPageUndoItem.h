#pragma once

#include <QString>
#include <memory>

#include "graphs/gui/TGRBaseUndoItem.h"

class QTemporaryFile;

// Deleting a graph page: the page record (class name and chart with data) is kept in a
// temporary file ("~Pyl" in the temporary folder) from the item's creation until the item is
// freed. Do and Redo delete the page; Undo reads the chart back and puts it at the recorded
// position under the recorded caption.
class TGRDelPageUndoItem : public TGRBaseUndoItem {
public:
    // Raises EAziError when the temporary file cannot be made or written.
    TGRDelPageUndoItem(TGraphicsWin* window, int pageIndex);
    ~TGRDelPageUndoItem() override;

    QString UndoHint() const override;
    QString RedoHint() const override;
    QString UndoCaption() const override;
    QString RedoCaption() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;

    QString TempFileName() const;
    QString PageCaption() const { return FPageCaption; }

private:
    void DeleteThePage();

    std::unique_ptr<QTemporaryFile> FTempFile;
    QString FPageCaption;
};
