#pragma once

#include <QDataStream>
#include <QFont>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

#include "PylChart/PylGConst.h"

// Raised when a chart operation is used against its contract (a programming
// error, not a user error).
class QIODevice;

class EPylChartAssertion : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Raised when a picture file cannot be written.
class EPylChartExport : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Page margins of a print in millimetres.
struct TPylPrintMargins {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

// Where a chart lands on a printed page, in device pixels, and the factor
// its fonts are scaled by.
struct TPylPrintPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    double scale = 1;
};

// Description of a page for the print layout: size in device pixels and in
// millimetres, and the physical offset of the printable area in pixels.
struct TPylPageMetrics {
    int widthPixels = 0;
    int heightPixels = 0;
    int widthMM = 0;
    int heightMM = 0;
    QPoint physicalOffset;
};

// The drawing component every graph descends from. It owns the plotted data
// (copies), titles, labels, fonts, colours and the legend settings; it draws
// through the subclass's DrawChart into a recorded picture of the target's
// pixel size and replays that picture onto the target (screen, printer,
// image, SVG, PDF). A repaint replays the picture; only a change of a
// property, a resize or an explicit Redraw draws again.
//
// The component has no window of its own: the widget that shows it reports
// its size with Resize, calls Paint from its paint handler and repaints when
// the repaint handler fires.
class TPylBaseChart {
public:
    TPylBaseChart();
    virtual ~TPylBaseChart();
    TPylBaseChart(const TPylBaseChart&) = delete;
    TPylBaseChart& operator=(const TPylBaseChart&) = delete;

    // ---- Host control ---------------------------------------------------------
    // Size of the control that shows the chart; a change re-renders.
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    int ScreenPixelsPerInch() const { return screenPpi_; }
    void SetScreenPixelsPerInch(int ppi) { screenPpi_ = ppi; }
    // Called after every rendering for the control, so the host can repaint.
    void SetRepaintHandler(std::function<void()> handler) { repaint_ = std::move(handler); }

