#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <cmath>
#include <functional>
#include <numbers>

#include "PylChart/TAziHistChart.h"

// A histogram chart rendered onto an image, with the protected geometry of
// the drawing reachable by the tests.
class TTestHistChart : public TAziHistChart {
public:
    TTestHistChart()
    {
        // Quiet settings: no titles; the tests switch on what they look at.
        SetShowMainTitle(false);
    }

    QImage RenderImage(int width, int height, int ppi = 96)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        Render(p, 0, ppi, width, height, 0);
        return image;
    }

    using TPylHistChart::P;
};

// The polar convention worked independently of the chart: zero degrees up,
// clockwise, distance in pixels from the centre.
inline QPointF PolarPoint(double cx, double cy, double angle, double d)
{
    const double a = angle * std::numbers::pi / 180;
    return QPointF(cx + d * std::sin(a), cy - d * std::cos(a));
}

// A colour test that allows for smoothed edges: every channel within `tol`.
inline bool NearColor(QRgb pixel, QColor want, int tol = 40)
{
    return std::abs(qRed(pixel) - want.red()) <= tol &&
           std::abs(qGreen(pixel) - want.green()) <= tol &&
           std::abs(qBlue(pixel) - want.blue()) <= tol;
}

inline bool PixelIs(const QImage& image, QPointF at, QColor want, int tol = 40)
{
    const QPoint p(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())));
    if (!image.rect().contains(p))
        return false;
    return NearColor(image.pixel(p), want, tol);
}

// The largest distance from the centre, along the ray at `angle`, of a pixel
// of the colour, scanning from `from` to `to` in quarter-pixel steps; -1 when
// there is none.
inline double FarthestAlong(const QImage& image, double cx, double cy, double angle, QColor want,
                            double from, double to)
{
    double found = -1;
    for (double d = from; d <= to; d += 0.25)
        if (PixelIs(image, PolarPoint(cx, cy, angle, d), want))
            found = d;
    return found;
}

// The distances along the ray where a run of the colour begins (scanning
// outward), so that separate marks along a ray can be counted.
inline std::vector<double> RunsAlong(const QImage& image, double cx, double cy, double angle,
                                     QColor want, double from, double to)
{
    std::vector<double> starts;
    bool inside = false;
    for (double d = from; d <= to; d += 0.25) {
        const bool hit = PixelIs(image, PolarPoint(cx, cy, angle, d), want);
        if (hit && !inside)
            starts.push_back(d);
        inside = hit;
    }
    return starts;
}
