/*
 * Shows charts as tab pages of a bottom-tabbed notebook and handles what is done with them: making
 * pages (MakeGraph adds the page, lets the caller fill the chart, then enables drawing), editing
 * through a static editor hook and undo items, renaming, deleting, export, printing and copying of
 * the shown chart. The modified state combines FGraphsChanged with the undo stack and counts only
 * with at least one page. The desktop record is the form's own record, the page count, each
 * chart's record with its caption, and the shown page index, read back in the same order.
 */
#include "graphs/gui/TGraphicsWin.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDataStream>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "PylChart/TPylBaseChart.h"
#include "graphs/ChartClasses.h"
#include "graphs/gui/TChartPage.h"
#include "graphs/gui/TGRDelPageUndoItem.h"
#include "graphs/gui/TGREditGraphUndoItem.h"
#include "model/ModelErrors.h"
#include "model/StreamIO.h"
#include "shell/core/MessageServices.h"
#include "shell/core/SettingsLayout.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TStatusCtrls.h"
#include "shell/gui/HelpTopics.h"
#include "shell/gui/TAziWorkspace.h"
#include "shell/gui/TPylNewSaveDialog.h"
#include "worksheets/gui/PrinterSelection.h"

namespace {

// Shown by CloseQuery while an operation is busy.
const QString kBusyWarning = QStringLiteral(
    " Warning - closing this window while calculations are being performed can cause program "
    "errors. \r\n\r\nContinue closing this window?");
const QString kDesktopWarning = QStringLiteral(
    "Warning - You will lose all graphs produced since you last saved this desktop. "
    "\r\n\r\nContinue?");
const QString kPlainWarning =
    QStringLiteral("Warning - You will lose all graphs produced so far. \r\n\r\nContinue?");

TGraphicsWin::TGraphEditor& EditorHook()
{
    // A function-local static shared by every graph window; it stays empty until a graph editor is
    // installed.
    static TGraphicsWin::TGraphEditor editor;
    return editor;
}

// Busy on (with an optional status text) for the lifetime of the scope; on every way out the
// status text is removed, the progress reset and busy switched off.
class TBusyScope {
public:
    // FStatus remembers whether a status text was pushed, so the destructor pops only then.
    explicit TBusyScope(const QString& status = QString()) : FStatus(!status.isEmpty())
    {
        StatusCtrls().SetBusy(true);
        if (FStatus)
            StatusCtrls().PushStatus(status);
    }
    // Runs on exceptions too, so busy state never outlives the scope.
    ~TBusyScope()
    {
        if (FStatus)
            StatusCtrls().PopStatus();
        StatusCtrls().ResetProgress();
        StatusCtrls().SetBusy(false);
    }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    bool FStatus;
};

// The file name with the extension ext (".png"), replacing another one.
QString WithExtension(const QString& fileName, const QString& ext)
{
    const QFileInfo info(fileName);
    // The suffix is compared lowercased against ext as given, so "plot.PNG" with ".png" stays as
    // it is, "plot" becomes "plot.png" and "a.b.jpg" becomes "a.b.png".
    if (QLatin1Char('.') + info.suffix().toLower() == ext)
        return fileName;
    if (info.suffix().isEmpty())
        return fileName + ext;
    return fileName.left(fileName.size() - info.suffix().size() - 1) + ext;
}

}  // namespace

