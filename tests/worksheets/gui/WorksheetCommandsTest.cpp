#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "shell/core/SilentAbort.h"
#include "shell/core/TStatusView.h"
#include "worksheets/grid/TPylGridView.h"
#include "worksheets/gui/TDataFormat.h"
#include "worksheets/gui/TestSheet.h"

namespace {

using CommandsTest = WorksheetFixture;

class RecordingStatusView : public TStatusView {
public:
    QString text;
    QStringList shown;
    QString StatusText() const override { return text; }
    void SetStatusText(const QString& t) override
    {
        text = t;
        shown << t;
    }
    void SetGaugePercent(int) override {}
    void SetAbortEnabled(bool) override {}
    void SetModifiedText(const QString&) override {}
    bool IsCursorOverAbort() const override { return false; }
    void SetHintsEnabled(bool) override {}
};

// Pages of a PDF written by Qt: one "/Type /Page" dictionary per page.
int PdfPageCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(f.readAll());
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return static_cast<int>(text.count(page));
}

TEST_F(CommandsTest, FontChangeUndoneAndRedone)
{
    TTestSheet sheet(QStringLiteral("TFontUndoSheet"));
    sheet.show();
    const QFont before = sheet.grid->GridFont();
    QFont chosen(QStringLiteral("DejaVu Serif"), 15);
    chosen.setItalic(true);

    sheet.ChangeFont(chosen);
    EXPECT_EQ(sheet.grid->GridFont(), chosen);
    EXPECT_EQ(sheet.grid->CellFont(2, 3), chosen);
    EXPECT_EQ(Setting("TFontUndoSheet_Font"), "DejaVu Serif,15,2");
    EXPECT_TRUE(sheet.LayoutChanged());
    TUndoActionState state;
    sheet.UndoStack().GetUndoState(state);
    EXPECT_EQ(state.Caption, "&Undo font");
    EXPECT_EQ(state.Hint, "Undo change font");
    EXPECT_TRUE(sheet.UndoStack().Item(0)->Freeze());

    sheet.Undo();
    EXPECT_EQ(sheet.grid->GridFont(), before);
    EXPECT_EQ(sheet.grid->CellFont(2, 3), before);
    EXPECT_EQ(Setting("TFontUndoSheet_Font"),
              QStringLiteral("%1,%2,0").arg(before.family()).arg(before.pointSize()));
    sheet.UndoStack().GetRedoState(state);
    EXPECT_EQ(state.Caption, "&Redo font");
    EXPECT_EQ(state.Hint, "Redo change font");

    sheet.Redo();
    EXPECT_EQ(sheet.grid->GridFont(), chosen);
    EXPECT_EQ(Setting("TFontUndoSheet_Font"), "DejaVu Serif,15,2");
}

TEST_F(CommandsTest, AppliedFontLeavesHeadersInHeaderFont)
{
    TTestSheet sheet(QStringLiteral("TFontHeadSheet"));
    sheet.show();
    const QFont header = sheet.HeaderFont();
    const QFont chosen(QStringLiteral("DejaVu Serif"), 17);
    sheet.ApplyFont(sheet.grid, chosen);
    EXPECT_EQ(sheet.grid->CellFont(1, 1), chosen);
    EXPECT_EQ(sheet.grid->CellFont(3, 0), header);
    EXPECT_EQ(sheet.grid->CellFont(0, 4), header);
    EXPECT_EQ(sheet.CellFont(), chosen);
    EXPECT_EQ(sheet.grid->ColWidth(3), 12);  // OptimalColWidth applied
}