    // ---- Rendering ------------------------------------------------------------
    // Replays the last picture (on the background colour) when drawing is enabled.
    virtual void Paint(QPainter& canvas);
    // Draws the chart into a new picture of width x height pixels with fonts
    // at pixelsPerInch, then plays it onto canvas at (left, top).
    virtual void Render(QPainter& canvas, int left, int pixelsPerInch, int width, int height,
                        int top);
    // Renders for the control (its size, the screen resolution) when drawing
    // is enabled, and asks the host to repaint.
    void Redraw();
    // Re-renders when drawing is enabled and no update is held.
    void Changed();
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return updateCount_ > 0; }
    int UpdateCount() const { return updateCount_; }
    const QPicture& Picture() const { return picture_; }
    // The picture as the control shows it: ChartWidth x ChartHeight pixels on
    // the background colour.
    QImage ToImage() const;

    // ---- Output ---------------------------------------------------------------
    // Prints on a paged device (a printer or a PDF writer). The device must
    // not have a painter open. `deviceMakesCopies`: the device repeats pages
    // itself, so one page is drawn.
    virtual void Print(QPagedPaintDevice& device, int copies, const TPylPrintMargins& margins,
                       bool deviceMakesCopies = false, QPoint physicalOffset = QPoint());
    // Puts the picture (as SVG) and a bitmap of it on the clipboard.
    virtual void CopyToClipboard();
    // Writes a picture file of the kind by index (see PylExportExtensions).
    // Raises EPylChartExport when the file cannot be written or the kind is
    // not available.
    virtual void ExportToFile(const QString& fileName, int kind);
    // The record of the chart in a desktop or undo stream; the stream's
    // desktop version (the current one for other streams) decides which
    // rows are read.
    virtual void SaveToStream(QDataStream& stream, bool withData) const;
    virtual void LoadFromStream(QDataStream& stream, bool withData);
    virtual void SetData(const TPylDynArrayDouble& xData, const TPylDynArrayDouble& yData,
                         const TPylDynArrayDouble& zData, const TPylDynArrayInt& seriesCodes,
                         const QStringList* seriesNames, int extra, int selectedGroup);

    // Version of the records written now.
    static constexpr quint16 RecordVersion = 3;

    // Where a chart of the given aspect (height / width) lands on a page.
    static TPylPrintPlacement PrintPlacement(const TPylPageMetrics& page,
                                             const TPylPrintMargins& margins, double aspect);

    // ---- Series ---------------------------------------------------------------
    int SeriesTotal() const;
    TPylColor SeriesColor(int i) const;
    qint32 SeriesPattern(int i) const;
    void SetSeriesColor(int i, TPylColor color);
    void SetSeriesPattern(int i, qint32 pattern);
    const TPylDynArrayInt& SeriesColors() const { return seriesColors_; }
    const TPylDynArrayInt& SeriesPatterns() const { return seriesPatterns_; }

    // ---- Properties -----------------------------------------------------------
    bool DrawingEnabled() const { return drawingEnabled_; }
    void SetDrawingEnabled(bool value);

    int XLabelCount() const { return xLabelCount_; }
    void SetXLabelCount(int v);
    int YLabelCount() const { return yLabelCount_; }
    void SetYLabelCount(int v);
    const QString& XAxisTitle() const { return xAxisTitle_; }
    void SetXAxisTitle(const QString& v);
    const QString& YAxisTitle() const { return yAxisTitle_; }
    void SetYAxisTitle(const QString& v);
    const QString& Title() const { return title_; }
    void SetTitle(const QString& v);
    const QString& LegendTitle() const { return legendTitle_; }
    void SetLegendTitle(const QString& v);
    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& v) { fileName_ = v; }
    const QString& GraphName() const { return graphName_; }
    void SetGraphName(const QString& v) { graphName_ = v; }

    TPylColor AxesColor() const { return axesColor_; }
    void SetAxesColor(TPylColor v);
    TPylColor GridColor() const { return gridColor_; }
    void SetGridColor(TPylColor v);
    TPylColor LegendBackgroundColor() const { return legendBackgroundColor_; }
    void SetLegendBackgroundColor(TPylColor v);
    TPylColor BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(TPylColor v);
    TPylColor GridBackgroundColor() const { return gridBackgroundColor_; }
    void SetGridBackgroundColor(TPylColor v);
    TPylColor TitleBackgroundColor() const { return titleBackgroundColor_; }
    void SetTitleBackgroundColor(TPylColor v);
    TPylColor StatsLinesColor() const { return statsLinesColor_; }
    void SetStatsLinesColor(TPylColor v);

    TPylBoxStyle LegendBoxStyle() const { return legendBoxStyle_; }
    void SetLegendBoxStyle(TPylBoxStyle v);
    TPylBoxStyle TitleBoxStyle() const { return titleBoxStyle_; }
    void SetTitleBoxStyle(TPylBoxStyle v);
    quint8 AxesStyle() const { return axesStyle_; }
    void SetAxesStyle(quint8 v);
    quint8 GridStyle() const { return gridStyle_; }
    void SetGridStyle(quint8 v);
    int AxesWidth() const { return axesWidth_; }
    void SetAxesWidth(int v);
    int GridWidth() const { return gridWidth_; }
    void SetGridWidth(int v);

    const QStringList& XLabels() const { return xLabels_; }
    void SetXLabels(const QStringList& v);
    const QStringList& YLabels() const { return yLabels_; }
    void SetYLabels(const QStringList& v);
    const QStringList& SeriesNames() const { return seriesNames_; }
    void SetSeriesNames(const QStringList& v);

    const QFont& AxisSmallFont() const { return axisSmallFont_; }
    void SetAxisSmallFont(const QFont& v);
    const QFont& LegendFont() const { return legendFont_; }
    void SetLegendFont(const QFont& v);
    const QFont& TitleFont() const { return titleFont_; }
    void SetTitleFont(const QFont& v);
    const QFont& AxesLabelFont() const { return axesLabelFont_; }
    void SetAxesLabelFont(const QFont& v);
    const QFont& AxisLargeFont() const { return axisLargeFont_; }
    void SetAxisLargeFont(const QFont& v);

    bool PatternedBars() const { return patternedBars_; }
    void SetPatternedBars(bool v);
    bool OutlineShapes() const { return outlineShapes_; }
    void SetOutlineShapes(bool v);
    bool OutlineSymbols() const { return outlineSymbols_; }
    void SetOutlineSymbols(bool v);
    bool PrintFrame() const { return printFrame_; }
    void SetPrintFrame(bool v);
    bool UseAPIHatching() const { return useAPIHatching_; }
    void SetUseAPIHatching(bool v) { useAPIHatching_ = v; }
    bool DrawGrid() const { return drawGrid_; }
    void SetDrawGrid(bool v);
    quint8 LegendPos() const { return legendPos_; }
    void SetLegendPos(quint8 v);

    bool ShowMainTitle() const { return showMainTitle_; }
    void SetShowMainTitle(bool v) { showMainTitle_ = v; }
    bool ShowXTitle() const { return showXTitle_; }
    void SetShowXTitle(bool v) { showXTitle_ = v; }
    bool ShowYTitle() const { return showYTitle_; }
    void SetShowYTitle(bool v) { showYTitle_ = v; }
    bool ShowLegendTitle() const { return showLegendTitle_; }
    void SetShowLegendTitle(bool v) { showLegendTitle_ = v; }

    double XMax() const { return xMax_; }
    void SetXMax(double v) { xMax_ = v; }
    double XMin() const { return xMin_; }
    void SetXMin(double v) { xMin_ = v; }
    double YMax() const { return yMax_; }
    void SetYMax(double v) { yMax_ = v; }
    double YMin() const { return yMin_; }
    void SetYMin(double v) { yMin_ = v; }
    bool XLabelsBetweenTicks() const { return xLabelsBetweenTicks_; }
    void SetXLabelsBetweenTicks(bool v) { xLabelsBetweenTicks_ = v; }
    bool YLabelsBetweenTicks() const { return yLabelsBetweenTicks_; }
    void SetYLabelsBetweenTicks(bool v) { yLabelsBetweenTicks_ = v; }
    bool XAutoScale() const { return xAutoScale_; }
    void SetXAutoScale(bool v) { xAutoScale_ = v; }
    bool YAutoScale() const { return yAutoScale_; }
    void SetYAutoScale(bool v) { yAutoScale_ = v; }
    int SelectedGroup() const { return selectedGroup_; }
    void SetSelectedGroup(int v) { selectedGroup_ = v; }
    int StoredSeriesCount() const { return storedSeriesCount_; }
    void SetStoredSeriesCount(int v) { storedSeriesCount_ = v; }
    // Number of series; -1 means the number of distinct series codes.
    int SeriesCount() const { return seriesCount_; }
    void SetSeriesCountField(int v) { seriesCount_ = v; }

    // ---- Data -----------------------------------------------------------------
    const TPylDynArrayDouble& XData() const { return xData_; }
    const TPylDynArrayDouble& YData() const { return yData_; }
    const TPylDynArrayDouble& ZData() const { return zData_; }
    const TPylDynArrayInt& SeriesCodes() const { return seriesCodes_; }
    double XDataMin() const { return xDataMin_; }
    double XDataMax() const { return xDataMax_; }
    double YDataMin() const { return yDataMin_; }
    double YDataMax() const { return yDataMax_; }
    double ZDataMin() const { return zDataMin_; }
    double ZDataMax() const { return zDataMax_; }

    // ---- Layout of the last rendering (pixels of its target) ------------------
    int ChartWidth() const { return chartWidth_; }
    int ChartHeight() const { return chartHeight_; }
    int PlotTop() const { return plotTop_; }
    int PlotHeight() const { return plotHeight_; }
    int PlotRight() const { return plotRight_; }
    int PlotWidth() const { return plotWidth_; }
    int BaseX() const { return baseX_; }
    int BaseY() const { return baseY_; }
    // Left, top, right, bottom as the record keeps them (right and bottom
    // are the first pixel outside).
    QRect LegendRect() const { return legendRect_; }
    int LegendLeft() const { return legendRect_.left(); }
    int LegendTop() const { return legendRect_.top(); }
    int LegendRight() const { return legendRect_.left() + legendRect_.width(); }
    int LegendBottom() const { return legendRect_.top() + legendRect_.height(); }
    int TitleBottom() const { return titleBottom_; }

