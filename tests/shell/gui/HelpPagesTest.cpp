/*
 * Checks the bundled help pages against the help topics the program names. The kTopics table pairs
 * each topic number with a label for failure traces. The first test requires each listed topic to
 * resolve to a page of its own, with a title distinct from the contents page. The second walks
 * every HTML file under :/help and resolves each href and src, and the third checks that the
 * contents page links every top-level topic-*.html file. The last test clicks the import preview's
 * Help button and reads what the shared help browser shows; SetUp calls InitAziResources before
 * each test reads any :/help path.
 */
#include <gtest/gtest.h>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include "DesktopTestSupport.h"
#include "analyses/gui/TBaseSelDialog.h"
#include "analyses/gui/TCorrDialog.h"
#include "analyses/gui/TPairTestDlg.h"
#include "analyses/gui/TStatDlg.h"
#include "common/TestEnvironment.h"
#include "graphs/gui/TBaseGraphDialog.h"
#include "graphs/gui/TDistGraphDlg.h"
#include "graphs/gui/THist2VarGraphDlg.h"
#include "graphs/gui/THistGraphDlg.h"
#include "graphs/gui/TScatter2Dialog.h"
#include "io/ImportFormats.h"
#include "shell/gui/AziResources.h"
#include "shell/gui/HelpTopics.h"
#include "shell/gui/TDataTitleDlg.h"
#include "shell/gui/THelpBrowser.h"
#include "shell/gui/TImportPreview.h"
#include "shell/gui/TNewFileDlg.h"
#include "shell/gui/TNewFileWizDlg.h"
#include "shell/gui/TSetGroup.h"
#include "worksheets/gui/TChangeLayoutDlg.h"
#include "worksheets/gui/TChangeVarType.h"
#include "worksheets/gui/TDataEditor.h"
#include "worksheets/gui/TDataFormat.h"
#include "worksheets/gui/TDataGroupedDlg.h"
#include "worksheets/gui/TFillDialog.h"
#include "worksheets/gui/TFreqModeEdit.h"
#include "worksheets/gui/TSortDialog.h"

