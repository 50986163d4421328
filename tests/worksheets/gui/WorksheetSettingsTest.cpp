#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QTest>
#include <memory>

#include "model/ModelErrors.h"
#include "worksheets/gui/FontStyles.h"
#include "worksheets/gui/TWindowPlacement.h"
#include "worksheets/gui/TestSheet.h"

namespace {

using SettingsTest = WorksheetFixture;

// Little-endian pieces of a hand-built desktop record.
void PutInt32(QByteArray& b, qint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(static_cast<char>((static_cast<quint32>(v) >> (8 * i)) & 0xFF));
}
void PutInt16(QByteArray& b, qint16 v)
{
    b.append(static_cast<char>(static_cast<quint16>(v) & 0xFF));
    b.append(static_cast<char>(static_cast<quint16>(v) >> 8));
}
void PutString(QByteArray& b, const QByteArray& text)
{
    PutInt32(b, static_cast<qint32>(text.size()));
    b.append(text);
}

QByteArray Record(TPylForm& form)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    form.SaveToStream(out);
    return bytes;
}

// A window inside a multiple-document area, as the main window shows them.
struct MdiWindow {
    explicit MdiWindow(const QString& className)
    {
        area.resize(900, 700);
        area.show();
        sheet = new TTestSheet(className);
        sub = area.addSubWindow(sheet);
    }
    QMdiArea area;
    TTestSheet* sheet;
    QMdiSubWindow* sub;
};

TEST_F(SettingsTest, NewClassOpensWithDefaults)
{
    TTestSheet sheet(QStringLiteral("TFreshSheet"));
    const QFont designed = sheet.grid->GridFont();
    sheet.show();
    EXPECT_EQ(sheet.Decimals(), 3);
    EXPECT_EQ(sheet.MarginLeft(), 1);
    EXPECT_EQ(sheet.MarginRight(), 1);
    EXPECT_EQ(sheet.MarginTop(), 1);
    EXPECT_EQ(sheet.MarginBottom(), 1);
    EXPECT_FALSE(sheet.PrintBorder());
    EXPECT_FALSE(sheet.ShowSeconds());
    EXPECT_EQ(sheet.grid->GridFont().family(), designed.family());
    EXPECT_EQ(sheet.grid->GridFont().pointSize(), designed.pointSize());
    EXPECT_EQ(sheet.HeaderFont(), designed);
}

TEST_F(SettingsTest, SettingsWrittenAndReadBack)
{
    QFont chosen(QStringLiteral("DejaVu Serif"), 13);
    chosen.setBold(true);
    chosen.setUnderline(true);
    {
        TTestSheet sheet(QStringLiteral("TRoundSheet"));
        sheet.show();
        sheet.SetDecimals(5);
        sheet.SetPageMargins(0.5, 0.75, 1.25, 2);
        sheet.SetPrintBorder(true);
        sheet.SetShowSeconds(true);
        sheet.ApplyFont(sheet.grid, chosen);
        sheet.close();  // saves the settings, the grid font among them
    }
    EXPECT_EQ(Setting("TRoundSheet_Deci"), "5");
    EXPECT_EQ(Setting("TRoundSheetPageMarg"), "0.50,0.75,1.25,2.00");
    EXPECT_EQ(Setting("TRoundSheet_Font"), "DejaVu Serif,13,5");
    EXPECT_TRUE(IniFile().ReadBool("WindowsInfo", "TRoundSheetPrintBorder", false));
    EXPECT_TRUE(IniFile().ReadBool("WindowsInfo", "TRoundSheetShowSeconds", false));

    TTestSheet again(QStringLiteral("TRoundSheet"));
    EXPECT_EQ(again.Decimals(), 5);  // read at creation
    again.show();
    EXPECT_EQ(again.MarginLeft(), 0.5);
    EXPECT_EQ(again.MarginRight(), 0.75);
    EXPECT_EQ(again.MarginTop(), 1.25);
    EXPECT_EQ(again.MarginBottom(), 2);
    EXPECT_TRUE(again.PrintBorder());
    EXPECT_TRUE(again.ShowSeconds());
    const QFont font = again.grid->GridFont();
    EXPECT_EQ(font.family(), "DejaVu Serif");
    EXPECT_EQ(font.pointSize(), 13);
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_TRUE(font.underline());
}