protected:
    // Each concrete chart draws its whole graph here.
    virtual void DrawChart(QPainter& canvas) = 0;
    virtual void DrawLegend(QPainter& canvas) = 0;
    virtual void DrawTitle(QPainter& canvas);
    // The Cartesian frame: axes, ticks, labels, grid and axis titles. Expects
    // BaseX = 0 and BaseY = ChartHeight, and the title and legend drawn.
    virtual void DrawXYAxes(QPainter& canvas);
    // Places the legend box of the given size by LegendPos, fills and frames
    // it and sets LegendRect to its content rectangle. Returns the corner.
    virtual QPoint PlaceLegend(QPainter& canvas, QSize size);

    // Draws a frame of the style on rect and returns the content rectangle
    // (left, top, right, bottom with right/bottom outside, as a QRect).
    QRect DrawBox(QPainter& canvas, TPylBoxStyle style, const QRect& rect);
    // Fills a polygon with the colour and pattern, keeping the canvas brush.
    void DiffBrushDraw(QPainter& canvas, TPylColor color, const QPolygon& points, qint32 pattern);

    // ---- Canvas helpers (device pixels) ---------------------------------------
    // Pixels per inch of the rendering in progress (fonts scale with it).
    int CanvasPixelsPerInch() const { return canvasPpi_; }
    // The rendering in progress is for a vector device (SVG, PDF, metafile, printer), which
    // has no pen that inverts what lies below.
    bool VectorRendering() const { return vectorRendering_; }
    // Opaque background, solid brush of the background colour, solid pen of
    // the axes colour, width 1.
    void ResetCanvas(QPainter& canvas);
    // Selects a font at its point size for the current pixels per inch.
    void SelectFont(QPainter& canvas, const QFont& font);
    QFont ScaledFont(const QFont& font) const;
    int TextWidth(const QPainter& canvas, const QString& text) const;
    int TextHeight(const QPainter& canvas, const QString& text) const;
    // Text with its top-left corner at (x, y). With a brush that is not clear
    // the text cell is first filled with the brush colour (opaque text).
    void TextOut(QPainter& canvas, int x, int y, const QString& text);
    // Text on one line centred in the rectangle (left, top, right, bottom).
    void TextCentred(QPainter& canvas, const QRect& rect, const QString& text);
    // Text turned counter-clockwise by the angle in tenths of a degree, whose
    // unturned top-left corner is at (x, y).
    void TextOutTurned(QPainter& canvas, int x, int y, int tenths, const QString& text);
    // Rectangle from (left, top) to (right, bottom), right and bottom outside,
    // filled with the brush and outlined with the pen.
    static void Rectangle(QPainter& canvas, int left, int top, int right, int bottom);
    static void RoundRect(QPainter& canvas, int left, int top, int right, int bottom,
                          int cornerWidth, int cornerHeight);
    static void FillRect(QPainter& canvas, const QRect& rect, const QColor& color);
    static void Line(QPainter& canvas, int x1, int y1, int x2, int y2);
    void SetPen(QPainter& canvas, TPylColor color, quint8 style, int width);

    // Fields the drawing code of subclasses sets directly.
    int plotTop_ = 0;
    int plotHeight_ = 0;
    int plotRight_ = 0;
    int plotWidth_ = 0;
    int baseX_ = 0;
    int baseY_ = 0;
    int chartHeight_ = 0;
    int chartWidth_ = 0;
    QRect legendRect_;
    int titleBottom_ = 0;
    int seriesCount_ = -1;

