#include <QDir>
#include <QImage>
#include <QRadioButton>
#include <QTabWidget>

#include "graphs/gui/GraphDialogFixture.h"
#include "graphs/gui/THistGraphDlg.h"
#include "graphs/gui/TScatter2Dialog.h"

using namespace GraphDialogTesting;

// The histogram dialog on its Options and Colors pages and the two-sample plot dialog, shown
// and grabbed. With AZI_SCREENSHOT_DIR set, the pictures are written there as PNG files
// (docs/screenshots of the repository).
TEST_F(GraphDialogTest, DialogScreenshots)
{
    auto data = MakeSet({{vtAngles, "Bearing"}, {vtLinear, "Distance (km)"}, {vtSubgroup, "Site"}});
    THistGraphDlg hist(*data);
    THistGraphDlg colors(*data);
    colors.PageControl1->setCurrentWidget(colors.ColorsPage);
    colors.PlotSeries->setCurrentRow(2);
    TScatter2Dialog scatter(*data);
    const std::pair<QDialog*, const char*> shots[] = {{&hist, "histogram-dialog.png"},
                                                      {&colors, "histogram-dialog-colors.png"},
                                                      {&scatter, "two-sample-dialog.png"}};
    const QByteArray dir = qgetenv("AZI_SCREENSHOT_DIR");
    for (auto [dialog, name] : shots) {
        dialog->resize(dialog->sizeHint().expandedTo(QSize(560, 400)));
        dialog->show();
        const QImage image = dialog->grab().toImage();
        EXPECT_GE(image.width(), 560) << name;
        // Something is drawn besides the window background.
        EXPECT_GT(image.colorCount() == 0
                      ? image.convertToFormat(QImage::Format_Indexed8).colorCount()
                      : image.colorCount(),
                  2)
            << name;
        if (!dir.isEmpty()) {
            EXPECT_TRUE(
                image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name))));
        }
        dialog->hide();
    }
}
