/*
 * Makes page deletion undoable by writing the page's chart record to a temporary file when the
 * item is created, before the page is deleted. Do and Redo delete the page through the window, and
 * Undo reads the record into a new chart and reinserts it at the saved index under the saved
 * caption.
 */
#include "graphs/gui/TGRDelPageUndoItem.h"

#include <QDataStream>
#include <QDir>
#include <QTemporaryFile>

#include "PylChart/TPylBaseChart.h"
#include "graphs/ChartClasses.h"
#include "graphs/gui/TGraphicsWin.h"
#include "model/ModelErrors.h"

TGRDelPageUndoItem::TGRDelPageUndoItem(TGraphicsWin* window, int pageIndex)
    : TGRBaseUndoItem(window, pageIndex),
      FTempFile(std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/~PylXXXXXX")))
{
    const TPylBaseChart* chart = Chart();
    // The message numbers pages from one, so index 0 reports page 1.
    if (!chart)
        throw EAziError(QStringLiteral("There is no graph on page %1").arg(pageIndex + 1));
    FPageCaption = window->PageCaption(pageIndex);
    if (!FTempFile->open())
        throw EAziError(QStringLiteral("Cannot create a temporary file for the deleted graph"));
    QDataStream out(FTempFile.get());
    WritePageRecord(out, *chart);
    if (out.status() != QDataStream::Ok || !FTempFile->flush())
        throw EAziError(QStringLiteral("Cannot write the deleted graph to a temporary file"));
    // The file is closed after writing so that Undo reopens it and reads from the start; the
    // QTemporaryFile object keeps the file until the item is destroyed.
    FTempFile->close();
}

TGRDelPageUndoItem::~TGRDelPageUndoItem() = default;

QString TGRDelPageUndoItem::UndoHint() const
{
    return QStringLiteral("Undo deleting page in graphs window");
}

QString TGRDelPageUndoItem::RedoHint() const
{
    return QStringLiteral("Redo deleting page in graphs window");
}

QString TGRDelPageUndoItem::UndoCaption() const
{
    return QStringLiteral("&Undo deleting page");
}

QString TGRDelPageUndoItem::RedoCaption() const
{
    return QStringLiteral("&Redo deleting page");
}

QString TGRDelPageUndoItem::TempFileName() const
{
    return FTempFile->fileName();
}

void TGRDelPageUndoItem::DeleteThePage()
{
    if (TGraphicsWin* window = Window())
        window->DeletePage(PageIndex());
}

void TGRDelPageUndoItem::Do()
{
    DeleteThePage();
}

void TGRDelPageUndoItem::Redo()
{
    DeleteThePage();
}

void TGRDelPageUndoItem::Undo()
{
    TGraphicsWin* window = Window();
    if (!window)
        return;
    if (!FTempFile->open())
        throw EAziError(QStringLiteral("Cannot read the deleted graph back"));
    std::unique_ptr<TPylBaseChart> chart;
    try {
        QDataStream in(FTempFile.get());
        chart = ReadPageRecord(in);
    } catch (...) {
        FTempFile->close();
        throw;
    }
    FTempFile->close();
    // The raw pointer is taken before the move empties the unique_ptr. Drawing is enabled only
    // when AddPage returns an index of 0 or more.
    TPylBaseChart* shown = chart.get();
    if (window->AddPage(std::move(chart), FPageCaption, PageIndex()) >= 0)
        shown->SetDrawingEnabled(true);
}