private:
    void ComputeDataExtremes();
    void RenderPicture(const QPaintDevice* reference, int pixelsPerInch, int width, int height);
    void RasterExport(QIODevice& out, const char* format, int quality);
    void VectorExport(QIODevice& out, int kind);
    // Records the picture again, for vector devices or (vector false) for the screen.
    void RecordPicture(bool vector);

    // Host control.
    int width_ = 0;
    int height_ = 0;
    int screenPpi_ = 96;
    std::function<void()> repaint_;
    int canvasPpi_ = 96;
    bool vectorRendering_ = false;
    bool vectorRecording_ = false;

    QPicture picture_;
    int updateCount_ = 0;
    qint32 reservedInt_ = 0;
    int yLabelCount_ = 0;
    int xLabelCount_ = 0;
    QString yAxisTitle_;
    QString xAxisTitle_;
    QString title_;
    QString reservedString_;
    TPylColor axesColor_ = PylColors::Black;
    TPylColor gridColor_ = PylColors::Black;
    TPylColor legendBackgroundColor_ = PylColors::White;
    TPylColor backgroundColor_ = PylColors::White;
    TPylColor gridBackgroundColor_ = PylColors::White;
    TPylBoxStyle legendBoxStyle_ = pylboxNone;
    TPylBoxStyle titleBoxStyle_ = pylboxNone;
    quint8 axesStyle_ = pylpsSolid;
    quint8 gridStyle_ = pylpsDash;
    QStringList yLabels_;
    QStringList xLabels_;
    QStringList seriesNames_;
    QStringList reservedList1_;
    QStringList reservedList2_;
    TPylDynArrayInt seriesColors_;
    TPylDynArrayInt seriesPatterns_;
    QFont axisSmallFont_;
    QFont legendFont_;
    QFont titleFont_;
    QFont axesLabelFont_;
    QFont axisLargeFont_;
    TPylColor titleBackgroundColor_ = PylColors::White;
    bool patternedBars_ = false;
    TPylColor statsLinesColor_ = PylColors::Blue;
    bool drawingEnabled_ = false;
    QString fileName_;
    int gridWidth_ = 0;
    int axesWidth_ = 0;
    bool outlineShapes_ = false;
    double xMax_ = 0;
    double xMin_ = 0;
    double yMax_ = 0;
    double reservedDouble1_ = 0;
    double yMin_ = 0;
    double reservedDouble2_ = 0;
    bool xLabelsBetweenTicks_ = false;
    bool printFrame_ = false;
    bool useAPIHatching_ = false;
    double xDataMax_ = 0;
    double zDataMin_ = 0;
    double yDataMax_ = 0;
    double xDataMin_ = 0;
    double yDataMin_ = 0;
    double zDataMax_ = 0;
    bool drawGrid_ = false;
    int selectedGroup_ = 0;
    quint8 legendPos_ = 0;
    QString legendTitle_;
    bool outlineSymbols_ = false;
    bool showMainTitle_ = false;
    bool showXTitle_ = false;
    quint8 reservedByte_ = 0;
    bool showLegendTitle_ = false;
    bool showYTitle_ = false;
    QString graphName_;
    int storedSeriesCount_ = 0;
    bool yAutoScale_ = true;
    bool xAutoScale_ = true;
    bool yLabelsBetweenTicks_ = false;
    TPylDynArrayDouble xData_;
    TPylDynArrayDouble zData_;
    TPylDynArrayDouble yData_;
    TPylDynArrayInt seriesCodes_;
};
