/*
 * Makes a graph edit undoable by keeping the chart's saved settings from before and after the edit
 * in two temporary files, together with the page captions. The constructor records the before
 * state, and Do must be called after the edit to record the after state. Undo and Redo load the
 * matching file into the same chart, recompute its data and restore the caption.
 */
#include "graphs/gui/TGREditGraphUndoItem.h"

#include <QDataStream>
#include <QDir>
#include <QTemporaryFile>

#include "PylChart/TPylBaseChart.h"
#include "graphs/ChartClasses.h"
#include "graphs/gui/TGraphicsWin.h"
#include "model/ModelErrors.h"

namespace {

std::unique_ptr<QTemporaryFile> MakeTempFile()
{
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/~PylXXXXXX"));
    if (!file->open())
        throw EAziError(QStringLiteral("Cannot create a temporary file for the graph's settings"));
    // The file is closed right after creation so that it exists under its name; WriteChart and
    // Restore reopen it each time.
    file->close();
    return file;
}

}  // namespace

TGREditGraphUndoItem::TGREditGraphUndoItem(TGraphicsWin* window, int pageIndex)
    : TGRBaseUndoItem(window, pageIndex), FBeforeFile(MakeTempFile()), FAfterFile(MakeTempFile())
{
    if (!Chart())
        throw EAziError(QStringLiteral("There is no graph on page %1").arg(pageIndex + 1));
    FBeforeCaption = window->PageCaption(pageIndex);
    // Only the before state is written here; the after file stays empty until Do runs.
    WriteChart(*FBeforeFile);
}

TGREditGraphUndoItem::~TGREditGraphUndoItem() = default;

QString TGREditGraphUndoItem::UndoHint() const
{
    return QStringLiteral("Undo changing graph settings");
}

QString TGREditGraphUndoItem::RedoHint() const
{
    return QStringLiteral("Redo changing graph settings");
}

QString TGREditGraphUndoItem::UndoCaption() const
{
    return QStringLiteral("&Undo edit graph");
}

QString TGREditGraphUndoItem::RedoCaption() const
{
    return QStringLiteral("&Redo edit graph");
}

QString TGREditGraphUndoItem::BeforeFile() const
{
    return FBeforeFile->fileName();
}

QString TGREditGraphUndoItem::AfterFile() const
{
    return FAfterFile->fileName();
}

void TGREditGraphUndoItem::WriteChart(QTemporaryFile& file)
{
    const TPylBaseChart* chart = Chart();
    if (!chart)
        return;
    if (!file.open())
        throw EAziError(QStringLiteral("Cannot write the graph's settings to a temporary file"));
    // Truncating first means a shorter save never leaves bytes of an earlier one at the end of the
    // file.
    file.resize(0);
    QDataStream out(&file);
    chart->SaveToStream(out, true);
    const bool ok = out.status() == QDataStream::Ok && file.flush();
    file.close();
    if (!ok)
        throw EAziError(QStringLiteral("Cannot write the graph's settings to a temporary file"));
}

void TGREditGraphUndoItem::Restore(QTemporaryFile& file, const QString& caption)
{
    TGraphicsWin* window = Window();
    TPylBaseChart* chart = Chart();
    if (!window || !chart)
        return;
    window->SetActivePage(PageIndex());
    window->SetPageCaption(PageIndex(), caption);
    if (!file.open())
        throw EAziError(QStringLiteral("Cannot read the graph's settings back"));
    // Drawing stays off while the chart loads and recomputes. It is turned back on in both the
    // normal path and the failing path, so the chart is never left unable to draw.
    chart->SetDrawingEnabled(false);
    try {
        QDataStream in(&file);
        chart->LoadFromStream(in, true);
        RecomputeChartData(*chart);
    } catch (...) {
        file.close();
        chart->SetDrawingEnabled(true);
        throw;
    }
    file.close();
    chart->SetDrawingEnabled(true);
}

void TGREditGraphUndoItem::Do()
{
    if (TGraphicsWin* window = Window())
        FAfterCaption = window->PageCaption(PageIndex());
    WriteChart(*FAfterFile);
}

void TGREditGraphUndoItem::Undo()
{
    Restore(*FBeforeFile, FBeforeCaption);
}

void TGREditGraphUndoItem::Redo()
{
    Restore(*FAfterFile, FAfterCaption);
}
