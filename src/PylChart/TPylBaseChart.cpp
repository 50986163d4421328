/*
 * Draws a chart into a recorded QPicture and then replays, prints or exports that picture.
 * RenderPicture sets the chart size and resolution and runs DrawChart inside an update hold, so
 * Changed() calls made during drawing never start a nested redraw. Paint, ToImage and the
 * exporters replay picture_ over a background fill, because the picture paints no background of
 * its own. Vector exports and printing re-record the picture for their device and then record the
 * screen picture again. SaveToStream and LoadFromStream write and read the settings in one fixed
 * order, with version 1 and 2 fields appended at the end.
 */
#include "PylChart/TPylBaseChart.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageSize>
#include <QPdfWriter>
#include <QPen>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "PylChart/ChartScale.h"
#include "PylChart/ChartStream.h"
#include "PylChart/GifExport.h"
#include "PylChart/MetafileExport.h"
#include "model/StreamIO.h"
#include "shell/core/TSafeFile.h"
#include "shell/core/TVersionFileStream.h"

namespace {

// A rectangle given by its left, top, right and bottom edges, right and
// bottom being the first pixel outside.
QRect ltrb(int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive, so the size is a plain difference: ltrb(10, 20, 30, 25)
    // gives a 20 by 5 rectangle whose last pixel column is 29.
    return QRect(left, top, right - left, bottom - top);
}

int rightOf(const QRect& r)
{
    // The first column outside the rectangle, one more than QRect::right(): QRect(10, 0, 20, 5)
    // gives 30, where right() gives 29. This pairs with ltrb for exclusive edges.
    return r.left() + r.width();
}

int bottomOf(const QRect& r)
{
    return r.top() + r.height();
}

QFont chartFont(int pointSize)
{
    // The face is always the default chart font; ScaledFont converts the point size to pixels at
    // the canvas resolution when the font is selected.
    QFont f(PylDefaultFontName);
    f.setPointSize(pointSize);
    return f;
}

// Colour of series i by index, copied into seriesColors_ by the constructor; Gray and Silver each
// appear twice among the eighteen entries.
constexpr TPylColor defaultSeriesColors[18] = {
    PylColors::Blue,   PylColors::Red,   PylColors::Yellow, PylColors::Fuchsia, PylColors::Silver,
    PylColors::Lime,   PylColors::Gray,  PylColors::Aqua,   PylColors::Gray,    PylColors::Black,
    PylColors::Maroon, PylColors::Green, PylColors::White,  PylColors::Olive,   PylColors::Navy,
    PylColors::Purple, PylColors::Teal,  PylColors::Silver,
};

// Holds the update count of a chart for the time of a drawing.
class UpdateHold {
public:
    // BeginUpdate here and EndUpdate in the destructor keep the count balanced even when drawing
    // throws, and Changed() does nothing while the count is above zero.
    explicit UpdateHold(TPylBaseChart& chart) : chart_(chart) { chart_.BeginUpdate(); }
    ~UpdateHold() { chart_.EndUpdate(); }
    UpdateHold(const UpdateHold&) = delete;
    UpdateHold& operator=(const UpdateHold&) = delete;

private:
    TPylBaseChart& chart_;
};

// Starts near the float limits, so empty data leaves minimum 3.4e38 above maximum -3.4e38. NaN
// values fail both comparisons and are skipped.
void scanExtremes(const TPylDynArrayDouble& data, double& minimum, double& maximum)
{
    minimum = 3.4e38;
    maximum = -3.4e38;
    for (double v : data) {
        if (v > maximum)
            maximum = v;
        if (v < minimum)
            minimum = v;
    }
}

}  // namespace

// ---- Creation ------------------------------------------------------------------

TPylBaseChart::TPylBaseChart()
    : seriesColors_(std::begin(defaultSeriesColors), std::end(defaultSeriesColors)),
      seriesPatterns_(18, 0),
      axisSmallFont_(chartFont(PylRound(0.75 * PylDefaultFontSize))),
      legendFont_(chartFont(PylRound(0.75 * PylDefaultFontSize))),
      titleFont_(chartFont(3 * PylDefaultFontSize)),
      axesLabelFont_(chartFont(2 * PylDefaultFontSize)),
      axisLargeFont_(chartFont(PylDefaultFontSize))
{
    // Only the first eight series get distinct patterns 0 to 7; the other ten keep pattern 0 from
    // the initialiser.
    for (int i = 0; i < 8; ++i)
        seriesPatterns_[i] = i;
}

TPylBaseChart::~TPylBaseChart() = default;

// ---- Host control and rendering ----------------------------------------------

void TPylBaseChart::Resize(int width, int height)
{
    // Only the host size is stored here; chartWidth_ and chartHeight_ change when Redraw reaches
    // RenderPicture, and only if drawing is enabled.
    width_ = width;
    height_ = height;
    Redraw();
}

void TPylBaseChart::Paint(QPainter& canvas)
{
    // The background fill covers the recorded chart size and comes first, because the picture
    // leaves unpainted areas clear.
    if (!drawingEnabled_)
        return;
    FillRect(canvas, QRect(0, 0, chartWidth_, chartHeight_), PylToQColor(backgroundColor_));
    canvas.drawPicture(0, 0, picture_);
}

void TPylBaseChart::RenderPicture(const QPaintDevice* reference, int pixelsPerInch, int width,
                                  int height)
{
    // Widgets, pixmaps and images are raster devices; a picture recorded without a device is
    // for the screen unless a vector export asked for it.
    vectorRendering_ = reference ? reference->devType() != QInternal::Widget &&
                                       reference->devType() != QInternal::Pixmap &&
                                       reference->devType() != QInternal::Image
                                 : vectorRecording_;
    // The size is stored before drawing because the drawing code lays out from chartWidth_ and
    // chartHeight_, for example the title box and the legend corners.
    chartHeight_ = height;
    chartWidth_ = width;
    picture_ = QPicture();
    // A resolution of zero or less falls back to 96; fonts, box offsets and shadows are all scaled
    // from canvasPpi_.
    canvasPpi_ = pixelsPerInch > 0 ? pixelsPerInch : 96;
    {
        // The inner scope ends the painter before the bounding rectangle is set, and the hold is
        // destroyed first, since it is declared after the painter.
        QPainter canvas(&picture_);
        UpdateHold hold(*this);
        ResetCanvas(canvas);
        DrawChart(canvas);
    }
    // The bounding rectangle is forced to the full chart area, so a replay covers it whatever the
    // drawing actually touched.
    picture_.setBoundingRect(QRect(0, 0, width, height));
}

