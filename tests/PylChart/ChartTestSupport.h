#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>

#include "PylChart/TPylBaseChart.h"

// A chart that draws what the base offers: the title, an optional legend
// box of a fixed size and the Cartesian frame. It counts its drawings.
class TFrameChart : public TPylBaseChart {
public:
    int draws = 0;
    bool withLegend = false;
    QSize legendSize{80, 40};
    QPoint legendCorner;

    // Renders at the given size and resolution onto a white image.
    QImage RenderImage(int width, int height, int ppi = 96)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        Render(p, 0, ppi, width, height, 0);
        return image;
    }

    using TPylBaseChart::DiffBrushDraw;
    using TPylBaseChart::ScaledFont;

protected:
    void DrawChart(QPainter& canvas) override
    {
        ++draws;
        baseX_ = 0;
        baseY_ = ChartHeight();
        DrawTitle(canvas);
        if (withLegend)
            DrawLegend(canvas);
        else
            legendRect_ = QRect();
        DrawXYAxes(canvas);
    }
    void DrawLegend(QPainter& canvas) override { legendCorner = PlaceLegend(canvas, legendSize); }
};

// The smallest rectangle holding every pixel of the colour inside `area`
// (an invalid rectangle when there is none).
inline QRect InkBox(const QImage& image, const QRect& area, QColor color)
{
    const QRgb want = color.rgb();
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    const QRect a = area.intersected(image.rect());
    for (int y = a.top(); y <= a.bottom(); ++y) {
        for (int x = a.left(); x <= a.right(); ++x) {
            if (image.pixel(x, y) == want) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The smallest rectangle holding every pixel darker than mid-grey (text ink).
inline QRect DarkBox(const QImage& image, const QRect& area)
{
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    const QRect a = area.intersected(image.rect());
    for (int y = a.top(); y <= a.bottom(); ++y) {
        for (int x = a.left(); x <= a.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