TEST_F(SettingsTest, UnreadableSettingsFallBackToDefaults)
{
    IniFile().WriteString("WindowsInfo", "TBadSheet_Deci", "many");
    IniFile().WriteString("WindowsInfo", "TBadSheetPageMarg", "1,x,1");
    IniFile().WriteString("WindowsInfo", "TBadSheet", "10,20,30");
    TTestSheet sheet(QStringLiteral("TBadSheet"));
    sheet.show();
    EXPECT_EQ(sheet.Decimals(), 3);
    EXPECT_EQ(sheet.MarginRight(), 1);
    EXPECT_EQ(sheet.MarginBottom(), 1);
}

TEST_F(SettingsTest, FontSettingTextForms)
{
    struct Case {
        const char* text;
        const char* family;
        int size;
        int style;
    };
    const Case cases[] = {
        {"Courier New,12,2", "Courier New", 12, fsItalic},
        {"Sans,9,15", "Sans", 9, fsBold | fsItalic | fsUnderline | fsStrikeOut},
        {"Arial", "Arial", 10, 0},                    // size and style default
        {"Odd, Name,11,1", "Odd, Name", 11, fsBold},  // commas inside the name
    };
    for (const Case& c : cases) {
        QFont font;
        ASSERT_TRUE(FontFromSettingText(c.text, font)) << c.text;
        EXPECT_EQ(font.family(), c.family) << c.text;
        EXPECT_EQ(font.pointSize(), c.size) << c.text;
        EXPECT_EQ(FontStyleBits(font), c.style) << c.text;
    }
    QFont untouched(QStringLiteral("Keep"), 7);
    EXPECT_FALSE(FontFromSettingText(QString(), untouched));
    EXPECT_EQ(untouched.family(), "Keep");
}

TEST_F(SettingsTest, PlacementTextNeedsElevenIntegers)
{
    const TWindowPlacement p = TWindowPlacement::FromText("44,0,3,-1,-1,-1,-1,10,20,310,220");
    ASSERT_TRUE(p.IsValid());
    EXPECT_TRUE(p.IsMaximized());
    EXPECT_EQ(p.NormalRect(), QRect(10, 20, 300, 200));
    EXPECT_EQ(p.ToText(), "44,0,3,-1,-1,-1,-1,10,20,310,220");
    for (const char* bad :
         {"", "44,0,1", "44,0,1,-1,-1,-1,-1,10,20,310,x", "44,0,1,-1,-1,-1,-1,10,20,310,220,5"})
        EXPECT_FALSE(TWindowPlacement::FromText(bad).IsValid()) << bad;
    for (int cmd : {2, 6, 7}) {
        TWindowPlacement p;
        p.Length = 44;
        p.ShowCmd = cmd;
        EXPECT_TRUE(p.IsMinimized()) << cmd;
    }
}

TEST_F(SettingsTest, MovingNormalWindowWritesPlacementMaximizedDoesNot)
{
    MdiWindow w(QStringLiteral("TPlacedSheet"));
    w.sub->show();
    w.sub->setGeometry(30, 40, 350, 250);
    EXPECT_EQ(Setting("TPlacedSheet"), "44,0,1,-1,-1,-1,-1,30,40,380,290");

    w.sub->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(w.sub->isMaximized());
    EXPECT_EQ(Setting("TPlacedSheet"), "44,0,1,-1,-1,-1,-1,30,40,380,290");

    w.sub->showNormal();
    w.sub->move(60, 70);
    EXPECT_EQ(Setting("TPlacedSheet"), "44,0,1,-1,-1,-1,-1,60,70,410,320");

    // Closing while maximized keeps the normal rectangle and the state.
    w.sub->showMaximized();
    w.sub->close();
    EXPECT_EQ(Setting("TPlacedSheet"), "44,0,3,-1,-1,-1,-1,60,70,410,320");
}

