#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPrinter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <stdexcept>

#include "GraphWinFixture.h"
#include "graphs/ChartClasses.h"
#include "graphs/gui/TGRDelPageUndoItem.h"
#include "shell/gui/TAziWorkspace.h"
#include "shell/gui/TPylNewFileDlg.h"

namespace {

QByteArray FileHead(const QString& name, int n)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

// Non-missing bearings of the sample, counted from the data set itself.
int PresentCount(const TAzi2Dat& data, int var)
{
    const TAziVariable* v = data.GetVariable(var);
    int n = 0;
    for (int r = 1; r <= v->Count(); ++r)
        if (!v->IsMissing(r) && !v->IsEmpty(r))
            ++n;
    return n;
}

double Sum(const std::vector<double>& row)
{
    double s = 0;
    for (double v : row)
        s += v;
    return s;
}

}  // namespace

// A rose diagram and a scatter plot of the bearings each get a page; what the page widget
// shows is the chart's own picture.
TEST_F(GraphWinTest, HistogramAndScatterLandInPagesThatShowTheChart)
{
    auto win = MakeWindow();
    EXPECT_TRUE(win->IsEmpty());
    EXPECT_FALSE(win->GetModified());
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Azimara Graphs"));
    EXPECT_EQ(win->Notebook()->tabPosition(), QTabWidget::South);

    EXPECT_EQ(MakeRose(*win), 0);
    EXPECT_EQ(MakeScatter(*win), 1);
    ASSERT_EQ(win->PageCount(), 2);
    EXPECT_EQ(win->ActivePageIndex(), 1);
    EXPECT_EQ(win->PageCaption(0), QStringLiteral("Rose"));
    EXPECT_EQ(win->PageCaption(1), QStringLiteral("Scatterplot"));
    EXPECT_EQ(ChartClassName(*win->ChartAt(0)), QStringLiteral("TAziHistChart"));
    EXPECT_EQ(ChartClassName(*win->ChartAt(1)), QStringLiteral("TAziScatterChart"));
    EXPECT_EQ(win->ChartAt(2), nullptr);
    EXPECT_EQ(win->ChartAt(-1), nullptr);
    EXPECT_TRUE(win->GraphsChanged());
    EXPECT_TRUE(win->GetModified());

    // The rose counts every bearing once (row 0 of its frequency table, all classes).
    const auto* rose = dynamic_cast<const TAziHistChart*>(win->ChartAt(0));
    ASSERT_NE(rose, nullptr);
    ASSERT_EQ(rose->Frequencies().size(), 1u);
    EXPECT_EQ(rose->Frequencies()[0].size(), 24u);  // 360 / 15
    EXPECT_EQ(Sum(rose->Frequencies()[0]), PresentCount(data, bearing));

    for (int i = 0; i < 2; ++i) {
        win->SetActivePage(i);
        QApplication::processEvents();
        TChartPage* page = PageOf(*win, i);
        ASSERT_NE(page, nullptr);
        TPylBaseChart* chart = win->ChartAt(i);
        EXPECT_TRUE(chart->DrawingEnabled());
        EXPECT_EQ(chart->ChartWidth(), page->width()) << i;
        EXPECT_EQ(chart->ChartHeight(), page->height()) << i;
        const QImage shown = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage own = chart->ToImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), own.size()) << i;
        EXPECT_TRUE(shown == own) << i;
        EXPECT_GT(InkPixels(shown), 2000) << i;
    }
}

// A failed preparation removes its half-made page and passes the error on; without a chart
// nothing is added.
TEST_F(GraphWinTest, AFailedGraphLeavesNoPage)
{
    auto win = MakeWindow();
    MakeRose(*win);
    EXPECT_THROW(win->MakeGraph(std::make_unique<TAziHistChart>(),
                                [](TPylBaseChart&) { throw std::runtime_error("no data"); }),
                 std::runtime_error);
    EXPECT_EQ(win->PageCount(), 1);
    EXPECT_EQ(win->PageCaption(0), QStringLiteral("Rose"));
    EXPECT_EQ(win->AddPage(nullptr, QStringLiteral("none"), -1), -1);
    EXPECT_EQ(win->MakeGraph(nullptr, {}), -1);
    EXPECT_EQ(win->PageCount(), 1);
}