// Format through the real dialog: 3 to 5 decimals with seconds, then undo.
TEST_F(CommandsTest, FormatChangeUndoneAndRedone)
{
    TTestSheet sheet(QStringLiteral("TFormatSheet"));
    sheet.show();
    sheet.grid->SetText(2, 3, QStringLiteral("12.3456789"));
    sheet.grid->SetActiveCell(2, 3);
    ASSERT_EQ(sheet.grid->GetText(2, 3), "12.346");

    bool presetSeconds = true;
    int presetDecimals = -1;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TDataFormat*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Data Format");
        presetDecimals = dialog->DecimalEdit()->value();
        presetSeconds = dialog->InclSeconds()->isChecked();
        dialog->DecimalEdit()->setValue(5);
        dialog->InclSeconds()->setChecked(true);
        dialog->accept();
    });
    sheet.Format();
    EXPECT_EQ(presetDecimals, 3);
    EXPECT_FALSE(presetSeconds);
    EXPECT_EQ(sheet.Decimals(), 5);
    EXPECT_TRUE(sheet.ShowSeconds());
    EXPECT_EQ(sheet.grid->GetText(2, 3), "12.34568");
    EXPECT_EQ(Setting("TFormatSheet_Deci"), "5");
    TUndoActionState state;
    sheet.UndoStack().GetUndoState(state);
    EXPECT_EQ(state.Caption, "&Undo decimal places");
    EXPECT_EQ(state.Hint, "Undo change decimal places");

    sheet.grid->SetActiveCell(4, 20);
    sheet.Undo();
    EXPECT_EQ(sheet.Decimals(), 3);
    EXPECT_FALSE(sheet.ShowSeconds());
    EXPECT_EQ(sheet.grid->GetText(2, 3), "12.346");
    EXPECT_EQ(Setting("TFormatSheet_Deci"), "3");
    int col, row;
    sheet.grid->GetActiveCell(col, row);
    EXPECT_EQ(col, 2);  // the cell active when the change was made
    EXPECT_EQ(row, 3);

    sheet.Redo();
    EXPECT_EQ(sheet.Decimals(), 5);
    EXPECT_TRUE(sheet.ShowSeconds());
    EXPECT_EQ(sheet.grid->GetText(2, 3), "12.34568");
    EXPECT_EQ(sheet.applyFormatsCalls, 3);
}

TEST_F(CommandsTest, CancelledFormatDialogChangesNothing)
{
    TTestSheet sheet(QStringLiteral("TFormatCancelSheet"));
    sheet.show();
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            qobject_cast<QDialog*>(dialog)->reject();
    });
    sheet.Format();
    EXPECT_EQ(sheet.Decimals(), 3);
    EXPECT_EQ(sheet.UndoStack().Count(), 0);
    EXPECT_FALSE(sheet.LayoutChanged());
}

TEST_F(CommandsTest, DataFormatDialogLimits)
{
    TDataFormat dialog;
    EXPECT_EQ(dialog.DecimalEdit()->minimum(), 0);
    EXPECT_EQ(dialog.DecimalEdit()->maximum(), 10);
    dialog.SetDecimals(14);
    EXPECT_EQ(dialog.Decimals(), 10);
    EXPECT_EQ(dialog.InclSeconds()->text(), "&Include seconds in time");
    QStringList buttons;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        buttons << b->text();
    for (const char* caption : {"&Numbers", "&Time", "&Date"})
        EXPECT_TRUE(buttons.contains(caption)) << caption;
}

// Esc in a worksheet asks to abort only while the shell is busy.
TEST_F(CommandsTest, EscapeWhileBusyRequestsAbort)
{
    struct Case {
        bool busy;
        int answer;
        bool asked;
        bool aborted;
    };
    const Case cases[] = {
        {true, mrYes, true, true}, {true, mrNo, true, false}, {false, mrYes, false, false}};
    for (const Case& c : cases) {
        TTestSheet sheet(QStringLiteral("TEscSheet"));
        sheet.show();
        sheet.activateWindow();
        sheet.grid->MainView()->setFocus();
        messages.ClearRecords();
        messages.Answer(c.answer);
        if (c.busy)
            StatusCtrls().SetBusy(true);
        QTest::keyClick(sheet.grid->MainView(), Qt::Key_Escape);
        const bool asked = !messages.Records().empty() &&
                           messages.Records().front().text == "Cancel current operation?";
        EXPECT_EQ(asked, c.asked) << c.busy << c.answer;
        EXPECT_EQ(StatusCtrls().AbortRequested(), c.aborted) << c.busy << c.answer;
        EXPECT_EQ(StatusCtrls().IsBusy(), c.busy && !c.aborted);
        if (StatusCtrls().AbortRequested()) {
            EXPECT_THROW(StatusCtrls().CheckAbort(), SilentAbort);
        }
        while (StatusCtrls().IsBusy())
            StatusCtrls().FinishBusy();
        while (messages.PendingAnswers() > 0)
            messages.MessageBox(QString(), mtInformation, mbOK, 0);
    }
}

