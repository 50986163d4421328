#pragma once

#include <QBrush>
#include <QByteArray>
#include <QFont>
#include <QPaintEngine>
#include <QPen>
#include <QTransform>

#include "PylChart/TMetafileWriter.h"

// A paint engine that turns QPainter drawing into GDI-like metafile calls
// on a writer (EMF or placeable WMF). Lines, polygons, rectangles and
// ellipses keep their kind; paths, arcs and rotated shapes are flattened to
// polygons; text becomes text records with a font whose escapement carries
// the rotation. Pens, brushes and fonts are created when a drawing needs a
// new one: the new object is selected and the one it replaces deleted.
// Pixmaps and clipping are not recorded.
class TMetafilePaintEngine : public QPaintEngine {
public:
    explicit TMetafilePaintEngine(TMetafileWriter& writer);

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawLines(const QLineF* lines, int lineCount) override;
    void drawRects(const QRectF* rects, int rectCount) override;
    void drawEllipse(const QRectF& rect) override;
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override;
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override;
    Type type() const override { return QPaintEngine::User; }

    // The file written by the last begin/end pair.
    const QByteArray& Result() const { return result_; }

private:
    QPoint MapPoint(const QPointF& p) const;
    QPolygon MapPolygon(const QPolygonF& polygon) const;
    QRect MapRect(const QRectF& rect) const;
    double TransformScale() const;
    bool AxisAligned() const;
    void SelectPen(bool visible);
    void SelectBrush(bool visible);
    void SelectFont(const TMetaFont& font);
    void SetFillMode(Qt::FillRule rule);
    void FillPolygons(const QList<QPolygon>& polygons, Qt::FillRule rule);

    TMetafileWriter& writer_;
    QByteArray result_;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    int dpi_ = 96;

    TMetaPen currentPen_;
    TMetaBrush currentBrush_;
    TMetaFont currentFont_;
    int penHandle_ = -1;
    int brushHandle_ = -1;
    int fontHandle_ = -1;
    QRgb textColor_ = 0;
    bool textColorSet_ = false;
    int fillMode_ = 0;
};
