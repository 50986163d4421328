#pragma once

#include <memory>

#include "worksheets/gui/TSSDataUndoItem.h"

class QTemporaryFile;

// An undo item that keeps whole snapshots of the data set in temporary files
// ("~Pyl" prefix): the state before is written when the item is created; the
// first Undo writes the state after to a second file and reads the first one
// back; Redo reads the second. Both files go with the item.
class TSSBaseDataManip : public TSSDataUndoItem {
public:
    TSSBaseDataManip(TDataEditor* editor, TAzi2Dat& data, int col, int row);
    ~TSSBaseDataManip() override;

    // The files, for tests (nullptr before they exist).
    QTemporaryFile* BeforeFile() const { return FBefore.get(); }
    QTemporaryFile* AfterFile() const { return FAfter.get(); }

protected:
    // Undo restores the first snapshot, Redo the second.
    void Reverse() override;
    void Repeat() override;

private:
    static std::unique_ptr<QTemporaryFile> WriteSnapshot(const TAzi2Dat& data);
    static void ReadSnapshot(QTemporaryFile& file, TAzi2Dat& data);

    std::unique_ptr<QTemporaryFile> FBefore;
    std::unique_ptr<QTemporaryFile> FAfter;
};