TEST_F(CommandsTest, RowHeightsHaveAFloorOfSix)
{
    TTestSheet sheet(QStringLiteral("TRowSheet"));
    sheet.show();
    for (double h : {2.0, 6.0, 21.5}) {
        sheet.SetRowHeights(h);
        const double expected = h < 6 ? 6 : h;
        EXPECT_EQ(sheet.RowHeight(), expected);
        for (int row : {1, 7, 30})
            EXPECT_EQ(sheet.grid->RowHeight(row), expected) << h << " row " << row;
    }
}

TEST_F(CommandsTest, GridLinesFollowTheVerticalState)
{
    TTestSheet sheet(QStringLiteral("TLinesSheet"));
    sheet.grid->SetGridShowVert(false);
    sheet.grid->SetGridShowHoriz(false);
    sheet.SetGridLines(true);
    EXPECT_TRUE(sheet.grid->GridShowVert());
    EXPECT_TRUE(sheet.grid->GridShowHoriz());
    // A grid whose vertical lines already match is left alone.
    sheet.grid->SetGridShowHoriz(false);
    sheet.SetGridLines(true);
    EXPECT_FALSE(sheet.grid->GridShowHoriz());
    sheet.SetGridLines(false);
    EXPECT_FALSE(sheet.grid->GridShowVert());
    EXPECT_EQ(sheet.grid->RedrawSuspensions(), 0);
}

TEST_F(CommandsTest, PrintDialogOffersSelectionOnlyWithABlock)
{
    TTestSheet sheet(QStringLiteral("TDialogSheet"));
    for (bool block : {false, true}) {
        sheet.grid->ClearSelection();
        if (block)
            sheet.grid->SetSelBlock(1, 2, 2, 4);
        QPrinter printer;
        QPrintDialog dialog(&printer);
        sheet.PreparePrintDialog(dialog);
        EXPECT_EQ(dialog.testOption(QAbstractPrintDialog::PrintSelection), block);
        EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_EQ(dialog.minPage(), 1);
        EXPECT_EQ(dialog.maxPage(), INT_MAX);
        EXPECT_EQ(dialog.fromPage(), 1);
        EXPECT_EQ(dialog.toPage(), 1);
    }
}

// Five rows of 250 points: two fit on a page of A4 within one-inch margins
// (9.69 in = 698 pt, less the header, footer and column header), so the
// whole sheet takes three pages.
TEST_F(CommandsTest, PrintsPagesToPdf)
{
    struct Case {
        const char* name;
        TSpreadPrintOptions::TRange range;
        int from, to;
        bool block;
        int pages;
    };
    const Case cases[] = {
        {"all", TSpreadPrintOptions::prAll, 1, 1, false, 3},
        {"pages 2-3", TSpreadPrintOptions::prPages, 2, 3, false, 2},
        {"selection of two rows", TSpreadPrintOptions::prSelection, 1, 1, true, 1},
    };
    QTemporaryDir dir;
    RecordingStatusView view;
    StatusCtrls().SetView(&view);
    for (const Case& c : cases) {
        TTestSheet sheet(QStringLiteral("TPrintedSheet"));
        sheet.show();
        for (int row = 1; row <= 5; ++row)
            sheet.grid->SetText(1, row, QString::number(row * 10));
        sheet.SetRowHeights(250);
        sheet.SetPrintHeaders(QStringLiteral("Title"), QStringLiteral("file.azi"));
        if (c.block)
            sheet.grid->SetSelBlock(1, 1, 1, 2);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".pdf");
        printer.setOutputFileName(path);
        view.shown.clear();
        view.text = QStringLiteral("Ready");
        const int printed = sheet.PrintGrid(printer, c.range, c.from, c.to);
        EXPECT_EQ(printed, c.pages) << c.name;
        EXPECT_EQ(PdfPageCount(path), c.pages) << c.name;
        EXPECT_TRUE(view.shown.contains("Printing...")) << c.name;
        const int firstPage = c.range == TSpreadPrintOptions::prPages ? c.from : 1;
        for (int p = firstPage; p < firstPage + c.pages; ++p)
            EXPECT_TRUE(view.shown.contains(QStringLiteral("Printing - Page %1").arg(p)))
                << c.name << " page " << p;
        EXPECT_EQ(view.text, "Ready") << c.name;
        EXPECT_FALSE(StatusCtrls().IsBusy());
        EXPECT_EQ(sheet.grid->RedrawSuspensions(), 0);
    }
    StatusCtrls().SetView(nullptr);
    EXPECT_TRUE(messages.Records().empty());
}

