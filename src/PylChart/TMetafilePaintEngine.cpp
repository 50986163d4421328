/*
 * Turns QPainter drawing into calls on a metafile writer. begin resets the cached state and starts
 * the writer, and updateState only caches pen, brush and transform. Each draw call maps
 * coordinates through the transform into the writer's logical units, selects matching GDI objects
 * and emits the shape or text; end finishes the writer and keeps the bytes. Pen, brush, font, text
 * colour and fill mode are written only when they change, so runs of equal drawing share one
 * object.
 */
#include "PylChart/TMetafilePaintEngine.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace {

// No pen returns the null style without cap or join bits. Other dash patterns become solid, caps
// other than flat and square become round, and joins other than bevel and round become miter.
std::uint32_t penStyle(const QPen& pen)
{
    std::uint32_t style = MetaGdi::PsSolid;
    switch (pen.style()) {
        case Qt::NoPen:
            return MetaGdi::PsNull;
        case Qt::DashLine:
            style = MetaGdi::PsDash;
            break;
        case Qt::DotLine:
            style = MetaGdi::PsDot;
            break;
        case Qt::DashDotLine:
            style = MetaGdi::PsDashDot;
            break;
        case Qt::DashDotDotLine:
            style = MetaGdi::PsDashDotDot;
            break;
        default:
            break;
    }
    switch (pen.capStyle()) {
        case Qt::FlatCap:
            style |= MetaGdi::PsEndcapFlat;
            break;
        case Qt::SquareCap:
            style |= MetaGdi::PsEndcapSquare;
            break;
        default:
            style |= MetaGdi::PsEndcapRound;
            break;
    }
    switch (pen.joinStyle()) {
        case Qt::BevelJoin:
            style |= MetaGdi::PsJoinBevel;
            break;
        case Qt::RoundJoin:
            style |= MetaGdi::PsJoinRound;
            break;
        default:
            style |= MetaGdi::PsJoinMiter;
            break;
    }
    return style;
}

// No brush gets colour 0, so any two invisible brushes compare equal and SelectBrush reuses them.
TMetaBrush metaBrush(const QBrush& brush)
{
    TMetaBrush b;
    b.color = brush.color().rgb();
    switch (brush.style()) {
        case Qt::NoBrush:
            b.style = MetaGdi::BsNull;
            b.color = 0;
            break;
        case Qt::HorPattern:
            b = {MetaGdi::BsHatched, b.color, MetaGdi::HsHorizontal};
            break;
        case Qt::VerPattern:
            b = {MetaGdi::BsHatched, b.color, MetaGdi::HsVertical};
            break;
        case Qt::FDiagPattern:
            b = {MetaGdi::BsHatched, b.color, MetaGdi::HsFDiagonal};
            break;
        case Qt::BDiagPattern:
            b = {MetaGdi::BsHatched, b.color, MetaGdi::HsBDiagonal};
            break;
        case Qt::CrossPattern:
            b = {MetaGdi::BsHatched, b.color, MetaGdi::HsCross};
            break;
        case Qt::DiagCrossPattern:
            b = {MetaGdi::BsHatched, b.color, MetaGdi::HsDiagCross};
            break;
        default:
            // Solid, dense patterns, gradients and textures: the brush colour.
            b.style = MetaGdi::BsSolid;
            break;
    }
    return b;
}

bool isClosed(const QPolygon& p)
{
    return p.size() >= 3 && p.first() == p.last();
}

}  // namespace

// With all features declared, QPainter hands transforms, paths and brushes to this engine instead
// of emulating them.
TMetafilePaintEngine::TMetafilePaintEngine(TMetafileWriter& writer)
    : QPaintEngine(QPaintEngine::AllFeatures), writer_(writer)
{
}

