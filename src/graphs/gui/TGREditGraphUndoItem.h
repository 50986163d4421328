#pragma once

#include <QString>
#include <memory>

#include "graphs/gui/TGRBaseUndoItem.h"

class QTemporaryFile;

// Changing a graph's settings: the chart's record with data (without its class name) before
// the change goes to one temporary file at creation, the record after it to another in Do.
// Undo and Redo read the before or after record back into the same chart, restore the page
// caption of that moment and recompute what the chart derives from its data.
class TGREditGraphUndoItem : public TGRBaseUndoItem {
public:
    // Raises EAziError when a temporary file cannot be made or written.
    TGREditGraphUndoItem(TGraphicsWin* window, int pageIndex);
    ~TGREditGraphUndoItem() override;

    QString UndoHint() const override;
    QString RedoHint() const override;
    QString UndoCaption() const override;
    QString RedoCaption() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;

    QString BeforeFile() const;
    QString AfterFile() const;
    QString BeforeCaption() const { return FBeforeCaption; }
    QString AfterCaption() const { return FAfterCaption; }

private:
    void WriteChart(QTemporaryFile& file);
    void Restore(QTemporaryFile& file, const QString& caption);

    std::unique_ptr<QTemporaryFile> FBeforeFile;
    std::unique_ptr<QTemporaryFile> FAfterFile;
    QString FBeforeCaption;
    QString FAfterCaption;
};
