#include <gtest/gtest.h>
#include <QAction>
#include <QIcon>
#include <QScreen>
#include <QToolBar>

#include "GuiTestSupport.h"

namespace {

// The main window at the screen's scale. The test "screenshots_at_scale_2" runs this with
// QT_SCALE_FACTOR=2 and AZI_EXPECT_SCALE=2: the grabbed window then has twice as many pixels
// each way, and every tool-bar and window icon is drawn at that resolution (from SVG), not
// enlarged from a small picture.
TEST(HighDpi, WindowAndIconsDrawAtTheScreenScale)
{
    FrameFixture f;
    const qreal scale = f.frame->devicePixelRatioF();
    const QByteArray expected = qgetenv("AZI_EXPECT_SCALE");
    if (!expected.isEmpty()) {
        EXPECT_EQ(scale, expected.toDouble());
    }
    EXPECT_EQ(scale, f.frame->screen()->devicePixelRatio());

    const QImage shot = f.frame->grab().toImage();
    EXPECT_EQ(shot.size(), f.frame->size() * scale);
    EXPECT_EQ(shot.devicePixelRatio(), scale);

    auto* bar = f.frame->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    const QSize iconSize = bar->iconSize();
    int icons = 0;
    for (QAction* action : bar->actions()) {
        if (action->icon().isNull())
            continue;
        const QPixmap pixmap = action->icon().pixmap(iconSize, scale);
        EXPECT_EQ(pixmap.size(), iconSize * scale) << action->objectName().toStdString();
        ++icons;
    }
    EXPECT_GT(icons, 10);
    const QPixmap windowIcon = f.frame->windowIcon().pixmap(QSize(64, 64), scale);
    EXPECT_EQ(windowIcon.size(), QSize(64, 64) * scale);
}

}  // namespace