TEST_F(CommandsTest, HeaderAndFooterHeightsAreLinesOfTheDigitZero)
{
    TTestSheet sheet(QStringLiteral("THeaderSheet"));
    sheet.SetPrintHeaders(QStringLiteral("Data title"), QStringLiteral("name.azi"));
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    const TPrintCallback callback = sheet.PrintHeaderCallback(font);
    QImage image(800, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const int line = QFontMetrics(QFont(font, &image)).boundingRect(QLatin1Char('0')).height();
    const QRect page(0, 0, 800, 200);
    EXPECT_EQ(callback(TPrintCallbackKind::HeaderHeight, painter, page, 0), 3 * line);
    EXPECT_EQ(callback(TPrintCallbackKind::FooterHeight, painter, page, 0), 2 * line);
    callback(TPrintCallbackKind::DrawHeader, painter, QRect(0, 0, 800, 3 * line), 4);
    painter.end();
    // The header lines are centred: ink on both sides of the middle, none
    // near the edges.
    int left = 800, right = -1;
    for (int y = 0; y < 3 * line; ++y)
        for (int x = 0; x < 800; ++x)
            if (image.pixelColor(x, y) != Qt::white) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    ASSERT_GE(right, 0);
    EXPECT_LT(left, 400);
    EXPECT_GT(right, 400);
    EXPECT_LE(qAbs((left + right) / 2 - 400), 3);
    EXPECT_EQ(StatusCtrls().StatusText(), "Printing - Page 4");
    StatusCtrls().PopStatus();
}

}  // namespace

namespace {

// A printer that cannot be started: the print is abandoned with "Invalid
// printer" and the shell is left idle.
TEST_F(CommandsTest, InvalidPrinterIsReported)
{
    TTestSheet sheet(QStringLiteral("TNoPrinterSheet"));
    sheet.show();
    sheet.grid->SetText(1, 1, QStringLiteral("1"));
    // A PDF "printer" whose file cannot be created.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/nonexistent-folder-of-azimara/out.pdf"));
    EXPECT_EQ(sheet.PrintGrid(printer, TSpreadPrintOptions::prAll), 0);
    ASSERT_EQ(messages.Records().size(), 1u);
    EXPECT_EQ(messages.Records()[0].kind, TScriptedMessages::kErrorWindow);
    EXPECT_EQ(messages.Records()[0].text, "Invalid printer");
    EXPECT_FALSE(StatusCtrls().IsBusy());
    EXPECT_EQ(StatusCtrls().StatusStackDepth(), 0);
    EXPECT_EQ(sheet.grid->RedrawSuspensions(), 0);
}

TEST_F(CommandsTest, WholeSheetAndWholeLineSelections)
{
    TTestSheet sheet(QStringLiteral("TSelectSheet"));
    sheet.show();
    EXPECT_FALSE(sheet.WholeColumnsSelected());
    EXPECT_FALSE(sheet.WholeRowsSelected());
    sheet.grid->SetSelBlock(2, -1, 3, -1);
    EXPECT_TRUE(sheet.WholeColumnsSelected());
    EXPECT_FALSE(sheet.WholeRowsSelected());
    sheet.grid->SetSelBlock(-1, 4, -1, 6);
    EXPECT_TRUE(sheet.WholeRowsSelected());
    EXPECT_FALSE(sheet.WholeColumnsSelected());

    // Every column and row: the grid reports the whole sheet.
    sheet.SelectAll();
    int c1, r1, c2, r2;
    ASSERT_TRUE(sheet.grid->GetSelBlock(0, c1, r1, c2, r2));
    EXPECT_EQ(c1, -1);
    EXPECT_EQ(r1, -1);
    EXPECT_TRUE(sheet.WholeColumnsSelected());
    EXPECT_TRUE(sheet.WholeRowsSelected());
}

}  // namespace
