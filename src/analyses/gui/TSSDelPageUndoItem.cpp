/*
 * Keeps a deleted results sheet restorable by writing its record to a temporary file when the item
 * is built, while the sheet still exists. Do and Redo then remove the sheet at the stored index,
 * and Undo re-adds a sheet of the saved type and name there and reads the record into it. The
 * window is reached by casting the base item's form, so without a window each of Do, Undo and Redo
 * does nothing.
 */
#include "analyses/gui/TSSDelPageUndoItem.h"

#include <QDataStream>
#include <QDir>
#include <QTemporaryFile>

#include "analyses/gui/TResultsWin.h"
#include "analyses/gui/TSheetInfo.h"
#include "model/ModelErrors.h"

TSSDelPageUndoItem::TSSDelPageUndoItem(TResultsWin* window, int index)
    : TSSBaseUndoItem(window, index),
      FFile(std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/~PylXXXXXX")))
{
    // Type and name are kept apart from the file because Undo needs them to create the empty sheet
    // before the record can be read into it.
    if (const TSheetInfo* info = window->SheetInfo(index)) {
        FAnalysisType = info->AnalysisType();
        FName = info->Name();
    }
    // Both failures throw, so the item is never built without a complete record.
    if (!FFile->open())
        throw EAziError(
            QStringLiteral("Cannot create a temporary file for the deleted results sheet"));
    QDataStream out(FFile.get());
    window->WriteSheetRecord(out, index);
    if (out.status() != QDataStream::Ok || !FFile->flush())
        throw EAziError(
            QStringLiteral("Cannot write the deleted results sheet to a temporary file"));
    // Closed here and reopened by Undo; the QTemporaryFile object keeps the file until the item is
    // freed.
    FFile->close();
}

TSSDelPageUndoItem::~TSSDelPageUndoItem() = default;

QString TSSDelPageUndoItem::UndoHint() const
{
    return QStringLiteral("Undo deleting page in results window");
}

QString TSSDelPageUndoItem::RedoHint() const
{
    return QStringLiteral("Redo deleting page in results window");
}

QString TSSDelPageUndoItem::UndoCaption() const
{
    return QStringLiteral("&Undo deleting page");
}

QString TSSDelPageUndoItem::RedoCaption() const
{
    return QStringLiteral("&Redo deleting page");
}

QString TSSDelPageUndoItem::TempFileName() const
{
    return FFile->fileName();
}

TResultsWin* TSSDelPageUndoItem::Window() const
{
    return qobject_cast<TResultsWin*>(Form());
}

void TSSDelPageUndoItem::DeleteSheet()
{
    if (TResultsWin* window = Window())
        window->RemoveSheet(SheetIndex());
}

void TSSDelPageUndoItem::Do()
{
    DeleteSheet();
}

void TSSDelPageUndoItem::Undo()
{
    TResultsWin* window = Window();
    if (!window)
        return;
    if (!FFile->open())
        throw EAziError(QStringLiteral("Cannot read the deleted results sheet back"));
    QDataStream in(FFile.get());
    const int index = window->AddSheet(FAnalysisType, SheetIndex(), FName);
    // If reading fails, the half-built sheet is removed before the error is passed on, so the
    // window is not left with an empty tab.
    try {
        window->ReadSheetRecord(in, index);
    } catch (...) {
        FFile->close();
        window->RemoveSheet(index);
        throw;
    }
    FFile->close();
    if (TSheetInfo* info = window->SheetInfo(index))
        info->SetName(FName);
    TSSBaseUndoItem::Undo();
}

void TSSDelPageUndoItem::Redo()
{
    TSSBaseUndoItem::Redo();
    DeleteSheet();
}