// Renaming asks for the label, sets the caption and the graph's name and marks the window
// changed; Cancel changes nothing. Saving the desktop (SetModified(false)) clears the mark.
TEST_F(GraphWinTest, RenamingAPageNamesItsGraph)
{
    auto win = MakeWindow();
    MakeRose(*win);
    win->SetModified(false);
    EXPECT_FALSE(win->GetModified());

    QString asked;
    win->OnAskPageName = [&](const QString& current, QString& text) {
        asked = current;
        text = QStringLiteral("Site bearings");
        return false;
    };
    win->RenamePage(0);
    EXPECT_EQ(asked, QStringLiteral("Rose"));
    EXPECT_EQ(win->PageCaption(0), QStringLiteral("Rose"));
    EXPECT_FALSE(win->GetModified());

    win->OnAskPageName = [](const QString&, QString& text) {
        text = QStringLiteral("Site bearings");
        return true;
    };
    // A double click on the tab renames too.
    emit win->Notebook()->tabBar()->tabBarDoubleClicked(0);
    EXPECT_EQ(win->PageCaption(0), QStringLiteral("Site bearings"));
    EXPECT_EQ(win->ChartAt(0)->GraphName(), QStringLiteral("Site bearings"));
    EXPECT_TRUE(win->GetModified());
    win->SetModified(false);
    EXPECT_FALSE(win->GetModified());
}

// Deleting a page keeps its record in a "~Pyl" temporary file; undo puts the graph back at
// its place with its caption and data, redo deletes it again. Table: the only page, and the
// middle one of three.
TEST_F(GraphWinTest, DeletingPagesWithUndoAndRedo)
{
    struct Case {
        int pages;
        int deleted;
    };
    for (const Case& k : {Case{1, 0}, Case{3, 1}}) {
        auto win = MakeWindow();
        for (int i = 0; i < k.pages; ++i) {
            i == 1 ? MakeScatter(*win) : MakeRose(*win, 10 + 5 * i);
            win->SetPageCaption(i, QStringLiteral("Page %1").arg(i));
        }
        win->SetActivePage(k.deleted);
        QByteArray before;
        {
            QDataStream out(&before, QIODevice::WriteOnly);
            WritePageRecord(out, *win->ActiveChart());
        }

        win->DeletePage();
        EXPECT_EQ(win->PageCount(), k.pages - 1) << k.pages;
        EXPECT_EQ(win->IsEmpty(), k.pages == 1);
        ASSERT_TRUE(win->UndoStack().CanUndo());
        TUndoActionState state;
        win->UndoStack().GetUndoState(state);
        EXPECT_EQ(state.Caption, QStringLiteral("&Undo deleting page"));
        EXPECT_EQ(state.Hint, QStringLiteral("Undo deleting page in graphs window"));
        // A window without pages has nothing to lose.
        EXPECT_EQ(win->GetModified(), k.pages > 1);

        win->Undo();
        ASSERT_EQ(win->PageCount(), k.pages);
        EXPECT_EQ(win->ActivePageIndex(), k.deleted);
        EXPECT_EQ(win->PageCaption(k.deleted), QStringLiteral("Page %1").arg(k.deleted));
        TPylBaseChart* back = win->ChartAt(k.deleted);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->DrawingEnabled());
        QByteArray after;
        {
            QDataStream out(&after, QIODevice::WriteOnly);
            WritePageRecord(out, *back);
        }
        EXPECT_EQ(after, before) << "the graph comes back with its data and statistics";

        win->Redo();
        EXPECT_EQ(win->PageCount(), k.pages - 1);
    }

    // The record lives in a temporary file named "~Pyl..." until the item is freed.
    auto win = MakeWindow();
    MakeRose(*win);
    QString name;
    {
        TGRDelPageUndoItem item(win.get(), 0);
        name = item.TempFileName();
        EXPECT_TRUE(QFileInfo(name).fileName().startsWith(QStringLiteral("~Pyl")));
        EXPECT_GT(QFileInfo(name).size(), 100);
        EXPECT_EQ(item.PageCaption(), QStringLiteral("Rose"));
    }
    EXPECT_FALSE(QFile::exists(name));
}