TGraphicsWin::TGraphicsWin(TAziWorkspace* workspace, QWidget* parent)
    : TPylForm(QString::fromLatin1(ClassNameText), parent), FWorkspace(workspace)
{
    setWindowTitle(QString::fromLatin1(WindowTitle));
    setToolTip(QString());
    setStatusTip(QStringLiteral("Graphs"));
    // A pixel size keeps the text the same size whatever the screen's scaling.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    setFont(font);

    FNotebook = new QTabWidget(this);
    FNotebook->setObjectName(QStringLiteral("Notebook"));
    FNotebook->setTabPosition(QTabWidget::South);
    FNotebook->setDocumentMode(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FNotebook);
    connect(FNotebook->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this](int index) {
        // The signal passes -1 for a double click off any tab.
        if (index >= 0)
            RenamePage(index);
    });

    FPopup = new QMenu(this);
    FPopup->setObjectName(QStringLiteral("PopupActionBarEx1"));
    connect(FPopup, &QMenu::aboutToShow, this, [this] {
        // Icons are hidden in the popup unless the XPMenus setting is on.
        if (!Keys::XPMenus.Read())
            for (QAction* a : FPopup->actions())
                a->setIconVisibleInMenu(false);
    });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this] {
        // Until SetPopupActions gives it actions, the popup is not shown at all.
        if (!FPopup->actions().isEmpty())
            FPopup->popup(QCursor::pos());
    });
    resize(560, 420);
}

TGraphicsWin::~TGraphicsWin()
{
    // From here on ChartAt returns nullptr, since the pages are destroyed later by the QWidget
    // destructor.
    FDestroying = true;
}

void TGraphicsWin::SetPopupActions(QAction* print, QAction* copy, QAction* editGraph)
{
    // Replaces any earlier actions, skipping null ones.
    FPopup->clear();
    for (QAction* a : {print, copy, editGraph})
        if (a)
            FPopup->addAction(a);
}

// ---- Pages ---------------------------------------------------------------------------------

int TGraphicsWin::AddPage(std::unique_ptr<TPylBaseChart> chart, const QString& caption, int index)
{
    if (!chart)
        return -1;
    // An empty notebook or an index outside 0..PageCount appends; with 3 pages, index 3 inserts at
    // the end and 5 appends.
    if (PageCount() == 0 || index < 0 || index > PageCount())
        index = -1;
    // The page takes over the chart.
    auto* page = new TChartPage(std::move(chart), FNotebook);
    index =
        index < 0 ? FNotebook->addTab(page, caption) : FNotebook->insertTab(index, page, caption);
    try {
        SetActivePage(index);
        // Let the page take its size before the chart draws; an abort asked for meanwhile ends
        // the graphs here.
        StatusCtrls().ProcessPending();
        // The chart is sized only if its page is still the shown one after the pending events ran.
        if (QWidget* area = FNotebook->currentWidget(); area == page)
            page->Chart()->Resize(page->width(), page->height());
    } catch (...) {
        // An abort or other exception while the page was shown removes the new page again before
        // passing on.
        DeletePage(FNotebook->indexOf(page));
        throw;
    }
    BringToFront();
    return index;
}

void TGraphicsWin::BringToFront()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (sub->isMinimized())
            sub->showNormal();
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    } else if (isVisible()) {
        raise();
    }
}

void TGraphicsWin::DeletePage(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    QWidget* page = FNotebook->widget(index);
    FNotebook->removeTab(index);
    // removeTab does not delete the widget, so the page and its chart are deleted here.
    delete page;
}

int TGraphicsWin::PageCount() const
{
    return FNotebook ? FNotebook->count() : 0;
}

int TGraphicsWin::ActivePageIndex() const
{
    return FNotebook ? FNotebook->currentIndex() : -1;
}

void TGraphicsWin::SetActivePage(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    // The switch is the program's own, also while an operation runs.
    FNotebook->setCurrentIndex(index);
}

QString TGraphicsWin::PageCaption(int index) const
{
    return FNotebook->tabText(index);
}

void TGraphicsWin::SetPageCaption(int index, const QString& text)
{
    if (index >= 0 && index < PageCount())
        FNotebook->setTabText(index, text);
}

TPylBaseChart* TGraphicsWin::ChartAt(int index) const
{
    if (FDestroying || !FNotebook || index < 0 || index >= PageCount())
        return nullptr;
    const auto* page = qobject_cast<TChartPage*>(FNotebook->widget(index));
    return page ? page->Chart() : nullptr;
}

TPylBaseChart* TGraphicsWin::ActiveChart() const
{
    return ChartAt(ActivePageIndex());
}

