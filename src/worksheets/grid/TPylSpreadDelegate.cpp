/*
 * Gives the grid's cells their editors and sends edits back through the grid. createEditor picks a
 * combo box, a date editor or a line edit from the cell's type and records it in FEditor and
 * FEditIndex, which destroyEditor clears. CommitAndClose and Cancel act on that recorded editor.
 * Edits go to the grid's CommitEdit rather than straight into the model, and an event filter turns
 * Return, Enter, Tab and Escape into commit-and-move or cancel.
 */
#include "worksheets/grid/TPylSpreadDelegate.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "worksheets/grid/TPylDateEdit.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/grid/TPylSpreadModel.h"

TPylSpreadDelegate::TPylSpreadDelegate(TPylSpreadDLL* grid) : QStyledItemDelegate(grid), FGrid(grid)
{
}

QWidget* TPylSpreadDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const
{
    // Model row and column 0 are grid cell 1, since the grid keeps 0 for its headers, so every
    // lookup adds 1.
    const TSpreadCellType type = FGrid->Model()->TypeAt(index.column() + 1, index.row() + 1);
    QWidget* editor = nullptr;
    if (type.Kind == TCellKind::List) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);  // typing selects the matching item
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(type.Items);
        // A VisibleItems of 0 or less still shows one item; for example, 0 becomes 1.
        combo->setMaxVisibleItems(qMax(1, type.VisibleItems));
        editor = combo;
    } else if (type.Kind == TCellKind::Date) {
        const QLocale locale = FGrid->Model()->Locale();
        auto* date = new TPylDateEdit(
            type, locale, TPylCalendarPopup::TTexts::FromGrid(FGrid->CalendarTexts(), locale),
            parent);
        date->setFrame(false);
        editor = date;
    } else {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        if (type.Kind == TCellKind::Text)
            line->setMaxLength(type.MaxLength);
        editor = line;
    }
    editor->setFont(FGrid->Model()->FontAt(index.column() + 1, index.row() + 1));
    // Recorded so that the grid can commit or cancel the open edit from outside the view, through
    // CommitAndClose and Cancel.
    FEditor = editor;
    FEditIndex = index;
    return editor;
}

void TPylSpreadDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // findText gives -1 for a text that is not in the list, which clears the current item;
        // setEditText then still shows the cell's text.
        combo->setCurrentIndex(combo->findText(text));
        combo->setEditText(text);
        combo->lineEdit()->selectAll();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
        line->selectAll();  // typing replaces the content
    }
}

QString TPylSpreadDelegate::EditorText(QWidget* editor)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentText();
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line->text();
    return QString();
}

void TPylSpreadDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                      const QModelIndex& index) const
{
    // The editor's text goes to the grid, which decides whether and how the cell changes, instead
    // of into the model passed in.
    FGrid->CommitEdit(index.column() + 1, index.row() + 1, EditorText(editor));
}

void TPylSpreadDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

void TPylSpreadDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // Only the recorded editor clears the record, so destroying an older editor leaves the current
    // one tracked.
    if (editor == FEditor) {
        FEditor = nullptr;
        FEditIndex = QPersistentModelIndex();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TPylSpreadDelegate::CommitAndClose()
{
    // The local copy keeps the pointer for both signals even if closing the editor runs
    // destroyEditor and resets FEditor.
    if (QWidget* editor = FEditor) {
        emit commitData(editor);
        emit closeEditor(editor, NoHint);
    }
}

void TPylSpreadDelegate::Cancel()
{
    if (QWidget* editor = FEditor)
        emit closeEditor(editor, RevertModelCache);
}

bool TPylSpreadDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // The commit comes before the move so that the text lands in the edited cell, not
                // in the next active one.
                CommitAndClose();
                FGrid->MoveByEnterAction();
                return true;
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                // With ProcessTab off, the key goes on to the base filter.
                if (!FGrid->ProcessTab())
                    break;
                CommitAndClose();
                // Backtab and Shift+Tab both move backwards.
                FGrid->MoveByTab(key->key() == Qt::Key_Backtab ||
                                 (key->modifiers() & Qt::ShiftModifier));
                return true;
            case Qt::Key_Escape:
                Cancel();
                return true;
            default:
                break;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