bool TMetafilePaintEngine::begin(QPaintDevice* device)
{
    // Without a device or a positive logical dpi, 96 dpi and an empty size are used. Handles of -1
    // mean nothing is selected, so the first SelectPen, SelectBrush and SelectFont always create
    // objects.
    dpi_ = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
    const QSize size = device ? QSize(device->width(), device->height()) : QSize();
    result_.clear();
    pen_ = QPen();
    brush_ = QBrush();
    transform_ = QTransform();
    penHandle_ = brushHandle_ = fontHandle_ = -1;
    textColorSet_ = false;
    fillMode_ = 0;
    writer_.Begin(size, dpi_);
    writer_.SetBkMode(MetaGdi::Transparent);
    writer_.SetTextAlign(MetaGdi::TaBaseline);
    return true;
}

bool TMetafilePaintEngine::end()
{
    result_ = writer_.Finish();
    return true;
}

void TMetafilePaintEngine::updateState(const QPaintEngineState& state)
{
    // Nothing is written here; the next draw call selects objects for the new state.
    const DirtyFlags flags = state.state();
    if (flags & DirtyPen)
        pen_ = state.pen();
    if (flags & DirtyBrush)
        brush_ = state.brush();
    if (flags & DirtyTransform)
        transform_ = state.transform();
}

QPoint TMetafilePaintEngine::MapPoint(const QPointF& p) const
{
    // At 16 units per pixel with no transform, (10.3, 2) becomes (165, 32), since 164.8 rounds to
    // 165.
    const QPointF q = transform_.map(p) * writer_.UnitsPerPixel();
    return QPoint(static_cast<int>(std::lround(q.x())), static_cast<int>(std::lround(q.y())));
}

QPolygon TMetafilePaintEngine::MapPolygon(const QPolygonF& polygon) const
{
    QPolygon out;
    out.reserve(polygon.size());
    for (const QPointF& p : polygon)
        out.append(MapPoint(p));
    return out;
}

QRect TMetafilePaintEngine::MapRect(const QRectF& rect) const
{
    // Each edge is rounded on its own, and width and height are their differences: QRectF(1, 1, 2,
    // 2) at 16 units gives QRect(16, 16, 32, 32).
    const QRectF r = transform_.mapRect(rect.normalized());
    const double u = writer_.UnitsPerPixel();
    const int left = static_cast<int>(std::lround(r.left() * u));
    const int top = static_cast<int>(std::lround(r.top() * u));
    const int right = static_cast<int>(std::lround(r.right() * u));
    const int bottom = static_cast<int>(std::lround(r.bottom() * u));
    return QRect(left, top, right - left, bottom - top);
}

double TMetafilePaintEngine::TransformScale() const
{
    // This is the average length scale of the transform: a uniform scale of 2 has determinant 4
    // and gives 2, and a rotation gives 1.
    return std::sqrt(std::abs(transform_.determinant()));
}

bool TMetafilePaintEngine::AxisAligned() const
{
    return transform_.type() <= QTransform::TxScale;
}

void TMetafilePaintEngine::SelectPen(bool visible)
{
    // A cosmetic pen keeps its own width of at least one pixel under any transform. Other pens are
    // scaled by TransformScale and then held to at least one pixel: a 0.5-wide pen scaled by 3 is
    // 1.5 pixels, which is 24 units at 16 per pixel.
    TMetaPen want;
    if (!visible || pen_.style() == Qt::NoPen) {
        want.style = MetaGdi::PsNull;
        want.width = 1;
    } else {
        want.style = penStyle(pen_);
        want.color = pen_.color().rgb();
        const double pixels =
            pen_.isCosmetic() ? std::max(pen_.widthF(), 1.0) : pen_.widthF() * TransformScale();
        want.width = std::max(
            1, static_cast<int>(std::lround(std::max(pixels, 1.0) * writer_.UnitsPerPixel())));
    }
    // The new pen is selected before the old one is deleted, so the deleted object is never the
    // selected one.
    if (penHandle_ >= 0 && want == currentPen_)
        return;
    const int h = writer_.CreatePen(want);
    writer_.SelectObject(h);
    if (penHandle_ >= 0)
        writer_.DeleteObject(penHandle_);
    penHandle_ = h;
    currentPen_ = want;
}