// ---- Making, editing, deleting, renaming ----------------------------------------------------

int TGraphicsWin::MakeGraph(std::unique_ptr<TPylBaseChart> chart,
                            const std::function<void(TPylBaseChart&)>& prepare)
{
    TPylBaseChart* made = chart.get();
    // "P" is only a first caption; the prepare step may set the real one through SetPageCaption.
    const int index = AddPage(std::move(chart), QStringLiteral("P"), -1);
    if (index < 0)
        return -1;
    QWidget* page = FNotebook->widget(index);
    try {
        if (prepare)
            prepare(*made);
        // Drawing starts only after prepare has filled the chart.
        made->SetDrawingEnabled(true);
    } catch (...) {
        DeletePage(FNotebook->indexOf(page));
        throw;
    }
    FGraphsChanged = true;
    // Looked up again rather than reusing index, since pages can change while prepare runs.
    return FNotebook->indexOf(page);
}

void TGraphicsWin::SetGraphEditor(TGraphEditor editor)
{
    EditorHook() = std::move(editor);
}

const TGraphicsWin::TGraphEditor& TGraphicsWin::GraphEditor()
{
    return EditorHook();
}

void TGraphicsWin::EditGraph(bool fontsFirst)
{
    TPylBaseChart* chart = ActiveChart();
    if (!chart || !EditorHook())
        return;
    // An empty apply step from the editor leaves the chart untouched and pushes no undo item.
    const TApplyStep apply = EditorHook()(*this, *chart, fontsFirst);
    if (apply)
        ApplyEdit(apply);
}

void TGraphicsWin::GraphEditClick()
{
    if (ActiveChart())
        EditGraph(false);
}

void TGraphicsWin::ApplyEdit(const TApplyStep& apply)
{
    TPylBaseChart* chart = ActiveChart();
    if (!chart || !apply)
        return;
    // The item keeps the state before the change.
    auto item = std::make_unique<TGREditGraphUndoItem>(this, ActivePageIndex());
    // Drawing is off while the change and the recomputation run and is switched on again on both
    // paths; on an exception the item is dropped without being pushed.
    chart->SetDrawingEnabled(false);
    try {
        apply(*chart);
        RecomputeChartData(*chart);
    } catch (...) {
        chart->SetDrawingEnabled(true);
        throw;
    }
    chart->SetDrawingEnabled(true);
    // Pushing performs the item's Do, which keeps the state after the change.
    PushUndoItem(std::move(item), false);
}

void TGraphicsWin::DeletePage()
{
    if (!ActiveChart())
        return;
    // Deleting goes through an undo item so the page can be brought back.
    PushUndoItem(std::make_unique<TGRDelPageUndoItem>(this, ActivePageIndex()), false);
}

void TGraphicsWin::RenamePage(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    const QString current = PageCaption(index);
    QString text = current;
    bool ok = false;
    // When set, the OnAskPageName hook replaces the input dialog and reports whether a name was
    // given.
    if (OnAskPageName) {
        ok = OnAskPageName(current, text);
    } else {
        text = QInputDialog::getText(this, QApplication::applicationName(),
                                     QStringLiteral("Enter new tab label"), QLineEdit::Normal,
                                     current, &ok);
    }
    if (ok)
        RenamePageTo(index, text);
}

void TGraphicsWin::RenamePageTo(int index, const QString& text)
{
    if (index < 0 || index >= PageCount())
        return;
    SetPageCaption(index, text);
    // The chart's own graph name follows the tab caption.
    if (TPylBaseChart* chart = ChartAt(index))
        chart->SetGraphName(text);
    FGraphsChanged = true;
}

// ---- Modified state and closing ---------------------------------------------------------------

bool TGraphicsWin::GetModified() const
{
    // A window without pages never counts as modified, whatever its flags say.
    return PageCount() > 0 && (FGraphsChanged || UndoStack().IsModified());
}