TEST_F(SettingsTest, StoredPlacementIsAppliedOnShow)
{
    IniFile().WriteString("WindowsInfo", "TRestoredSheet", "44,0,1,-1,-1,-1,-1,15,25,315,225");
    MdiWindow normal(QStringLiteral("TRestoredSheet"));
    normal.sub->show();
    EXPECT_EQ(normal.sub->geometry(), QRect(15, 25, 300, 200));
    EXPECT_FALSE(normal.sub->isMaximized());

    IniFile().WriteString("WindowsInfo", "TMaxSheet", "44,0,3,-1,-1,-1,-1,15,25,315,225");
    MdiWindow maximized(QStringLiteral("TMaxSheet"));
    maximized.sub->show();
    QApplication::processEvents();
    EXPECT_TRUE(maximized.sub->isMaximized());
    EXPECT_EQ(maximized.sheet->Placement().NormalRect(), QRect(15, 25, 300, 200));
}

TEST_F(SettingsTest, DesktopLoadingSuppressesSettings)
{
    IniFile().WriteString("WindowsInfo", "TDeskSheet", "44,0,1,-1,-1,-1,-1,15,25,315,225");
    bool loading = true;
    TPylForm::SetDesktopLoadingQuery([&] { return loading; });
    MdiWindow w(QStringLiteral("TDeskSheet"));
    w.sub->setGeometry(100, 110, 200, 150);
    w.sub->show();
    EXPECT_EQ(w.sub->geometry(), QRect(100, 110, 200, 150));  // nothing loaded
    w.sub->move(120, 130);
    EXPECT_EQ(Setting("TDeskSheet"), "44,0,1,-1,-1,-1,-1,15,25,315,225");  // nothing written
}

// The record of a worksheet with variable types, built by hand from its layout.
TEST_F(SettingsTest, DesktopRecordIsByteExact)
{
    MdiWindow w(QStringLiteral("TRecordSheet"));
    w.sub->show();
    w.sub->setGeometry(12, 34, 320, 240);
    w.sheet->SetDecimals(4);
    w.sheet->SetShowSeconds(true);
    QFont font(QStringLiteral("DejaVu Sans"), 11);
    font.setBold(true);
    font.setItalic(true);
    w.sheet->ApplyFont(w.sheet->grid, font);

    QByteArray expected;
    for (qint32 v : {0, 1, -1, -1, -1, -1, 12, 34, 332, 274})
        PutInt32(expected, v);
    PutString(expected, QByteArray());  // no printer
    PutInt16(expected, 4);
    PutString(expected, "DejaVu Sans");
    PutInt32(expected, 11);
    expected.append('\x03');  // bold and italic
    expected.append('\x01');  // show seconds
    const QByteArray bytes = Record(*w.sheet);
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    // Read into another window of the class, then written again unchanged.
    MdiWindow other(QStringLiteral("TRecordSheet"));
    other.sub->show();
    QDataStream in(bytes);
    other.sheet->LoadFromStream(in);
    EXPECT_EQ(other.sub->geometry(), QRect(12, 34, 320, 240));
    EXPECT_EQ(other.sheet->Decimals(), 4);
    EXPECT_TRUE(other.sheet->ShowSeconds());
    EXPECT_EQ(other.sheet->grid->GridFont().family(), "DejaVu Sans");
    EXPECT_TRUE(other.sheet->grid->GridFont().italic());
    EXPECT_EQ(Record(*other.sheet).toHex(' '), expected.toHex(' '));
}