void TPylBaseChart::Render(QPainter& canvas, int left, int pixelsPerInch, int width, int height,
                           int top)
{
    // Recording for the painter's own device picks vector mode for printers and other non-raster
    // devices; the picture is then replayed at (left, top). The argument order is left,
    // resolution, width, height, top.
    RenderPicture(canvas.device(), pixelsPerInch, width, height);
    canvas.drawPicture(left, top, picture_);
}

void TPylBaseChart::RecordPicture(bool vector)
{
    // Nothing is recorded before the first sized drawing or while drawing is off.
    if (!drawingEnabled_ || chartWidth_ <= 0 || chartHeight_ <= 0)
        return;
    // vectorRecording_ matters only for a recording without a reference device, and is cleared
    // again so that later screen redraws are recorded as raster.
    vectorRecording_ = vector;
    RenderPicture(nullptr, canvasPpi_, chartWidth_, chartHeight_);
    vectorRecording_ = false;
}

void TPylBaseChart::Redraw()
{
    if (!drawingEnabled_)
        return;
    // Redraw always uses the host size and the screen resolution; the repaint callback is optional
    // and runs only when set.
    RenderPicture(nullptr, screenPpi_, width_, height_);
    if (repaint_)
        repaint_();
}

void TPylBaseChart::Changed()
{
    // Changes made between BeginUpdate and EndUpdate are not drawn; EndUpdate does not catch up,
    // so a holder that wants a drawing must call Redraw itself.
    if (drawingEnabled_ && updateCount_ == 0)
        Redraw();
}

void TPylBaseChart::BeginUpdate()
{
    ++updateCount_;
}

void TPylBaseChart::EndUpdate()
{
    // Extra EndUpdate calls are ignored rather than taking the count below zero.
    if (updateCount_ > 0)
        --updateCount_;
}

void TPylBaseChart::SetDrawingEnabled(bool value)
{
    // Switching on stores first, so that the drawing it starts takes place.
    const bool switchingOn = value && !drawingEnabled_;
    drawingEnabled_ = value;
    // Switching off leaves the last picture in place; Paint then draws nothing until drawing is
    // switched on again.
    if (switchingOn)
        Redraw();
}

QImage TPylBaseChart::ToImage() const
{
    // A chart that was never rendered at a size yields a null image, which RasterExport reports as
    // an error.
    if (chartWidth_ <= 0 || chartHeight_ <= 0)
        return QImage();
    // RGB32 has no alpha, so the image is filled with the chart background before the picture is
    // replayed onto it.
    QImage image(chartWidth_, chartHeight_, QImage::Format_RGB32);
    image.fill(PylToQColor(backgroundColor_));
    QPainter p(&image);
    p.drawPicture(0, 0, picture_);
    return image;
}

// ---- Canvas helpers ------------------------------------------------------------

void TPylBaseChart::ResetCanvas(QPainter& canvas)
{
    // Opaque mode with a background-coloured brush makes TextOut paint a box of that colour behind
    // each text, until a caller sets NoBrush.
    canvas.setBackgroundMode(Qt::OpaqueMode);
    canvas.setBrush(QBrush(PylToQColor(backgroundColor_), Qt::SolidPattern));
    canvas.setBackground(canvas.brush());
    SetPen(canvas, axesColor_, pylpsSolid, 1);
}

void TPylBaseChart::SetPen(QPainter& canvas, TPylColor color, quint8 style, int width)
{
    // The width is at least 1, and flat caps with miter joins keep line ends exactly at the given
    // coordinates.
    QPen pen(PylToQColor(color));
    pen.setStyle(PylToQtPenStyle(style));
    pen.setWidth(std::max(1, width));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    canvas.setPen(pen);
}

QFont TPylBaseChart::ScaledFont(const QFont& font) const
{
    QFont f(font);
    // A font sized in pixels reports a point size of -1, so it falls back to the default size.
    // Pixels are points times resolution over 72: 10 pt at 96 dpi is 13.3, rounded to 13, and at
    // 600 dpi it is 83.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : PylDefaultFontSize;
    f.setPixelSize(std::max(1, PylRound(points * canvasPpi_ / 72.0)));
    return f;
}

void TPylBaseChart::SelectFont(QPainter& canvas, const QFont& font)
{
    canvas.setFont(ScaledFont(font));
}

int TPylBaseChart::TextWidth(const QPainter& canvas, const QString& text) const
{
    return canvas.fontMetrics().horizontalAdvance(text);
}

// The text is ignored; every string reports the line height of the current font.
int TPylBaseChart::TextHeight(const QPainter& canvas, const QString& /*text*/) const
{
    return canvas.fontMetrics().height();
}

void TPylBaseChart::TextOut(QPainter& canvas, int x, int y, const QString& text)
{
    const QFontMetrics fm = canvas.fontMetrics();
    // Emulates an opaque text background: the text box is filled with the brush colour, but only
    // when a brush is set and the mode is opaque.
    if (canvas.brush().style() != Qt::NoBrush && canvas.backgroundMode() == Qt::OpaqueMode)
        canvas.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()),
                        canvas.brush().color());
    const QPen old = canvas.pen();
    const Qt::BGMode mode = canvas.backgroundMode();
    // Text is always black, whatever the current pen colour.
    canvas.setPen(QPen(Qt::black));
    // The box is already filled, so drawText must not paint its own background over it.
    canvas.setBackgroundMode(Qt::TransparentMode);
    // y is the top of the text box, so the baseline goes one ascent lower.
    canvas.drawText(QPoint(x, y + fm.ascent()), text);
    canvas.setBackgroundMode(mode);
    canvas.setPen(old);
}

void TPylBaseChart::TextCentred(QPainter& canvas, const QRect& rect, const QString& text)
{
    // Integer halves centre the text box: in a rect 100 wide, a 37-wide text starts at left + 31.
    const int w = TextWidth(canvas, text);
    const int h = TextHeight(canvas, text);
    TextOut(canvas, rect.left() + (rect.width() - w) / 2, rect.top() + (rect.height() - h) / 2,
            text);
}

void TPylBaseChart::TextOutTurned(QPainter& canvas, int x, int y, int tenths, const QString& text)
{
    canvas.save();
    // The origin moves to (x, y) first, so the text's top-left corner is the pivot. Qt rotates
    // clockwise for positive angles, so 900 tenths turns the text 90 degrees counter-clockwise and
    // it reads upward.
    canvas.translate(x, y);
    canvas.rotate(-tenths / 10.0);
    TextOut(canvas, 0, 0, text);
    canvas.restore();
}

