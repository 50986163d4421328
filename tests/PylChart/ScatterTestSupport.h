#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <cmath>

#include "PylChart/ChartTestSupport.h"
#include "PylChart/TPylBaseChart.h"

// Renders any chart at the given size and resolution onto a white image.
inline QImage RenderChart(TPylBaseChart& chart, int width, int height, int ppi = 96)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    chart.Render(p, 0, ppi, width, height, 0);
    return image;
}

// The bounding box of the pixels of the colour within `radius` of (x, y).
inline QRect InkNear(const QImage& image, int x, int y, int radius, QColor color)
{
    return InkBox(image, QRect(x - radius, y - radius, 2 * radius + 1, 2 * radius + 1), color);
}

// The pixel at which a chart of the last rendering puts data coordinates,
// computed from its scale and plot rectangle.
inline QPoint DataPixel(const TPylBaseChart& c, double x, double y)
{
    const int px =
        static_cast<int>(std::nearbyint(c.PlotWidth() * (x - c.XMin()) / (c.XMax() - c.XMin()))) +
        c.BaseX();
    const int py =
        c.BaseY() -
        static_cast<int>(std::nearbyint(c.PlotHeight() * (y - c.YMin()) / (c.YMax() - c.YMin())));
    return {px, py};
}