// An edit is one undo step: undoing a class-width change restores the old frequency table
// (recomputed from the stored data) and the caption, redo the new one. Edits run through the
// installed graph editor; the Font command opens it on its Fonts page.
TEST_F(GraphWinTest, EditingAGraphIsUndoneWithItsFrequencyTable)
{
    auto win = MakeWindow();
    MakeRose(*win, 15);
    auto* rose = dynamic_cast<TAziHistChart*>(win->ActiveChart());
    ASSERT_NE(rose, nullptr);
    const TPyl2dDynArrayDouble narrow = rose->Frequencies();

    int shown = 0;
    bool fontsFirst = false;
    bool confirm = false;
    TGraphicsWin::SetGraphEditor([&](TGraphicsWin&, TPylBaseChart& chart, bool fonts) {
        ++shown;
        fontsFirst = fonts;
        EXPECT_EQ(&chart, rose);
        if (!confirm)
            return TGraphicsWin::TApplyStep();
        return TGraphicsWin::TApplyStep([&win](TPylBaseChart& c) {
            auto& h = dynamic_cast<TAziHistChart&>(c);
            h.SetClassWidth(30);
            h.SetRequestedClassWidth(30);
            win->SetPageCaption(0, QStringLiteral("Wide"));
        });
    });

    win->GraphEditClick();  // cancelled
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(fontsFirst);
    EXPECT_FALSE(win->UndoStack().CanUndo());

    confirm = true;
    win->ChooseFont();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(fontsFirst);
    ASSERT_EQ(rose->Frequencies().size(), 1u);
    EXPECT_EQ(rose->Frequencies()[0].size(), 12u);
    EXPECT_EQ(Sum(rose->Frequencies()[0]), PresentCount(data, bearing));
    EXPECT_TRUE(rose->DrawingEnabled());
    TUndoActionState state;
    win->UndoStack().GetUndoState(state);
    EXPECT_EQ(state.Caption, QStringLiteral("&Undo edit graph"));

    win->Undo();
    EXPECT_EQ(win->ChartAt(0), rose) << "the same chart reads the old record";
    EXPECT_EQ(rose->Frequencies(), narrow);
    EXPECT_EQ(rose->ClassWidth(), 15);
    EXPECT_EQ(win->PageCaption(0), QStringLiteral("Rose"));
    win->Redo();
    EXPECT_EQ(rose->Frequencies()[0].size(), 12u);
    EXPECT_EQ(win->PageCaption(0), QStringLiteral("Wide"));
}

// Copy puts the shown chart on the clipboard as a bitmap of its size.
TEST_F(GraphWinTest, CopyPutsTheShownChartOnTheClipboard)
{
    auto win = MakeWindow();
    MakeRose(*win);
    QGuiApplication::clipboard()->clear();
    win->Copy();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    ASSERT_TRUE(mime->hasImage());
    const QImage image = qvariant_cast<QImage>(mime->imageData());
    EXPECT_EQ(image.size(),
              QSize(win->ActiveChart()->ChartWidth(), win->ActiveChart()->ChartHeight()));
    EXPECT_GT(InkPixels(image), 2000);
}

// Export: the filter entry decides the kind and replaces another extension (graph.png with
// the bitmap entry writes graph.bmp); Save writes the file again in its kind without a
// dialog; the dialog remembers its entry as "ExGraphType".
TEST_F(GraphWinTest, ExportWritesPictureFilesOfTheChosenKind)
{
    auto win = MakeWindow();
    MakeRose(*win);
    TPylBaseChart* chart = win->ActiveChart();
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("graph.png"));

    struct Case {
        QString name;
        int filterIndex;
        QString written;
        QByteArray head;
    };
    const Case cases[] = {
        {png, 4, png, QByteArray("\x89PNG", 4)},
        {png, 3, dir.filePath(QStringLiteral("graph.bmp")), QByteArray("BM")},
        {dir.filePath(QStringLiteral("graph")), 7, dir.filePath(QStringLiteral("graph.svg")),
         QByteArray("<?xml")},
        {dir.filePath(QStringLiteral("graph.PNG")), 4, dir.filePath(QStringLiteral("graph.PNG")),
         QByteArray("\x89PNG", 4)},
    };
    for (const Case& k : cases) {
        win->ExportAs(k.name, k.filterIndex);
        EXPECT_EQ(chart->FileName(), k.written);
        EXPECT_EQ(FileHead(k.written, k.head.size()), k.head) << k.written.toStdString();
    }
    QImage image(png);
    EXPECT_EQ(image.size(), QSize(chart->ChartWidth(), chart->ChartHeight()));
    EXPECT_TRUE(messages.Records().empty());

    // Save writes the last export again in its own kind.
    win->ExportAs(png, 4);
    QFile::remove(png);
    win->OnExportDialogShown = [](TPylNewFileDlg& dialog) {
        ADD_FAILURE() << "Save asked for a name";
        dialog.reject();
    };
    win->Save();
    EXPECT_EQ(FileHead(png, 4), QByteArray("\x89PNG", 4));

    // Through the dialog: it starts at the entry of the chart's file name and remembers the
    // chosen entry.
    const QString jpg = dir.filePath(QStringLiteral("dialog.jpg"));
    QString title;
    int initialEntry = 0;
    win->OnExportDialogShown = [&](TPylNewFileDlg& dialog) {
        title = dialog.windowTitle();
        initialEntry = dialog.FilterIndex();
        dialog.SetFilterIndex(5);
        dialog.SetFileNameText(jpg);
        dialog.accept();
    };
    win->Export();
    EXPECT_EQ(title, QStringLiteral("Export graphs"));
    EXPECT_EQ(initialEntry, 4);
    EXPECT_EQ(
        IniFile().ReadInteger(QStringLiteral("ImportExport"), QStringLiteral("ExGraphType"), 1), 5);
    EXPECT_EQ(chart->FileName(), jpg);
    EXPECT_EQ(FileHead(jpg, 2), QByteArray("\xFF\xD8", 2));
    EXPECT_FALSE(StatusCtrls().IsBusy());
}

