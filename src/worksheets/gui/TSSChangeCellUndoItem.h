#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "worksheets/gui/TSSDataUndoItem.h"

// A committed edit of one cell of the data editor. On the name row it renames
// the variable; on the type row it converts the variable to the type named by
// the text (keeping copies of the column before and after for undo and redo);
// on a data row it stores the text in the case, first appending empty cases
// when the case lies past the last one.
class TSSChangeCellUndoItem : public TSSDataUndoItem {
public:
    enum TRowKind { rkType, rkName, rkData };

    // text: the cell's new content as shown (a type name on the type row).
    TSSChangeCellUndoItem(TDataEditor* editor, TAzi2Dat& data, int col, int row,
                          const QString& text);
    ~TSSChangeCellUndoItem() override;

    TRowKind RowKind() const { return FKind; }
    // Cases appended by the edit (data rows).
    int AppendedCases() const { return FAppended; }

protected:
    void Perform() override;
    void Reverse() override;
    void Repeat() override;

private:
    void ReplaceColumn(const TAzi2Dat& copy);

    TRowKind FKind;
    QString FNewText;
    QString FOldName;
    int FNewType = 0;
    std::unique_ptr<TAzi2Dat> FOldColumn;
    std::unique_ptr<TAzi2Dat> FNewColumn;
    QVariant FOldValue;
    bool FOldMissing = true;
    int FAppended = 0;
};