void TGraphicsWin::SetModified(bool modified)
{
    UndoStack().SetModified(modified);
    // Setting it to true leaves FGraphsChanged as it was.
    if (!modified)
        FGraphsChanged = false;
}

bool TGraphicsWin::CloseQuery()
{
    if (StatusCtrls().IsBusy()) {
        if (ShowMessageDlg(kBusyWarning, mtWarning, mbYes | mbNo) != mrYes)
            return false;
        // While busy, answering Yes asks the running operation to abort and lets the window close
        // without the lost-graphs question.
        StatusCtrls().RequestAbort();
        return true;
    }
    const bool desktop = FWorkspace && !FWorkspace->DesktopName.isEmpty();
    const int answer = AskWithDontShow(desktop ? kDesktopWarning : kPlainWarning,
                                       QStringLiteral("CloseWinWarn"), mtWarning, mbYes | mbNo);
    // mrNoneShown means the user turned this question off, and closing goes ahead.
    return answer == mrYes || answer == mrNoneShown;
}

void TGraphicsWin::closeEvent(QCloseEvent* event)
{
    const bool closingAll = StatusCtrls().ClosingAll();
    // When everything is being closed, the question is not asked.
    if (!closingAll && CloseEnabled() && GetModified() && !CloseQuery()) {
        event->ignore();
        return;
    }
    TPylForm::closeEvent(event);
}

void TGraphicsWin::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelpTopic(HelpTopic::GraphWindow);
        event->accept();
        return;
    }
    TPylForm::keyPressEvent(event);
}

// ---- Export, save, print, copy ------------------------------------------------------------------

QString TGraphicsWin::ExportFilter()
{
    // Filter entries are 1-based and map to PylExportExtensions by index - 1, so they must follow
    // that list's order.
    return QStringLiteral(
               "Enhanced Metafile (*.emf)|*.emf|Windows Metafile (*.wmf)|*.wmf|Windows Bitmap "
               "(*.bmp)|*.bmp|Portable Network Graphics (*.png)|*.png|JPEG (*.jpg)|*.jpg") +
           QStringLiteral("|Compuserve GIF (*.gif)|*.gif") +
           QStringLiteral(
               "|Scalable Vector Graphics (*.svg)|*.svg|Portable Document Format (*.pdf)|*.pdf");
}

void TGraphicsWin::Save()
{
    TPylBaseChart* chart = ActiveChart();
    if (!chart)
        return;
    // A chart never exported has no file name, so saving opens the export dialog instead.
    if (chart->FileName().isEmpty()) {
        Export();
        return;
    }
    const int kind = PylExportKindOfFile(chart->FileName());
    try {
        TBusyScope busy;
        chart->ExportToFile(chart->FileName(), kind);
    } catch (const EPylChartExport& e) {
        ShowError(QString::fromStdString(e.what()));
    }
}

void TGraphicsWin::ExportAs(const QString& fileName, int filterIndex)
{
    TPylBaseChart* chart = ActiveChart();
    if (!chart || fileName.isEmpty())
        return;
    // An out-of-range index gives an empty extension and the name is kept as typed.
    const QString ext = PylExportExtensions().value(filterIndex - 1);
    chart->SetFileName(ext.isEmpty() ? fileName : WithExtension(fileName, ext));
    Save();
}

void TGraphicsWin::Export()
{
    TPylBaseChart* chart = ActiveChart();
    if (!chart)
        return;
    TPylNewSaveDialog dialog;
    dialog.Title = QStringLiteral("Export graphs");
    dialog.Filter = ExportFilter();
    dialog.FileName = chart->FileName();
    int index = PylExportKindOfFile(chart->FileName()) + 1;
    // A file of no known kind gives 0 here; the last stored type is used then, or the first entry
    // if that cannot be read.
    if (index == 0) {
        try {
            index = Keys::ExGraphType.Read();
        } catch (const std::exception&) {
            index = 1;
        }
    }
    dialog.FilterIndex = index;
    // mid(1) drops the leading dot of the extension.
    dialog.DefaultExt = PylExportExtensions().value(index - 1).mid(1);
    dialog.RegKey = IniFile().GetKeyPath();
    dialog.HideFileInfo = true;
    dialog.OnDialogShown = OnExportDialogShown;
    if (!dialog.Execute(this))
        return;
    Keys::ExGraphType.Write(dialog.FilterIndex);
    TBusyScope busy;
    ExportAs(dialog.FileName, dialog.FilterIndex);
}