namespace {

// An unreadable file gives an empty string rather than an error, so a missing page fails later as
// an empty title or an isEmpty assertion.
QString readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Takes the text of the first <title> element and trims it; a page without a title, or whose title
// contains '<', gives an empty string because the pattern excludes '<'.
QString titleOf(const QString& html)
{
    static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
    return title.match(html).captured(1).trimmed();
}

// Every help topic the program can show: the windows' F1 topics, the dialogs'
// Help buttons page by page, the first-run topic and the error-window topic.
struct TNamedTopic {
    // Used only in the SCOPED_TRACE message, naming where the program shows the topic.
    const char* where;
    // The topic number passed to HelpTopicExists and HelpTopicUrl; it also builds the resource
    // name, e.g. 42 reads ":/help/topic-42.html".
    int topic;
};

// Two entries may carry the same number; the first test counts distinct numbers, so such entries
// must share one page.
const TNamedTopic kTopics[] = {
    {"first run", HelpTopic::FirstRun},
    {"main window F1", HelpTopic::MainWindow},
    {"notepad F1", HelpTopic::Notepad},
    {"data editor F1", TDataEditor::HelpContext},
    {"graph window F1", HelpTopic::GraphWindow},
    {"results window F1", HelpTopic::ResultsWindow},
    {"preferences, General page", HelpTopic::Preferences},
    {"preferences, Warnings page", HelpTopic::PreferenceWarnings},
    {"error reading a data file (error window)", 1000},
    {"import preview", TImportPreview::HelpContext},
    {"new data file", TNewFileDlg::HelpContext},
    {"new file wizard", TNewFileWizDlg::HelpContext},
    {"data title", TDataTitleDlg::HelpContext},
    {"subgrouping variable", TSetGroup::HelpContext},
    {"confirm grouped data", TDataGroupedDlg::HelpContext},
    {"data format", TDataFormat::HelpContext},
    {"fill", TFillDialog::HelpContext},
    {"sort", TSortDialog::HelpContext},
    {"change variable type", TChangeVarType::HelpContext},
    {"change data layout", TChangeLayoutDlg::HelpContext},
    {"frequency editor", TFreqModeEdit::HelpContext},
    {"statistics, Main page", TStatDlg::MainHelpTopic},
    {"statistics, Options page", TStatDlg::OptionsHelpTopic},
    {"selection page of the analyses and graphs", TBaseSelDialog::SelectHelpTopic},
    {"multisample, Main page", TPairTestDlg::MainHelpTopic},
    {"multisample, Options page", TPairTestDlg::OptionsHelpTopic},
    {"correlations, Main page", TCorrDialog::MainHelpTopic},
    {"graph Titles page", TBaseGraphDialog::TitlesHelpTopic},
    {"graph Fonts page", TBaseGraphDialog::FontsHelpTopic},
    {"graph Colors page", TBaseGraphDialog::ColorsHelpTopic},
    {"graph Lines & Patterns page", TBaseGraphDialog::LinesHelpTopic},
    {"histograms, Main page", THistGraphDlg::MainHelpTopic},
    {"histograms, Options page", THistGraphDlg::OptionsHelpTopic},
    {"two-variable histograms, Main page", THist2VarGraphDlg::MainHelpTopic},
    {"two-variable histograms, Options page", THist2VarGraphDlg::OptionsHelpTopic},
    {"two-variable histograms, Select page", THist2VarGraphDlg::SelectHelpTopic},
    {"distribution plots, Main page", TDistGraphDlg::MainHelpTopic},
    {"two-sample plots, Main page", TScatter2Dialog::MainHelpTopic},
};

class HelpPages : public ::testing::Test {
protected:
    void SetUp() override { InitAziResources(); }
};

// The closing size comparison makes titles unique per number: if two different topic numbers had
// pages with the same title, the set of titles would hold one fewer element than the set of
// numbers and the test fails.
TEST_F(HelpPages, EveryTopicTheProgramNamesHasItsOwnPage)
{
    const QString contentsTitle = titleOf(readResource(QStringLiteral(":/help/index.html")));
    // Without a contents title, the inequality check in the loop would only compare against an
    // empty string.
    ASSERT_FALSE(contentsTitle.isEmpty());
    QSet<QString> titles;
    for (const TNamedTopic& t : kTopics) {
        // Tags every failure in the loop with the entry's label and number, so the failing table
        // row is named.
        SCOPED_TRACE(std::string(t.where) + " " + std::to_string(t.topic));
        // Stops at the first unknown topic, because reading its page would only produce a cascade
        // of empty-text failures.
        ASSERT_TRUE(HelpTopicExists(t.topic));
        EXPECT_NE(HelpTopicUrl(t.topic), HelpContentsUrl());
        const QString html = readResource(QStringLiteral(":/help/topic-%1.html").arg(t.topic));
        const QString title = titleOf(html);
        EXPECT_FALSE(title.isEmpty());
        EXPECT_NE(title, contentsTitle);
        // The page's heading repeats its title, so the browser and the page agree.
        EXPECT_TRUE(html.contains(QStringLiteral("<h2>%1</h2>").arg(title)));
        titles.insert(title);
    }
    // Topics named at two places share a page; every other page has a title of its own.
    QSet<int> distinct;
    for (const TNamedTopic& t : kTopics)
        distinct.insert(t.topic);
    EXPECT_EQ(titles.size(), distinct.size());
}

TEST_F(HelpPages, EveryLinkLeadsToAnExistingPageOrAnchor)
{
    // Captures only double-quoted href and src values; single-quoted or unquoted attributes are
    // not checked.
    static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    int pages = 0;
    // Recursive walk over the resource tree, HTML files only.
    QDirIterator it(QStringLiteral(":/help"), {QStringLiteral("*.html")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        ++pages;
        const QString html = readResource(path);
        ASSERT_FALSE(html.isEmpty()) << path.toStdString();
        // A page path such as ":/help/a.html" becomes "qrc:/help/a.html", so relative targets
        // resolve inside the resources and an http link keeps its own scheme and fails below.
        const QUrl base(QStringLiteral("qrc") + path);
        for (auto m = link.globalMatch(html); m.hasNext();) {
            const QString target = m.next().captured(1);
            SCOPED_TRACE((path + QStringLiteral(" -> ") + target).toStdString());
            // An empty href="" is rejected outright instead of resolving to the page itself.
            ASSERT_FALSE(target.isEmpty());
            const QUrl url = base.resolved(QUrl(target));
            // The help is read offline: every link stays inside the bundled pages.
            ASSERT_EQ(url.scheme(), QStringLiteral("qrc"));
            // Turns the resolved URL back into a resource path, e.g. "qrc:/help/b.html#top" gives
            // ":/help/b.html".
            const QString file = QStringLiteral(":") + url.path();
            ASSERT_TRUE(QFileInfo(file).isFile());
            if (url.hasFragment()) {
                // Escaped so that characters such as '.' in the fragment match literally.
                const QString anchor = QRegularExpression::escape(url.fragment());
                const QRegularExpression named(QStringLiteral("(?:id|name)=\"%1\"").arg(anchor));
                EXPECT_TRUE(readResource(file).contains(named));
            }
        }
    }
    // Fails when the walk found almost nothing, instead of passing with no links checked.
    EXPECT_GT(pages, 1);
}

TEST_F(HelpPages, ContentsListsEveryPage)
{
    const QString index = readResource(QStringLiteral(":/help/index.html"));
    // Without the Subdirectories flag only files directly in :/help are checked, and each must
    // appear as a bare relative link href="topic-N.html".
    QDirIterator it(QStringLiteral(":/help"), {QStringLiteral("topic-*.html")}, QDir::Files);
    while (it.hasNext()) {
        const QString name = QFileInfo(it.next()).fileName();
        EXPECT_TRUE(index.contains(QStringLiteral("href=\"%1\"").arg(name))) << name.toStdString();
    }
}

// Uses a real preview on a sample file; the browser is a shared instance, so it is closed at the
// end.
TEST_F(HelpPages, ImportPreviewHelpButtonShowsItsTopic)
{
    DesktopFixture f;
    TImportPreview preview(
        f.frame.get(), ifText,
        TestEnvironment::dataPath(QStringLiteral("samples/angles_semicolon_decimal_comma.csv")));
    auto* buttons = preview.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    // Asserted before the click so a missing button fails cleanly instead of dereferencing null.
    ASSERT_NE(buttons->button(QDialogButtonBox::Help), nullptr);
    buttons->button(QDialogButtonBox::Help)->click();
    EXPECT_EQ(THelpBrowser::Instance()->CurrentUrl(), HelpTopicUrl(TImportPreview::HelpContext));
    EXPECT_EQ(THelpBrowser::Instance()->CurrentTitle(), QStringLiteral("Import preview"));
    THelpBrowser::Instance()->close();
}

}  // namespace
