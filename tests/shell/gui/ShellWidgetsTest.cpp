#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "GuiTestSupport.h"
#include "shell/core/MessageServices.h"
#include "shell/gui/AziResources.h"
#include "shell/gui/HelpTopics.h"
#include "shell/gui/PathShortening.h"
#include "shell/gui/TErrorWindow.h"
#include "shell/gui/THelpBrowser.h"
#include "shell/gui/TInstanceLock.h"

namespace {

TEST(DontShowAgain, TickedBoxWritesTheDialogsSetting)
{
    FrameFixture f;
    const QString section = QStringLiteral("Dialogs");
    const QString ident = QStringLiteral("TypeConvMissing");
    {
        BoxAnswerer unticked(QMessageBox::Ok, false);
        EXPECT_EQ(
            AskWithDontShow(QStringLiteral("Some values became missing."), ident, mtWarning, mbOK),
            mrOK);
        EXPECT_TRUE(unticked.hadCheckBox);
        EXPECT_TRUE(IniFile().ReadBool(section, ident, true));
        EXPECT_FALSE(IniFile().ValueExists(section, ident));
    }
    {
        BoxAnswerer ticked(QMessageBox::No, true);
        EXPECT_EQ(AskWithDontShow(QStringLiteral("Continue?"), ident, mtConfirmation, mbYes | mbNo),
                  mrNo);
        EXPECT_FALSE(IniFile().ReadBool(section, ident, true));
    }
    {
        BoxAnswerer none(QMessageBox::Ok);
        EXPECT_EQ(AskWithDontShow(QStringLiteral("Again?"), ident, mtWarning, mbOK), mrNoneShown);
        QApplication::processEvents();
        EXPECT_EQ(none.answered, 0);
    }
    // Other idents are not affected.
    EXPECT_TRUE(IniFile().ReadBool(section, QStringLiteral("FreqEditWarning"), true));
}

TEST(MessageBoxes, ButtonsCaptionsAndCentring)
{
    FrameFixture f;
    f.frame->setGeometry(QRect(100, 80, 700, 500));
    QApplication::processEvents();
    struct {
        TMsgDlgType type;
        int buttons;
        QMessageBox::StandardButton press;
        int expected;
        const char* caption;
    } cases[] = {
        {mtConfirmation, mbYes | mbNo | mbCancel, QMessageBox::Cancel, mrCancel, "Confirm"},
        {mtWarning, mbYes | mbNo, QMessageBox::No, mrNo, "Warning"},
        {mtInformation, mbOK, QMessageBox::Ok, mrOK, "Information"},
        {mtError, mbOK | mbCancel, QMessageBox::Ok, mrOK, "Error"},
    };
    for (const auto& c : cases) {
        BoxAnswerer answerer(c.press);
        EXPECT_EQ(ShowMessageDlg(QStringLiteral("Line one\r\nLine two"), c.type, c.buttons),
                  c.expected);
        EXPECT_EQ(answerer.title, QString::fromLatin1(c.caption));
        EXPECT_EQ(answerer.text, QStringLiteral("Line one\nLine two"));
        const QRect screen = f.frame->screen()->availableGeometry();
        const QPoint expected =
            CenterOnMainForm(f.frame->frameGeometry(), answerer.geometry.size(), screen);
        EXPECT_EQ(answerer.geometry.topLeft(), expected);
    }
}

TEST(ErrorWindow, ShowsTextAndDetailLines)
{
    TErrorWindow window(QStringLiteral("File x.azi not found"),
                        {QStringLiteral("Line 12"), QStringLiteral("Token \"abc\"")}, 1000);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("ErrorText"))->text(),
              QStringLiteral("File x.azi not found"));
    auto* details = window.findChild<QPlainTextEdit*>(QStringLiteral("ErrorDetails"));
    EXPECT_TRUE(details->toPlainText().startsWith(QStringLiteral("Line 12\nToken \"abc\"")));
    EXPECT_FALSE(window.DetailsShown());
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Details >>"))
            b->click();
    EXPECT_TRUE(window.DetailsShown());
}

