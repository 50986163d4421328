#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include "PylChart/TAziHistChart.h"
#include "analyses/SampleForming.h"
#include "graphs/gui/TChartPage.h"
#include "graphs/gui/TGraphCommands.h"
#include "graphs/gui/TGraphicsWin.h"
#include "graphs/gui/THistGraphDlg.h"
#include "model/TAzi2Dat.h"
#include "model/TAziVariable.h"
#include "shell/gui/DesktopTestSupport.h"
#include "worksheets/gui/PrinterSelection.h"

namespace {

// Ticks exactly the named variables of a dialog's list.
void TickOnly(TBaseSelDialog& d, const QStringList& names)
{
    for (int row = 0; row < d.VarSelect->count(); ++row)
        d.VarSelect->item(row)->setCheckState(
            names.contains(d.VarSelect->item(row)->text()) ? Qt::Checked : Qt::Unchecked);
}

// The main window with the graph commands on Bearings.azi (copied to the test folder).
class GraphFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPrinterListSource([] { return QStringList(); });
        commands = std::make_unique<TGraphCommands>(*f.frame);
        const QString file = f.path(QStringLiteral("Bearings.azi"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(AZI_SOURCE_DIR "/SampData/Bearings.azi"), file));
        f.desktop().OpenDataFile(file, true, false, true);
        ASSERT_NE(f.ws().DataSet(), nullptr);
        f.frame->UpdateActions();
    }
    void TearDown() override
    {
        commands.reset();
        SetPrinterListSource(nullptr);
    }

    TAzi2Dat& data() { return *f.ws().DataSet(); }
    int VarIndex(const QString& name)
    {
        for (int i = 1; i <= data().GetVarCount(); ++i)
            if (data().GetVariable(i)->Name() == name)
                return i;
        return 0;
    }
    // Observations of the bearing in the rows of a subset (empty: all rows).
    int Observations(const QString& label)
    {
        const TAziVariable* bearing = data().GetVariable(VarIndex(QStringLiteral("Bearing")));
        const std::vector<bool> rows = SubsetRows(data(), label);
        int n = 0;
        for (int r = 1; r <= bearing->Count(); ++r)
            if ((rows.empty() || rows[r - 1]) && !bearing->IsMissing(r) && !bearing->IsEmpty(r))
                ++n;
        return n;
    }
    TGraphicsWin* win() { return TGraphCommands::GraphWin(*f.frame); }

    DesktopFixture f;
    std::unique_ptr<TGraphCommands> commands;
};

double Sum(const std::vector<double>& row)
{
    double s = 0;
    for (double v : row)
        s += v;
    return s;
}

}  // namespace

// Histograms of the bearings: a plain type makes one graph per subgroup of the subgrouping
// variable, a stacked type one graph of all subgroups, no subgrouping one graph. Each graph
// counts the observations of its sample; roses, stacked or not, are captioned "Rose".
TEST_F(GraphFlow, HistogramCommandMakesOneGraphPerSample)
{
    struct Case {
        bool grouped;
        bool stacked;
    };
    for (const Case& k : {Case{true, false}, Case{true, true}, Case{false, false}}) {
        if (win())
            delete win()->PlacedWindow();  // a fresh graph window for each case
        QApplication::processEvents();
        ModalDriver<THistGraphDlg> driver([&](THistGraphDlg& d) {
            TickOnly(d, {"Bearing"});
            if (k.grouped) {
                d.GroupVar->setCurrentIndex(d.GroupVar->findText(QStringLiteral("Site")));
                d.Grouping->setChecked(true);
            } else {
                d.NoGrouping->setChecked(true);
            }
            (k.stacked ? d.StackRose : d.Rose)->setChecked(true);
            d.OKBtn->click();
        });
        f.frame->UpdateActions();
        ASSERT_TRUE(f.frame->RunCommand(QStringLiteral("ActGraHisto")));
        EXPECT_EQ(driver.runs, 1);
        f.expectIdle("histograms");
        ASSERT_NE(win(), nullptr);

        const std::vector<QString> labels =
            k.grouped && !k.stacked ? SubsetLabels(data()) : std::vector<QString>{QString()};
        if (k.grouped) {
            ASSERT_GE(SubsetLabels(data()).size(), 2u);
        }
        ASSERT_EQ(win()->PageCount(), static_cast<int>(labels.size()));
        for (int i = 0; i < win()->PageCount(); ++i) {
            const auto* chart = dynamic_cast<const TAziHistChart*>(win()->ChartAt(i));
            ASSERT_NE(chart, nullptr);
            EXPECT_EQ(win()->PageCaption(i), QStringLiteral("Rose")) << i;
            double counted = 0;
            for (const auto& row : chart->Frequencies())
                counted += Sum(row);
            EXPECT_EQ(counted, Observations(labels[i])) << i;
            EXPECT_EQ(static_cast<int>(chart->Frequencies().size()),
                      k.stacked ? static_cast<int>(SubsetLabels(data()).size()) : 1);
            EXPECT_TRUE(chart->DrawingEnabled());
        }
        EXPECT_TRUE(win()->GetModified());
    }
}

// Cancelling the dialog makes no window.
TEST_F(GraphFlow, CancelledHistogramDialogMakesNothing)
{
    ModalDriver<THistGraphDlg> driver([](THistGraphDlg& d) { d.reject(); });
    ASSERT_TRUE(f.frame->RunCommand(QStringLiteral("ActGraHisto")));
    EXPECT_EQ(driver.runs, 1);
    EXPECT_EQ(win(), nullptr);
    f.expectIdle("cancelled");
}

// The main window with the graph window showing a rose diagram of the bearings. With
// AZI_SCREENSHOT_DIR set the window is saved there as graph-window.png (run under xvfb-run
// with "-platform xcb" for the program's look on a desktop).
TEST_F(GraphFlow, RoseDiagramInTheMainWindow)
{
    f.frame->resize(960, 640);
    QApplication::processEvents();
    ModalDriver<THistGraphDlg> driver([](THistGraphDlg& d) {
        TickOnly(d, {"Bearing"});
        d.NoGrouping->setChecked(true);
        d.Rose->setChecked(true);
        d.OKBtn->click();
    });
    ASSERT_TRUE(f.frame->RunCommand(QStringLiteral("ActGraHisto")));
    ASSERT_NE(win(), nullptr);
    win()->PlacedWindow()->setGeometry(40, 20, 620, 500);
    QApplication::processEvents();
    f.frame->UpdateActions();
    EXPECT_EQ(f.frame->ActiveKind(), TWindowKind::GraphWindow);
    EXPECT_EQ(f.frame->Action(QStringLiteral("ActFileExport"))->statusTip(),
              QStringLiteral("Export graphs"));
    EXPECT_TRUE(f.frame->Action(QStringLiteral("ActGraEdit"))->isEnabled());

    const QImage shot = f.frame->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The rose is drawn on the page: ink on its white background.
    auto* page = qobject_cast<TChartPage*>(win()->Notebook()->currentWidget());
    ASSERT_NE(page, nullptr);
    const QRect area(page->mapTo(f.frame.get(), QPoint(0, 0)) * shot.devicePixelRatio(),
                     page->size() * shot.devicePixelRatio());
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(shot.pixel(x, y)).lightness() < 200)
                ++ink;
    EXPECT_GT(ink, 1000);

    const QString dir = qEnvironmentVariable("AZI_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(dir).filePath(QStringLiteral("graph-window.png"))));
    }
}