// Printing on a PDF device: the chart lands on the page, the print border follows the
// window's setting, and the busy state and status text are cleared afterwards.
TEST_F(GraphWinTest, PrintsTheShownChartToAPdfPrinter)
{
    auto win = MakeWindow();
    MakeRose(*win);
    win->SetPrintBorder(true);
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("graph.pdf")));
    win->PrintTo(printer, 1);
    EXPECT_TRUE(win->ActiveChart()->PrintFrame());
    EXPECT_EQ(FileHead(printer.outputFileName(), 4), QByteArray("%PDF"));
    EXPECT_GT(QFileInfo(printer.outputFileName()).size(), 2000);
    EXPECT_FALSE(StatusCtrls().IsBusy());
    EXPECT_EQ(StatusCtrls().StatusStackDepth(), 0);
}

// Without a page Print, Copy, Save, Export, Edit Graph and Delete Page do nothing, and the
// window is not modified even with graphs changed.
TEST_F(GraphWinTest, AnEmptyWindowDoesNothing)
{
    auto win = MakeWindow();
    MakeRose(*win);
    win->DeletePage(0);
    EXPECT_TRUE(win->IsEmpty());
    EXPECT_TRUE(win->GraphsChanged());
    EXPECT_FALSE(win->GetModified());
    int dialogs = 0;
    win->OnExportDialogShown = [&](TPylNewFileDlg& dialog) {
        ++dialogs;
        dialog.reject();
    };
    TGraphicsWin::SetGraphEditor([&](TGraphicsWin&, TPylBaseChart&, bool) {
        ++dialogs;
        return TGraphicsWin::TApplyStep();
    });
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    win->Print();
    win->Copy();
    win->Save();
    win->Export();
    win->GraphEditClick();
    win->ChooseFont();
    win->DeletePage();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    EXPECT_FALSE(win->UndoStack().CanUndo());
}

// Closing a window with graphs not saved asks first (the desktop wording when a desktop is
// open); No keeps it, Yes or a suppressed question closes it. Unmodified windows and the
// close-all of the workspace close without asking.
TEST_F(GraphWinTest, ClosingWarnsBeforeGraphsAreLost)
{
    const QString plain =
        QStringLiteral("Warning - You will lose all graphs produced so far. \r\n\r\nContinue?");
    const QString desktop = QStringLiteral(
        "Warning - You will lose all graphs produced since you last saved this desktop. "
        "\r\n\r\nContinue?");
    struct Case {
        bool modified;
        bool closingAll;
        bool suppressed;  // "Don't show this again" ticked earlier
        QString desktopName;
        int answer;
        bool closed;
        QString asked;  // empty: no question
    };
    const Case cases[] = {
        {true, false, false, QString(), mrNo, false, plain},
        {true, false, false, QString(), mrYes, true, plain},
        {true, false, false, QStringLiteral("trip.adk"), mrNo, false, desktop},
        {true, false, true, QString(), mrNo, true, QString()},
        {false, false, false, QString(), mrNo, true, QString()},
        {true, true, false, QString(), mrNo, true, QString()},
    };
    for (const Case& k : cases) {
        IniFile().WriteBool(QStringLiteral("Dialogs"), QStringLiteral("CloseWinWarn"),
                            !k.suppressed);
        TAziWorkspace workspace;
        workspace.DesktopName = k.desktopName;
        auto win = std::make_unique<TGraphicsWin>(&workspace);
        win->show();
        MakeRose(*win);
        if (!k.modified)
            win->SetModified(false);
        messages.ClearRecords();
        if (!k.asked.isEmpty())
            messages.Answer(k.answer);
        StatusCtrls().SetClosingAll(k.closingAll);
        QCloseEvent event;
        QApplication::sendEvent(win.get(), &event);
        StatusCtrls().SetClosingAll(false);
        EXPECT_EQ(event.isAccepted(), k.closed) << k.answer;
        if (k.asked.isEmpty()) {
            EXPECT_TRUE(messages.Records().empty());
        } else {
            ASSERT_EQ(messages.Records().size(), 1u);
            EXPECT_EQ(messages.Records()[0].text, k.asked);
            EXPECT_EQ(messages.Records()[0].ident, QStringLiteral("CloseWinWarn"));
        }
    }
}