TEST(WaitCursor, DocumentWindowsCannotCloseWhileWaiting)
{
    FrameFixture f;
    f.frame->AttachDataSet(MakeData({vtAngles}, 2), true);
    FakeDocWindow* w = f.addWindow(TWindowKind::Notepad);
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    BeginWait();
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_FALSE(w->CloseEnabled());
    EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(sub->close());
    BeginWait();
    EndWait();
    EXPECT_FALSE(w->CloseEnabled());
    EndWait();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w->CloseEnabled());
    EXPECT_TRUE(sub->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(sub->close());
}

TEST(ShortenPath, ReplacesLeadingFoldersStepByStep)
{
    const struct {
        const char* path;
        int max;
        const char* expected;
    } cases[] = {
        {"/alpha/beta/gamma/d.azi", 23, "/alpha/beta/gamma/d.azi"},  // fits
        {"d.azi", 2, "d.azi"},                                       // no folders
        {"/alpha/beta/gamma/d.azi", 22, "/.../beta/gamma/d.azi"},
        {"/alpha/beta/gamma/d.azi", 20, "/.../gamma/d.azi"},
        {"/alpha/beta/gamma/d.azi", 15, "/.../d.azi"},
        {"/alpha/beta/gamma/d.azi", 9, ".../d.azi"},
        {"/alpha/beta/gamma/d.azi", 8, "d.azi"},
        {"C:\\alpha\\beta\\gamma\\d.azi", 23, "C:\\...\\beta\\gamma\\d.azi"},
        {"C:\\alpha\\beta\\gamma\\d.azi", 12, "C:\\...\\d.azi"},
        {"C:\\alpha\\beta\\gamma\\d.azi", 11, "...\\d.azi"},
        {"C:\\alpha\\beta\\gamma\\d.azi", 4, "d.azi"},
        // A single-letter folder grows when replaced; shortening goes on.
        {"/a/b/c/d.azi", 11, "/.../d.azi"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortenPath(QString::fromLatin1(c.path), c.max), QString::fromLatin1(c.expected))
            << c.path << " " << c.max;
}

TEST(Help, EveryTopicTheProgramNamesHasAPage)
{
    InitAziResources();
    const int topics[] = {2,     65004, 65000, 65001,  65002,  65003,  906,    907,  601,  261000,
                          57000, 57001, 58000, 257000, 258000, 259000, 260000, 1000, 34000};
    for (const int topic : topics) {
        ASSERT_TRUE(HelpTopicExists(topic)) << topic;
        QFile page(QStringLiteral(":/help/topic-%1.html").arg(topic));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("<title>[^<]+</title>"))))
            << topic;
        // Real content, more than a heading.
        EXPECT_GT(html.count(QStringLiteral("<p>")), 0) << topic;
    }
    EXPECT_EQ(HelpTopicUrl(424242), HelpContentsUrl());

    ShowHelpTopic(HelpTopic::MainWindow);
    THelpBrowser* browser = THelpBrowser::Instance();
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->CurrentTitle(), QStringLiteral("The main window"));
    browser->close();
}

TEST(Help, F1InTheMainWindowOpensItsTopic)
{
    FrameFixture f;
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(f.frame.get(), &f1);
    EXPECT_EQ(THelpBrowser::Instance()->CurrentUrl(), HelpTopicUrl(HelpTopic::MainWindow));
    THelpBrowser::Instance()->close();
}

TEST(InstanceLock, FilesExistWhileAnyInstanceRuns)
{
    QTemporaryDir dir;
    EXPECT_FALSE(TInstanceLock::IsRunning(dir.path()));
    auto first = std::make_unique<TInstanceLock>(dir.path());
    ASSERT_EQ(first->FileNames().size(), 2);
    EXPECT_TRUE(first->FileNames().first().endsWith(QStringLiteral("/Azimara is running")));
    EXPECT_TRUE(TInstanceLock::IsRunning(dir.path()));
    // A second instance starts normally and shares the files.
    auto second = std::make_unique<TInstanceLock>(dir.path());
    EXPECT_EQ(second->FileNames(), first->FileNames());
    first.reset();
    EXPECT_TRUE(QFile::exists(second->FileNames().first()));
    EXPECT_TRUE(TInstanceLock::IsRunning(dir.path()));
    const QStringList names = second->FileNames();
    second.reset();
    for (const QString& name : names)
        EXPECT_FALSE(QFile::exists(name)) << name.toStdString();
    EXPECT_FALSE(TInstanceLock::IsRunning(dir.path()));
}

}  // namespace