void TGraphicsWin::Print()
{
    if (!ActiveChart())
        return;
    QPrinter& printer = CurrentPrinter();
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SyncPrinterSelection();
    PrinterChanged();
    // Whether the device makes the copies itself is passed on, so the chart can repeat the page
    // itself when it does not.
    PrintTo(printer, printer.copyCount(), printer.supportsMultipleCopies());
}

void TGraphicsWin::PrintTo(QPagedPaintDevice& device, int copies, bool deviceMakesCopies)
{
    TPylBaseChart* chart = ActiveChart();
    if (!chart)
        return;
    TBusyScope busy(QStringLiteral("Printing..."));
    TPylPrintMargins margins;
    // Multiplying by 25.4 converts inches to millimetres, e.g. a 1-inch margin becomes 25.4.
    margins.left = MarginLeft() * 25.4;
    margins.right = MarginRight() * 25.4;
    margins.top = MarginTop() * 25.4;
    margins.bottom = MarginBottom() * 25.4;
    chart->SetPrintFrame(PrintBorder());
    chart->Print(device, copies, margins, deviceMakesCopies);
}

void TGraphicsWin::ChooseFont()
{
    // The font command opens the graph editor with its font settings first.
    EditGraph(true);
}

void TGraphicsWin::Copy()
{
    if (TPylBaseChart* chart = ActiveChart())
        chart->CopyToClipboard();
}

// ---- Settings and desktop record -----------------------------------------------------------

void TGraphicsWin::LoadSettings()
{
    TPylForm::LoadSettings();
    // After its settings load, the window registers itself as the workspace's graph window.
    if (FWorkspace)
        FWorkspace->SetWindow(TWindowKind::GraphWindow, this);
}

void TGraphicsWin::SaveToStream(QDataStream& stream)
{
    TPylForm::SaveToStream(stream);
    const int count = PageCount();
    AziStream::WriteInt32(stream, count);
    for (int i = 0; i < count; ++i) {
        const TPylBaseChart* chart = ChartAt(i);
        // A page without a chart would break the record's page count, so saving stops with an
        // error.
        if (!chart)
            throw EAziError(QStringLiteral("Graph page %1 holds no graph").arg(i + 1));
        WritePageRecord(stream, *chart);
        AziStream::WriteString(stream, PageCaption(i));
        StatusCtrls().StepProgress(1);
    }
    AziStream::WriteInt32(stream, ActivePageIndex());
    // A saved record clears the modified state.
    SetModified(false);
}

void TGraphicsWin::LoadFromStream(QDataStream& stream)
{
    TPylForm::LoadFromStream(stream);
    const int count = AziStream::ReadInt32(stream);
    // A negative count or a stream already in error means the record cannot be read.
    if (count < 0 || stream.status() != QDataStream::Ok)
        throw EErrorReadingAziFile(QStringLiteral("The graph window's record is damaged"));
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<TPylBaseChart> chart = ReadPageRecord(stream);
        TPylBaseChart* read = chart.get();
        // "temp" is replaced at once by the caption read next, in the order SaveToStream wrote
        // them.
        const int index = AddPage(std::move(chart), QStringLiteral("temp"), -1);
        SetPageCaption(index, AziStream::ReadString(stream));
        StatusCtrls().StepProgress(1);
        read->SetDrawingEnabled(true);
    }
    // SetActivePage ignores an out-of-range index, such as -1 saved from an empty window.
    SetActivePage(AziStream::ReadInt32(stream));
    if (FWorkspace)
        FWorkspace->SetWindow(TWindowKind::GraphWindow, this);
}