void TPylBaseChart::Rectangle(QPainter& canvas, int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive; empty or inverted boxes draw nothing.
    if (right - left < 1 || bottom - top < 1)
        return;
    // Without a pen the whole box is filled, with no outline to shrink for.
    if (canvas.pen().style() == Qt::NoPen) {
        canvas.fillRect(ltrb(left, top, right, bottom), canvas.brush());
        return;
    }
    // A Qt outline covers one more pixel than its width, so the size is reduced by one: left 0,
    // right 10 gives drawRect width 9, which covers pixels 0 to 9.
    canvas.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void TPylBaseChart::RoundRect(QPainter& canvas, int left, int top, int right, int bottom,
                              int cornerWidth, int cornerHeight)
{
    if (right - left < 1 || bottom - top < 1)
        return;
    // Corner sizes are halved because the Qt radii are half of the corner width and height passed
    // in.
    canvas.drawRoundedRect(QRectF(left, top, right - left - 1, bottom - top - 1), cornerWidth / 2.0,
                           cornerHeight / 2.0);
}

void TPylBaseChart::FillRect(QPainter& canvas, const QRect& rect, const QColor& color)
{
    canvas.fillRect(rect, color);
}

void TPylBaseChart::Line(QPainter& canvas, int x1, int y1, int x2, int y2)
{
    canvas.drawLine(x1, y1, x2, y2);
}

// ---- Boxes, title, legend -------------------------------------------------------

QRect TPylBaseChart::DrawBox(QPainter& canvas, TPylBoxStyle style, const QRect& rect)
{
    // Every style at or after pylboxRSingle in the enum counts as rounded.
    const bool rounded = style >= pylboxRSingle;
    // The corner size comes from the outer box height and is reused for the inner frame of a
    // double box.
    const int corner = rect.height() / 5;
    auto frame = [&](const QRect& r) {
        if (rounded)
            RoundRect(canvas, r.left(), r.top(), rightOf(r), bottomOf(r), corner, corner);
        else
            Rectangle(canvas, r.left(), r.top(), rightOf(r), bottomOf(r));
    };
    switch (style) {
        case pylboxSingle:
        case pylboxRSingle:
            frame(rect);
            return rect;
        case pylboxDouble:
        case pylboxRDouble: {
            // The gap between the two frames grows with resolution: 96 dpi gives 1 pixel, 600 dpi
            // gives 12. Callers get the inner rectangle back.
            const int d = canvasPpi_ / 50;
            const QRect inner =
                ltrb(rect.left() + d, rect.top() + d, rightOf(rect) - d, bottomOf(rect) - d);
            frame(rect);
            frame(inner);
            return inner;
        }
        case pylboxDropShadow:
        case pylboxRDropShadow: {
            // The shadow offset is resolution / 25 (3 pixels at 96 dpi). The shadow is drawn first
            // in black, then the box over it with the caller's brush. The returned shadow
            // rectangle reaches d pixels past the box on the right and bottom.
            const int d = canvasPpi_ / 25;
            const QRect shadow = rect.translated(d, d);
            const QBrush brush = canvas.brush();
            canvas.setBrush(QBrush(Qt::black, Qt::SolidPattern));
            frame(shadow);
            canvas.setBrush(brush);
            frame(rect);
            return shadow;
        }
        default:
            // pylboxNone and any other value draw no frame and return the rectangle unchanged.
            return rect;
    }
}

void TPylBaseChart::DrawTitle(QPainter& canvas)
{
    // titleBottom_ feeds plotTop_ in DrawXYAxes, so a hidden title must leave it at 0.
    if (title_.isEmpty() || !showMainTitle_) {
        titleBottom_ = 0;
        return;
    }
    SelectFont(canvas, titleFont_);
    canvas.setBrush(QBrush(PylToQColor(titleBackgroundColor_), Qt::SolidPattern));
    const int h = TextHeight(canvas, title_);
    const int w = TextWidth(canvas, title_);
    // The box is the centred text span, widened by shrinking its left edge 5%, with the right edge
    // mirrored: chart 800 and text 200 give (400 - 100) * 0.95 = 285, so the box runs from 285 to
    // 515.
    const int left = PylRound((chartWidth_ / 2 - w / 2) * 0.95);
    // The box runs from 0.15 to 1.3 text heights below the top: for h = 40, from 6 to 52.
    const QRect box = ltrb(left, PylRound(h * 0.15), chartWidth_ - left, PylRound(h * 1.3));
    if (titleBoxStyle_ != pylboxNone)
        titleBottom_ = bottomOf(DrawBox(canvas, titleBoxStyle_, box));
    else
        titleBottom_ = h;
    // Drawn as plain text: an ampersand stays an ampersand.
    TextCentred(canvas, box, title_);
    // The pen and brush are reset, but the title font stays selected.
    ResetCanvas(canvas);
}

QPoint TPylBaseChart::PlaceLegend(QPainter& canvas, QSize size)
{
    const int w = size.width();
    const int h = size.height();
    // The shadow room equals the DrawBox shadow offset, so a drop shadow on the right or bottom
    // stays inside the chart.
    const int s = canvasPpi_ / 25;
    const bool shadow = legendBoxStyle_ == pylboxDropShadow || legendBoxStyle_ == pylboxRDropShadow;
    const int right = chartWidth_ - w - (shadow ? s : 0);
    const int bottom = chartHeight_ - h - (shadow ? s : 0);
    int left = 0;
    int top = 0;
    // Any other position, top-left included, keeps the box at (0, 0).
    switch (legendPos_) {
        case pylLegendTopRight:
            left = right;
            break;
        case pylLegendRight:
            left = right;
            top = chartHeight_ / 2 - h / 2;
            break;
        case pylLegendBottomRight:
            left = right;
            top = bottom;
            break;
        case pylLegendBottomLeft:
            top = bottom;
            break;
        case pylLegendLeft:
            top = chartHeight_ / 2 - h / 2;
            break;
        default:
            break;
    }
    const QRect box = ltrb(left, top, left + w, top + h);
    const QColor fill = PylToQColor(legendBackgroundColor_);
    canvas.setBrush(QBrush(fill, Qt::SolidPattern));
    // The legend background is filled even when the style draws no frame.
    FillRect(canvas, box, fill);
    // legendRect_ is what DrawBox returns: the inner box of a double frame or the shadow box of a
    // drop shadow. DrawXYAxes lays out the plot around it.
    legendRect_ = DrawBox(canvas, legendBoxStyle_, box);
    // The result is the outer corner, which can differ from legendRect_.
    return QPoint(left, top);
}

void TPylBaseChart::DiffBrushDraw(QPainter& canvas, TPylColor color, const QPolygon& points,
                                  qint32 pattern)
{
    // This path is only for the chart's own hatching; the setting is a saved field read back by
    // LoadFromStream.
    if (useAPIHatching_)
        throw EPylChartAssertion("Attempt to use DiffBrushDraw when UseAPIHatching is true");
    const QBrush old = canvas.brush();
    // The caller's brush is restored after the polygon is filled with the pattern brush.
    canvas.setBrush(QBrush(PylToQColor(color), PylToQtBrushStyle(pattern)));
    canvas.drawPolygon(points);
    canvas.setBrush(old);
}

// ---- Cartesian frame -------------------------------------------------------------

void TPylBaseChart::DrawXYAxes(QPainter& canvas)
{
    // Layout unit for tick length and gaps: a chart 600 high gives 8 pixels.
    const int u = chartHeight_ / 75;

    SelectFont(canvas, axesLabelFont_);
    // Axis titles are measured in the label font; a hidden title takes no room.
    const QSize xt = showXTitle_
                         ? QSize(TextWidth(canvas, xAxisTitle_), TextHeight(canvas, xAxisTitle_))
                         : QSize(0, 0);
    const QSize yt = showYTitle_
                         ? QSize(TextWidth(canvas, yAxisTitle_), TextHeight(canvas, yAxisTitle_))
                         : QSize(0, 0);

    // Automatic scales when no labels are given.
    if (xLabels_.isEmpty()) {
        // Labels are generated only while the list is empty and then kept, so the scale is fixed
        // until the labels are cleared. A scale from 0 to 50 in steps of 10 gives count 5 and six
        // labels, 0 to 50, and sets xLabelCount_ to 6.
        const TNiceScale s = NiceScale(3, 8, xDataMax_, xDataMin_);
        xMin_ = s.low;
        xMax_ = s.high;
        const int count = PylRound((s.high - s.low) / s.step);
        xLabelCount_ = count + 1;
        for (int i = 0; i <= count; ++i)
            xLabels_.append(ScaleLabel(s.low + i * s.step));
    }
    // The same for Y, with a first NiceScale argument of 4 instead of 3.
    if (yLabels_.isEmpty()) {
        const TNiceScale s = NiceScale(4, 8, yDataMax_, yDataMin_);
        yMin_ = s.low;
        yMax_ = s.high;
        const int count = PylRound((s.high - s.low) / s.step);
        yLabelCount_ = count + 1;
        for (int i = 0; i <= count; ++i)
            yLabels_.append(ScaleLabel(s.low + i * s.step));
    }

    SelectFont(canvas, axisLargeFont_);
    // The widest Y label in the large axis font sets how far the Y axis sits from the left.
    int widestY = 0;
    for (const QString& label : yLabels_)
        widestY = std::max(widestY, TextWidth(canvas, label));
    const int legendRight = rightOf(legendRect_);
    // A legend whose right edge is left of the chart's middle counts as a left legend, and the
    // plot moves right past it.
    const bool legendLeft = legendRight < chartWidth_ / 2;
    // baseX_ and baseY_ are shifted from their values on entry, so they must be set before every
    // call or the margins pile up.
    baseX_ += yt.height() + widestY + 4 * u;
    if (legendLeft)
        baseX_ += legendRight;
    const int firstXHeight = xLabels_.isEmpty() ? 0 : TextHeight(canvas, xLabels_.first());
    baseY_ -= xt.height() + firstXHeight + 4 * u;
    // The plot starts 3 units below the title, or 3 units from the top when titleBottom_ is 0.
    plotTop_ = 3 * u + titleBottom_;
    plotHeight_ = baseY_ - plotTop_;
    // A legend in the right half limits the plot to 95% of its left edge: a legend at 650 gives
    // 617. Otherwise the limit is 95% of the chart width.
    const int rightLimit = legendRect_.left() > chartWidth_ / 2 ? legendRect_.left() : chartWidth_;
    plotRight_ = PylRound(rightLimit * 0.95);
    plotWidth_ = plotRight_ - baseX_;

    // The grid background is filled before anything else of the frame, so ticks, grid lines and
    // labels are drawn over it.
    FillRect(canvas, ltrb(baseX_, plotTop_, plotRight_, baseY_), PylToQColor(gridBackgroundColor_));
    ResetCanvas(canvas);

    // Axis titles.
    SelectFont(canvas, axesLabelFont_);
    // Turned 90 degrees the title reads upward from its anchor, so the anchor sits half the title
    // width below the plot's middle to centre it; x is just right of a left legend, or 1.
    if (showYTitle_ && !yAxisTitle_.isEmpty())
        TextOutTurned(canvas, legendLeft ? legendRight + 1 : 1,
                      plotHeight_ / 2 + plotTop_ + yt.width() / 2, 900, yAxisTitle_);
    // The X title sits at the chart's bottom edge, centred under the plot.
    if (showXTitle_ && !xAxisTitle_.isEmpty())
        TextOut(canvas, plotWidth_ / 2 + baseX_ - xt.width() / 2, chartHeight_ - xt.height(),
                xAxisTitle_);

    // Axes.
    SetPen(canvas, axesColor_, axesStyle_, axesWidth_);
    Line(canvas, baseX_, baseY_, baseX_, plotTop_);
    Line(canvas, baseX_, baseY_, plotRight_, baseY_);

    SelectFont(canvas, axisLargeFont_);
    // No brush makes TextOut skip the background box behind tick labels; the axes pen is kept so
    // every tick can be drawn with it after a grid line changed the pen.
    canvas.setBrush(Qt::NoBrush);
    const QPen axesPen = canvas.pen();

    // Y ticks from the top down; the last label stands at the top.
    const int ny = yLabelCount_ != 0 ? yLabelCount_ : static_cast<int>(yLabels_.size());
    // At least two ticks are needed, because the spacing divides by ny - 1.
    if (ny >= 2) {
        // In between-ticks mode the span shrinks by one interval, so labels sit at interval
        // centres: a plot 400 high with 5 labels gives half = 40, span 320 and ticks at 40, 120,
        // …, 360 instead of 0, 100, …, 400.
        const int half = (plotHeight_ / ny) / 2;
        const int span = yLabelsBetweenTicks_ ? plotHeight_ - 2 * half : plotHeight_;
        for (int i = 0; i < ny; ++i) {
            const int y = PylRound(plotTop_ + static_cast<double>(i) * span / (ny - 1) +
                                   (yLabelsBetweenTicks_ ? half : 0));
            canvas.setPen(axesPen);
            Line(canvas, baseX_, y, baseX_ - u, y);
            // Outside between-ticks mode no grid line is drawn at the first tick or at the last
            // tick, which lie on the plot's top edge and on the X axis.
            if (drawGrid_ && ((i + 1 != 1 && i + 1 != ny) || yLabelsBetweenTicks_)) {
                SetPen(canvas, gridColor_, gridStyle_, gridWidth_);
                Line(canvas, baseX_, y, plotRight_, y);
            }
            // i = 0 is the top tick, so the labels are read in reverse and the last one stands at
            // the top.
            const int index = ny - 1 - i;
            if (index < yLabels_.size()) {
                const QString& label = yLabels_[index];
                // Right-aligned two units left of the axis and vertically centred on the tick.
                TextOut(canvas, baseX_ - 2 * u - TextWidth(canvas, label),
                        y - TextHeight(canvas, label) / 2, label);
            }
        }
    }

    // X ticks from the right; the last label stands at the right.
    const int nx = xLabelCount_ != 0 ? xLabelCount_ : static_cast<int>(xLabels_.size());
    if (nx >= 2) {
        // Same spacing as the Y ticks, counted leftward from plotRight_, so the last label stands
        // at the right end.
        const int half = (plotWidth_ / nx) / 2;
        const int span = xLabelsBetweenTicks_ ? plotWidth_ - 2 * half : plotWidth_;
        for (int i = 0; i < nx; ++i) {
            const int x = PylRound(plotRight_ - static_cast<double>(i) * span / (nx - 1) -
                                   (xLabelsBetweenTicks_ ? half : 0));
            canvas.setPen(axesPen);
            Line(canvas, x, baseY_, x, baseY_ + u);
            if (drawGrid_ && ((i + 1 != 1 && i + 1 != nx) || xLabelsBetweenTicks_)) {
                SetPen(canvas, gridColor_, gridStyle_, gridWidth_);
                Line(canvas, x, baseY_, x, plotTop_);
            }
            const int index = nx - 1 - i;
            if (index < xLabels_.size()) {
                const QString& label = xLabels_[index];
                // Centred under the tick, two units below the axis.
                TextOut(canvas, x - TextWidth(canvas, label) / 2, baseY_ + 2 * u, label);
            }
        }
    }
    ResetCanvas(canvas);
}

// ---- Printing, clipboard, export -------------------------------------------------

TPylPrintPlacement TPylBaseChart::PrintPlacement(const TPylPageMetrics& page,
                                                 const TPylPrintMargins& margins, double aspect)
{
    // Pixels per millimetre are truncated to an integer: 4960 pixels over 210 mm gives 23, not
    // 23.6. A zero millimetre size gives 1.
    const int ppmmX = page.widthMM > 0 ? page.widthPixels / page.widthMM : 1;
    const int ppmmY = page.heightMM > 0 ? page.heightPixels / page.heightMM : 1;
    // Each margin in device pixels, less the printer's unprintable offset, is at least 1 pixel.
    auto pixels = [](int factor, double mm, int offset) {
        const double v = factor * mm - offset;
        return v < 1 ? 1.0 : v;
    };
    const double left = pixels(ppmmX, margins.left, page.physicalOffset.x());
    const double right = pixels(ppmmX, margins.right, page.physicalOffset.x());
    const double top = pixels(ppmmY, margins.top, page.physicalOffset.y());
    const double bottom = pixels(ppmmY, margins.bottom, page.physicalOffset.y());
    const int usableW = page.widthPixels - PylRound(left + right);
    const int usableH = page.heightPixels - PylRound(top + bottom);

    TPylPrintPlacement p;
    // aspect is height over width. A tall or square chart takes the usable height, but at least a
    // tenth of the page, and derives the width from it; usableH 6000 with aspect 1.5 gives width
    // 4000. If that is too wide, the width sets the height instead.
    if (aspect >= 1) {
        p.height = std::max(usableH, page.heightPixels / 10);
        p.width = PylRound(p.height / aspect);
        if (p.width > usableW) {
            p.width = usableW;
            p.height = PylRound(aspect * usableW);
        }
        // The scale compares the chart height with the whole page height; Print shrinks the fonts
        // by it.
        p.scale = static_cast<double>(p.height) / page.heightPixels;
    } else {
        // A wide chart starts from the width: usableW 4500 with aspect 0.75 gives height 3375,
        // limited by the usable height.
        p.width = std::max(usableW, page.widthPixels / 10);
        p.height = PylRound(p.width * aspect);
        if (p.height > usableH) {
            p.height = usableH;
            p.width = PylRound(usableH / aspect);
        }
        p.scale = static_cast<double>(p.width) / page.widthPixels;
    }
    // The chart is centred in the area between the margins.
    p.x = PylRound(left) + (usableW - p.width) / 2;
    p.y = PylRound(top) + (usableH - p.height) / 2;
    return p;
}

void TPylBaseChart::Print(QPagedPaintDevice& device, int copies, const TPylPrintMargins& margins,
                          bool deviceMakesCopies, QPoint physicalOffset)
{
    // When the device makes the copies itself, or one copy is asked for, a single page is drawn;
    // otherwise one page is drawn per copy.
    const int pages = (deviceMakesCopies || copies < 2) ? 1 : copies;
    TPylPageMetrics page;
    page.widthPixels = device.width();
    page.heightPixels = device.height();
    page.widthMM = device.widthMM();
    page.heightMM = device.heightMM();
    page.physicalOffset = physicalOffset;
    // The recorded size is used if there is one, else the host size; with no width the aspect is
    // 1.
    int screenW = chartWidth_ > 0 ? chartWidth_ : width_;
    int screenH = chartWidth_ > 0 ? chartHeight_ : height_;
    const double aspect = screenW > 0 ? static_cast<double>(screenH) / screenW : 1.0;
    const TPylPrintPlacement at = PrintPlacement(page, margins, aspect);

    QPainter painter;
    if (!painter.begin(&device))
        throw EPylChartExport("The print job could not be started.");
    // The hold keeps Changed() from redrawing while the fonts are changed for the printer.
    BeginUpdate();
    QFont* fonts[] = {&axisSmallFont_, &legendFont_, &titleFont_, &axesLabelFont_, &axisLargeFont_};
    QFont kept[5];
    for (int i = 0; i < 5; ++i) {
        kept[i] = *fonts[i];
        const int size = fonts[i]->pointSize() > 0 ? fonts[i]->pointSize() : PylDefaultFontSize;
        // Point sizes shrink by the placement scale, truncated and then raised by one: 10 pt at
        // scale 0.85 gives 9 pt. ScaledFont then turns these into pixels at the printer's
        // resolution.
        fonts[i]->setPointSize(static_cast<int>(std::trunc(size * at.scale)) + 1);
    }
    // Fonts, update count and painter come back on every way out; the Redraw is needed because
    // Render replaced picture_ with the printer's picture.
    auto restore = [&] {
        for (int i = 0; i < 5; ++i)
            *fonts[i] = kept[i];
        EndUpdate();
        painter.end();
        Redraw();
    };
    try {
        for (int p = 0; p < pages; ++p) {
            if (p > 0)
                device.newPage();
            // The frame lies one pixel outside the chart on every side.
            if (printFrame_) {
                painter.setPen(QPen(Qt::black, 1));
                painter.setBrush(Qt::NoBrush);
                Rectangle(painter, at.x - 1, at.y - 1, at.x + at.width + 1, at.y + at.height + 1);
            }
            // Render records at the device's logical resolution, so fonts, box offsets and shadows
            // are scaled for the printer.
            Render(painter, at.x, device.logicalDpiX(), at.width, at.height, at.y);
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TPylBaseChart::CopyToClipboard()
{
    // The clipboard takes ownership of the mime data in setMimeData.
    auto* mime = new QMimeData;
    // The bitmap comes from the current screen picture, before the vector picture replaces it.
    mime->setImageData(ToImage());
    QByteArray svg;
    RecordPicture(true);
    {
        QBuffer buffer(&svg);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        // The SVG size and view box are both the chart size in pixels.
        generator.setSize(QSize(chartWidth_, chartHeight_));
        generator.setViewBox(QRect(0, 0, chartWidth_, chartHeight_));
        generator.setTitle(QStringLiteral("Azimara"));
        generator.setDescription(QStringLiteral("Azimara"));
        QPainter p(&generator);
        p.drawPicture(0, 0, picture_);
    }
    RecordPicture(false);
    mime->setData(QStringLiteral("image/svg+xml"), svg);
    QGuiApplication::clipboard()->setMimeData(mime);
}

void TPylBaseChart::RasterExport(QIODevice& out, const char* format, int quality)
{
    const QImage image = ToImage();
    // A null image, from a chart never rendered at a size, fails the same way as a failed save;
    // quality -1 asks Qt for its default.
    if (image.isNull() || !image.save(&out, format, quality))
        throw EPylChartExport("the picture could not be made");
}

void TPylBaseChart::VectorExport(QIODevice& out, int kind)
{
    const QColor background = PylToQColor(backgroundColor_);
    // SVG gets an explicit background fill because the picture paints none.
    if (kind == PylExportSvg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&out);
        generator.setSize(QSize(chartWidth_, chartHeight_));
        generator.setViewBox(QRect(0, 0, chartWidth_, chartHeight_));
        generator.setResolution(screenPpi_);
        generator.setTitle(QStringLiteral("Azimara"));
        generator.setDescription(QStringLiteral("Azimara"));
        QPainter p;
        if (!p.begin(&generator))
            throw EPylChartExport("the picture could not be made");
        p.fillRect(QRect(0, 0, chartWidth_, chartHeight_), background);
        p.drawPicture(0, 0, picture_);
        if (!p.end())
            throw EPylChartExport("the picture could not be finished");
        return;
    }
    // Every kind but SVG is written as PDF here.
    QPdfWriter writer(&out);
    writer.setResolution(screenPpi_);
    writer.setCreator(QStringLiteral("Azimara"));
    writer.setTitle(graphName_.isEmpty() ? title_ : graphName_);
    // The page is the chart size in points at the screen resolution: 800 pixels at 96 dpi give 600
    // points. With zero margins and that resolution, one picture pixel maps to one device unit.
    writer.setPageSize(
        QPageSize(QSizeF(chartWidth_ * 72.0 / screenPpi_, chartHeight_ * 72.0 / screenPpi_),
                  QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&writer))
        throw EPylChartExport("the picture could not be made");
    p.fillRect(QRect(0, 0, chartWidth_, chartHeight_), background);
    p.drawPicture(0, 0, picture_);
    if (!p.end())
        throw EPylChartExport("the picture could not be finished");
}

void TPylBaseChart::ExportToFile(const QString& fileName, int kind)
{
    // Only kinds within the Emf to Pdf range of the enum can be written; the message names the
    // kind by extension, or "?" when it has none.
    if (kind < PylExportEmf || kind > PylExportPdf) {
        const QString name = PylExportExtensions().value(kind, QStringLiteral("?"));
        throw EPylChartExport(
            QStringLiteral("Pictures of the kind %1 cannot be written.").arg(name).toStdString());
    }
    // Vector files get a picture recorded for them; the screen's comes back on every way out.
    const bool vector = kind == PylExportEmf || kind == PylExportWmf || kind == PylExportSvg ||
                        kind == PylExportPdf;
    // The destructor records the screen picture again on every way out, exceptions included;
    // raster kinds hold a null pointer and use the screen picture as it is.
    struct TScreenPicture {
        TPylBaseChart* chart;
        ~TScreenPicture()
        {
            if (chart)
                chart->RecordPicture(false);
        }
    } screen{vector ? this : nullptr};
    if (vector)
        RecordPicture(true);
    // A WMF target takes its name from PylWmfFileName.
    const QString target = kind == PylExportWmf ? PylWmfFileName(fileName) : fileName;
    // The picture goes to a temporary file that replaces the old one only when complete.
    TSafeFile out(target);
    // Marks the file as failed, so the temporary file does not replace the target, then throws the
    // file's error text.
    const auto fail = [&out](const QString& reason) {
        out.Fail(reason);
        throw EPylChartExport(out.ErrorText().toStdString());
    };
    if (!out.Open())
        fail(QString());
    QIODevice& device = out.Device();
    try {
        switch (kind) {
            case PylExportBmp:
                // -1 lets Qt choose the default quality; JPEG is written at 90.
                RasterExport(device, "BMP", -1);
                break;
            case PylExportPng:
                RasterExport(device, "PNG", -1);
                break;
            case PylExportJpeg:
                RasterExport(device, "JPEG", 90);
                break;
            case PylExportEmf:
            case PylExportWmf:
                // The metafile writer gets the picture, the chart size, the screen resolution, the
                // background colour and whether the format is WMF.
                if (!PylWriteMetafile(picture_, QSize(chartWidth_, chartHeight_), screenPpi_,
                                      PylToQColor(backgroundColor_), kind == PylExportWmf, device))
                    throw EPylChartExport("the picture could not be made");
                break;
            case PylExportGif:
                if (!PylWriteGif(ToImage(), device))
                    throw EPylChartExport("the picture could not be made");
                break;
            // The remaining kinds go to VectorExport, which writes SVG for PylExportSvg and PDF
            // for every other kind.
            default:
                VectorExport(device, kind);
        }
    } catch (const EPylChartExport& e) {
        // A failed write is the reason; else what the writer said.
        fail(out.Failed() ? out.Reason() : QString::fromStdString(e.what()));
    }
    // The target is replaced only here; a failed commit is reported like a failed open.
    if (!out.Commit())
        fail(QString());
}

// ---- Data and series ---------------------------------------------------------------

void TPylBaseChart::SetData(const TPylDynArrayDouble& xData, const TPylDynArrayDouble& yData,
                            const TPylDynArrayDouble& zData, const TPylDynArrayInt& seriesCodes,
                            const QStringList* seriesNames, int /*extra*/, int selectedGroup)
{
    // The data is stored without calling Changed(), so the chart is not redrawn here.
    xData_ = xData;
    yData_ = yData;
    zData_ = zData;
    seriesCodes_ = seriesCodes;
    // A null list keeps the current series names.
    if (seriesNames)
        seriesNames_ = *seriesNames;
    selectedGroup_ = selectedGroup;
    // Only the data extremes are recomputed; the axis ranges and labels from an earlier drawing
    // stay.
    ComputeDataExtremes();
}

void TPylBaseChart::ComputeDataExtremes()
{
    scanExtremes(xData_, xDataMin_, xDataMax_);
    scanExtremes(yData_, yDataMin_, yDataMax_);
    scanExtremes(zData_, zDataMin_, zDataMax_);
}

int TPylBaseChart::SeriesTotal() const
{
    // Without series codes all data is one series.
    if (seriesCodes_.empty())
        return 1;
    // A seriesCount_ of -1 means the count is the number of distinct codes, taken from a sorted
    // copy: {3, 1, 3, 2} gives 3.
    if (seriesCount_ != -1)
        return seriesCount_;
    TPylDynArrayInt codes = seriesCodes_;
    std::sort(codes.begin(), codes.end());
    return static_cast<int>(std::unique(codes.begin(), codes.end()) - codes.begin());
}

TPylColor TPylBaseChart::SeriesColor(int i) const
{
    // An index out of range gives colour 0 rather than failing.
    return i >= 0 && i < static_cast<int>(seriesColors_.size()) ? seriesColors_[i] : 0;
}

qint32 TPylBaseChart::SeriesPattern(int i) const
{
    return i >= 0 && i < static_cast<int>(seriesPatterns_.size()) ? seriesPatterns_[i] : 0;
}

void TPylBaseChart::SetSeriesColor(int i, TPylColor color)
{
    if (i < 0)
        return;
    // Setting past the end grows the list, and any slots in between get 0.
    if (i >= static_cast<int>(seriesColors_.size()))
        seriesColors_.resize(i + 1, 0);
    seriesColors_[i] = color;
    Changed();
}

void TPylBaseChart::SetSeriesPattern(int i, qint32 pattern)
{
    if (i < 0)
        return;
    if (i >= static_cast<int>(seriesPatterns_.size()))
        seriesPatterns_.resize(i + 1, 0);
    seriesPatterns_[i] = pattern;
    Changed();
}

// ---- Setters that re-render ----------------------------------------------------------

#define PYL_CHANGING_SETTER(Name, Type, field) \
    void TPylBaseChart::Set##Name(Type v)      \
    {                                          \
        field = v;                             \
        Changed();                             \
    }

// Each setter stores the value and calls Changed(), which redraws unless drawing is off or an
// update hold is active.
PYL_CHANGING_SETTER(XLabelCount, int, xLabelCount_)
PYL_CHANGING_SETTER(YLabelCount, int, yLabelCount_)
PYL_CHANGING_SETTER(XAxisTitle, const QString&, xAxisTitle_)
PYL_CHANGING_SETTER(YAxisTitle, const QString&, yAxisTitle_)
PYL_CHANGING_SETTER(Title, const QString&, title_)
PYL_CHANGING_SETTER(LegendTitle, const QString&, legendTitle_)
PYL_CHANGING_SETTER(AxesColor, TPylColor, axesColor_)
PYL_CHANGING_SETTER(GridColor, TPylColor, gridColor_)
PYL_CHANGING_SETTER(LegendBackgroundColor, TPylColor, legendBackgroundColor_)
PYL_CHANGING_SETTER(BackgroundColor, TPylColor, backgroundColor_)
PYL_CHANGING_SETTER(GridBackgroundColor, TPylColor, gridBackgroundColor_)
PYL_CHANGING_SETTER(TitleBackgroundColor, TPylColor, titleBackgroundColor_)
PYL_CHANGING_SETTER(StatsLinesColor, TPylColor, statsLinesColor_)
PYL_CHANGING_SETTER(LegendBoxStyle, TPylBoxStyle, legendBoxStyle_)
PYL_CHANGING_SETTER(TitleBoxStyle, TPylBoxStyle, titleBoxStyle_)
PYL_CHANGING_SETTER(AxesStyle, quint8, axesStyle_)
PYL_CHANGING_SETTER(GridStyle, quint8, gridStyle_)
PYL_CHANGING_SETTER(AxesWidth, int, axesWidth_)
PYL_CHANGING_SETTER(GridWidth, int, gridWidth_)
PYL_CHANGING_SETTER(XLabels, const QStringList&, xLabels_)
PYL_CHANGING_SETTER(YLabels, const QStringList&, yLabels_)
PYL_CHANGING_SETTER(SeriesNames, const QStringList&, seriesNames_)
PYL_CHANGING_SETTER(AxisSmallFont, const QFont&, axisSmallFont_)
PYL_CHANGING_SETTER(LegendFont, const QFont&, legendFont_)
PYL_CHANGING_SETTER(TitleFont, const QFont&, titleFont_)
PYL_CHANGING_SETTER(AxesLabelFont, const QFont&, axesLabelFont_)
PYL_CHANGING_SETTER(AxisLargeFont, const QFont&, axisLargeFont_)
PYL_CHANGING_SETTER(PatternedBars, bool, patternedBars_)
PYL_CHANGING_SETTER(OutlineShapes, bool, outlineShapes_)
PYL_CHANGING_SETTER(OutlineSymbols, bool, outlineSymbols_)
PYL_CHANGING_SETTER(PrintFrame, bool, printFrame_)
PYL_CHANGING_SETTER(DrawGrid, bool, drawGrid_)
PYL_CHANGING_SETTER(LegendPos, quint8, legendPos_)

#undef PYL_CHANGING_SETTER

// ---- Saved record ----------------------------------------------------------------------

void TPylBaseChart::SaveToStream(QDataStream& s, bool withData) const
{
    using namespace AziStream;
    using namespace ChartStream;
    // LoadFromStream reads exactly this order, so a field added or moved here must be changed
    // there as well. The data block is present only when withData is set, and it must be read with
    // the same flag.
    if (withData) {
        WriteDoubleArray(s, zData_);
        WriteDoubleArray(s, yData_);
        WriteDoubleArray(s, xData_);
        WriteIntArray(s, seriesCodes_);
        // Twelve doubles in a fixed order, the reserved ones included to keep the layout.
        for (double v : {xMax_, yMax_, reservedDouble1_, xMin_, yMin_, reservedDouble2_, xDataMax_,
                         yDataMax_, zDataMax_, xDataMin_, yDataMin_, zDataMin_})
            WriteDouble(s, v);
        WriteInt32(s, selectedGroup_);
        WriteInt32(s, seriesCount_);
    }
    WriteInt32(s, xLabelCount_);
    WriteInt32(s, yLabelCount_);
    WriteInt32(s, reservedInt_);
    for (const QString* t :
         {&xAxisTitle_, &yAxisTitle_, &reservedString_, &title_, &legendTitle_, &fileName_})
        WriteString(s, *t);
    for (TPylColor c : {axesColor_, gridColor_, legendBackgroundColor_, backgroundColor_,
                        gridBackgroundColor_, titleBackgroundColor_, statsLinesColor_})
        WriteInt32(s, c);
    // The box style enums are stored as single bytes.
    for (quint8 b : {quint8(legendBoxStyle_), quint8(titleBoxStyle_), axesStyle_, gridStyle_})
        WriteByte(s, b);
    WriteInt32(s, axesWidth_);
    WriteInt32(s, gridWidth_);
    for (bool b : {patternedBars_, outlineShapes_, outlineSymbols_})
        WriteBool(s, b);
    for (const QStringList* l :
         {&xLabels_, &yLabels_, &reservedList1_, &seriesNames_, &reservedList2_})
        WriteStringList(s, *l);
    WriteIntArray(s, seriesColors_);
    WriteIntArray(s, seriesPatterns_);
    for (const QFont* f :
         {&axisSmallFont_, &legendFont_, &titleFont_, &axesLabelFont_, &axisLargeFont_})
        WriteFont(s, *f);
    WriteBool(s, xLabelsBetweenTicks_);
    WriteBool(s, printFrame_);
    WriteBool(s, useAPIHatching_);
    WriteByte(s, legendPos_);
    WriteBool(s, drawGrid_);
    // Version 1 rows.
    WriteBool(s, showMainTitle_);
    WriteBool(s, showXTitle_);
    WriteBool(s, showYTitle_);
    WriteByte(s, reservedByte_);
    WriteBool(s, showLegendTitle_);
    WriteString(s, graphName_);
    // Version 2 rows.
    WriteInt32(s, storedSeriesCount_);
    WriteBool(s, xAutoScale_);
    WriteBool(s, yAutoScale_);
}

void TPylBaseChart::LoadFromStream(QDataStream& s, bool withData)
{
    using namespace ChartStream;
    // The version gates the optional rows at the end of the record; every field before them is
    // read for every version.
    const quint16 version = TVersionFileStream::VersionOf(s, RecordVersion);
    if (withData) {
        zData_ = ReadDoubleArray(s);
        yData_ = ReadDoubleArray(s);
        xData_ = ReadDoubleArray(s);
        seriesCodes_ = ReadIntArray(s);
        for (double* v : {&xMax_, &yMax_, &reservedDouble1_, &xMin_, &yMin_, &reservedDouble2_,
                          &xDataMax_, &yDataMax_, &zDataMax_, &xDataMin_, &yDataMin_, &zDataMin_})
            ReadInto(s, *v);
        ReadInto(s, selectedGroup_);
        ReadInto(s, seriesCount_);
    }
    ReadInto(s, xLabelCount_);
    ReadInto(s, yLabelCount_);
    ReadInto(s, reservedInt_);
    for (QString* t :
         {&xAxisTitle_, &yAxisTitle_, &reservedString_, &title_, &legendTitle_, &fileName_})
        *t = AziStream::ReadString(s);
    for (TPylColor* c : {&axesColor_, &gridColor_, &legendBackgroundColor_, &backgroundColor_,
                         &gridBackgroundColor_, &titleBackgroundColor_, &statsLinesColor_})
        ReadInto(s, *c);
    // The box styles are read through byte variables because the record stores them as bytes; they
    // are then cast back to the enum.
    quint8 legendBox = legendBoxStyle_;
    quint8 titleBox = titleBoxStyle_;
    ReadInto(s, legendBox);
    ReadInto(s, titleBox);
    legendBoxStyle_ = static_cast<TPylBoxStyle>(legendBox);
    titleBoxStyle_ = static_cast<TPylBoxStyle>(titleBox);
    ReadInto(s, axesStyle_);
    ReadInto(s, gridStyle_);
    ReadInto(s, axesWidth_);
    ReadInto(s, gridWidth_);
    ReadInto(s, patternedBars_);
    ReadInto(s, outlineShapes_);
    ReadInto(s, outlineSymbols_);
    for (QStringList* l : {&xLabels_, &yLabels_, &reservedList1_, &seriesNames_, &reservedList2_})
        *l = AziStream::ReadStringList(s);
    // Series colours and patterns are replaced by the stored lists, whatever their length.
    seriesColors_ = ReadIntArray(s);
    seriesPatterns_ = ReadIntArray(s);
    for (QFont* f : {&axisSmallFont_, &legendFont_, &titleFont_, &axesLabelFont_, &axisLargeFont_})
        ReadFont(s, *f);
    ReadInto(s, xLabelsBetweenTicks_);
    ReadInto(s, printFrame_);
    ReadInto(s, useAPIHatching_);
    ReadInto(s, legendPos_);
    ReadInto(s, drawGrid_);
    // Version 0 records end after drawGrid_, so the later fields keep their current values.
    if (version >= 1) {
        ReadInto(s, showMainTitle_);
        ReadInto(s, showXTitle_);
        ReadInto(s, showYTitle_);
        ReadInto(s, reservedByte_);
        ReadInto(s, showLegendTitle_);
        graphName_ = AziStream::ReadString(s);
    }
    // Before version 2 the stored series count and the auto-scale flags are left as they were.
    if (version >= 2) {
        ReadInto(s, storedSeriesCount_);
        ReadInto(s, xAutoScale_);
        ReadInto(s, yAutoScale_);
    }
}