void TMetafilePaintEngine::SelectBrush(bool visible)
{
    // Invisible means the null brush; caching and call order are as in SelectPen.
    const TMetaBrush want = metaBrush(visible ? brush_ : QBrush(Qt::NoBrush));
    if (brushHandle_ >= 0 && want == currentBrush_)
        return;
    const int h = writer_.CreateBrush(want);
    writer_.SelectObject(h);
    if (brushHandle_ >= 0)
        writer_.DeleteObject(brushHandle_);
    brushHandle_ = h;
    currentBrush_ = want;
}

void TMetafilePaintEngine::SelectFont(const TMetaFont& font)
{
    if (fontHandle_ >= 0 && font == currentFont_)
        return;
    const int h = writer_.CreateFont(font);
    writer_.SelectObject(h);
    if (fontHandle_ >= 0)
        writer_.DeleteObject(fontHandle_);
    fontHandle_ = h;
    currentFont_ = font;
}

void TMetafilePaintEngine::SetFillMode(Qt::FillRule rule)
{
    const int mode = rule == Qt::WindingFill ? MetaGdi::Winding : MetaGdi::Alternate;
    if (mode != fillMode_) {
        writer_.SetPolyFillMode(mode);
        fillMode_ = mode;
    }
}

void TMetafilePaintEngine::FillPolygons(const QList<QPolygon>& polygons, Qt::FillRule rule)
{
    SetFillMode(rule);
    // Several outlines share one PolyPolygon so that the fill rule makes holes across all of them,
    // as in the Qt path.
    if (polygons.size() == 1)
        writer_.Polygon(polygons.first());
    else
        writer_.PolyPolygon(polygons);
}

void TMetafilePaintEngine::drawPath(const QPainterPath& path)
{
    QList<QPolygon> polygons;
    // toSubpathPolygons already applies the transform, so the points are only scaled to logical
    // units here; subpaths with fewer than two points are dropped.
    for (const QPolygonF& sub : path.toSubpathPolygons(transform_)) {
        QPolygon p;
        for (const QPointF& q : sub) {
            const QPointF s = q * writer_.UnitsPerPixel();
            p.append(
                QPoint(static_cast<int>(std::lround(s.x())), static_cast<int>(std::lround(s.y()))));
        }
        if (p.size() >= 2)
            polygons.append(p);
    }
    if (polygons.isEmpty())
        return;
    const bool filled = brush_.style() != Qt::NoBrush;
    const bool stroked = pen_.style() != Qt::NoPen;
    const bool allClosed = std::all_of(polygons.begin(), polygons.end(), isClosed);
    // Filled and all closed, or filled without a pen: one fill, with the pen when there is one.
    // Filled with an open outline: the fill uses the null pen, and every outline is then stroked
    // as a polyline. Not filled: polylines only.
    if (filled) {
        // A GDI polygon closes its outline; open outlines are drawn apart.
        SelectPen(stroked && allClosed);
        SelectBrush(true);
        FillPolygons(polygons, path.fillRule());
        if (allClosed || !stroked)
            return;
    }
    if (!stroked)
        return;
    SelectPen(true);
    for (const QPolygon& p : polygons)
        writer_.Polyline(p);
}

void TMetafilePaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode)
{
    // Polyline mode needs a visible pen. The fill modes still select the null pen for NoPen, and
    // convex and odd-even modes fill by the alternate rule.
    if (pointCount < 2)
        return;
    const QPolygon polygon = MapPolygon(QPolygonF(QList<QPointF>(points, points + pointCount)));
    if (mode == PolylineMode) {
        if (pen_.style() == Qt::NoPen)
            return;
        SelectPen(true);
        writer_.Polyline(polygon);
        return;
    }
    SelectPen(true);
    SelectBrush(true);
    FillPolygons({polygon}, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
}

void TMetafilePaintEngine::drawLines(const QLineF* lines, int lineCount)
{
    if (pen_.style() == Qt::NoPen)
        return;
    SelectPen(true);
    for (int i = 0; i < lineCount; ++i)
        writer_.Polyline(QPolygon({MapPoint(lines[i].p1()), MapPoint(lines[i].p2())}));
}

void TMetafilePaintEngine::drawRects(const QRectF* rects, int rectCount)
{
    for (int i = 0; i < rectCount; ++i) {
        // Under rotation or shear a rectangle goes through drawPath, so its corners turn with the
        // transform.
        if (!AxisAligned()) {
            QPainterPath path;
            path.addRect(rects[i]);
            drawPath(path);
            continue;
        }
        SelectPen(true);
        SelectBrush(true);
        writer_.Rectangle(MapRect(rects[i]));
    }
}

void TMetafilePaintEngine::drawEllipse(const QRectF& rect)
{
    // As in drawRects; the path's ellipse is flattened into polygons.
    if (!AxisAligned()) {
        QPainterPath path;
        path.addEllipse(rect);
        drawPath(path);
        return;
    }
    SelectPen(true);
    SelectBrush(true);
    writer_.Ellipse(MapRect(rect));
}

void TMetafilePaintEngine::drawTextItem(const QPointF& p, const QTextItem& textItem)
{
    const QString text = textItem.text();
    if (text.isEmpty())
        return;
    const QFont font = textItem.font();
    const double scale = TransformScale();
    const double units = writer_.UnitsPerPixel();
    // For example, 9 pt at 96 dpi is 12 pixels.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi_ / 72.0;
    // Qt turns clockwise on the screen, a GDI escapement counter-clockwise.
    const double degrees = -std::atan2(transform_.m12(), transform_.m11()) * 180 / std::numbers::pi;
    // The escapement is in tenths of a degree, 0 .. 3599. A 90-degree clockwise Qt rotation has
    // m11 0 and m12 1, giving -90 degrees, then -900, then 2700.
    int escapement = static_cast<int>(std::lround(degrees * 10));
    if (escapement < 0)
        escapement += 3600;
    TMetaFont meta;
    // A negative height asks GDI for that character height: 12 pixels unscaled at 16 units give
    // -192.
    meta.height = -std::max(1, static_cast<int>(std::lround(pixels * scale * units)));
    meta.escapement = escapement % 3600;
    meta.weight = std::clamp(static_cast<int>(font.weight()), 1, 1000);
    meta.italic = font.italic();
    meta.underline = font.underline();
    meta.strikeOut = font.strikeOut();
    meta.face = font.family();
    SelectFont(meta);
    const QRgb color = pen_.color().rgb();
    // The pen colour is written as the text colour only for the first text or when it changes.
    if (!textColorSet_ || color != textColor_) {
        writer_.SetTextColor(color);
        textColor_ = color;
        textColorSet_ = true;
    }
    // Advances of each UTF-16 unit, rounded so that their sum stays exact.
    const QFontMetricsF metrics(font, paintDevice());
    QVector<int> advances;
    advances.reserve(text.size());
    // Prefix widths 6.4, 12.8 and 19.2 round to 6, 13 and 19. The advances 6, 7, 6 then add up to
    // the rounded total of 19, where rounding each glyph alone would give 18.
    int done = 0;
    for (qsizetype i = 1; i <= text.size(); ++i) {
        const int upTo =
            static_cast<int>(std::lround(metrics.horizontalAdvance(text.left(i)) * scale * units));
        advances.append(upTo - done);
        done = upTo;
    }
    // MapPoint gives the baseline start, which matches the baseline alignment set in begin.
    writer_.TextOut(MapPoint(p), text, advances);
}

void TMetafilePaintEngine::drawPixmap(const QRectF& /*r*/, const QPixmap& /*pm*/,
                                      const QRectF& /*sr*/)
{
    // Charts draw no pixmaps; a metafile of vectors and text has no place for them here.
}