TEST_F(SettingsTest, DesktopRecordWithPrinterAndMaximizedState)
{
    SetPrinterListSource([] { return QStringList{"Draft", "Office Laser"}; });
    IniFile().WriteString("WindowsInfo", "TPrintSheet_Printer", "1,Office Laser");
    MdiWindow w(QStringLiteral("TPrintSheet"));
    w.sub->show();
    w.sub->setGeometry(5, 6, 300, 200);
    w.sub->showMaximized();
    EXPECT_EQ(w.sheet->PrinterName(), "Office Laser");

    const QByteArray bytes = Record(*w.sheet);
    QByteArray head;
    for (qint32 v : {0, 3, -1, -1, -1, -1, 5, 6, 305, 206})
        PutInt32(head, v);
    PutString(head, "Office Laser");
    PutInt16(head, 3);
    EXPECT_EQ(bytes.left(head.size()).toHex(' '), head.toHex(' '));

    MdiWindow other(QStringLiteral("TOtherPrintSheet"));
    other.sub->show();
    QDataStream in(bytes);
    other.sheet->LoadFromStream(in);
    QApplication::processEvents();
    EXPECT_TRUE(other.sub->isMaximized());
    EXPECT_EQ(other.sheet->PrinterIndex(), 1);
    EXPECT_EQ(other.sheet->PrinterName(), "Office Laser");
}

TEST_F(SettingsTest, TruncatedRecordRaisesReadError)
{
    TTestSheet sheet(QStringLiteral("TShortSheet"));
    QByteArray bytes = Record(sheet);
    bytes.chop(3);
    QDataStream in(bytes);
    EXPECT_THROW(sheet.LoadFromStream(in), EErrorReadingAziFile);
}

// The stored printer: the index when its name still matches, else the name,
// else the default printer (the first one here).
TEST_F(SettingsTest, StoredPrinterIsFound)
{
    SetPrinterListSource([] { return QStringList{"Alpha", "Beta", "Gamma"}; });
    struct Case {
        const char* stored;  // nullptr: no key
        int index;
        const char* written;
    };
    const Case cases[] = {
        {"1,Beta", 1, "1,Beta"},     {"1,Gamma", 2, "2,Gamma"},  // moved in the list: found by name
        {"7,Beta", 0, "0,Alpha"},                                // index past the list: default
        {"1,Missing", 0, "0,Alpha"},                             // unknown name: default
        {nullptr, 0, "0,Alpha"},                                 // no key: default, then saved
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString cls = QStringLiteral("TPrinterSheet%1").arg(++n);
        if (c.stored)
            IniFile().WriteString("WindowsInfo", cls + "_Printer", c.stored);
        TTestSheet sheet(cls);
        sheet.LoadPrinterSettings();
        EXPECT_EQ(sheet.PrinterIndex(), c.index) << (c.stored ? c.stored : "none");
        EXPECT_EQ(CurrentPrinterIndex(), c.index);
        EXPECT_EQ(Setting(cls + "_Printer"), c.written);
    }
}

TEST_F(SettingsTest, ActivationSelectsTheWindowsPrinter)
{
    SetPrinterListSource([] { return QStringList{"Alpha", "Beta"}; });
    IniFile().WriteString("WindowsInfo", "TActSheetA_Printer", "0,Alpha");
    IniFile().WriteString("WindowsInfo", "TActSheetB_Printer", "1,Beta");
    QMdiArea area;
    area.show();
    auto* a = new TTestSheet(QStringLiteral("TActSheetA"));
    auto* b = new TTestSheet(QStringLiteral("TActSheetB"));
    QMdiSubWindow* subA = area.addSubWindow(a);
    QMdiSubWindow* subB = area.addSubWindow(b);
    subA->show();
    subB->show();
    area.setActiveSubWindow(subA);
    EXPECT_EQ(CurrentPrinterIndex(), 0);
    area.setActiveSubWindow(subB);
    EXPECT_EQ(CurrentPrinterIndex(), 1);
}

}  // namespace
