#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class TPylSpreadDLL;

// Makes the editor that fits each cell type of a TPylSpreadDLL (the panes
// paint the cells themselves). Committed text goes to the grid,
// which checks it against the cell type.
class TPylSpreadDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TPylSpreadDelegate(TPylSpreadDLL* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // The open editor (none when the grid is not in edit mode).
    QWidget* Editor() const { return FEditor; }
    // Commits the open editor's text and closes it.
    void CommitAndClose();
    // Closes the open editor without committing.
    void Cancel();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    static QString EditorText(QWidget* editor);
    TPylSpreadDLL* FGrid;
    mutable QPointer<QWidget> FEditor;
    mutable QPersistentModelIndex FEditIndex;
};
