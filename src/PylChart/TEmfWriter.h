#pragma once

#include "PylChart/TMetafileWriter.h"

// Writes an Enhanced Metafile. Logical units are 1/16 of a picture pixel
// (MM_TEXT on a reference device declared at 16 times the picture's
// resolution), so that coordinates keep sub-pixel precision.
class TEmfWriter : public TMetafileWriter {
public:
    static constexpr int Scale = 16;

    void Begin(QSize pixels, int dpi) override;
    QByteArray Finish() override;
    int UnitsPerPixel() const override { return Scale; }

    int CreatePen(const TMetaPen& pen) override;
    int CreateBrush(const TMetaBrush& brush) override;
    int CreateFont(const TMetaFont& font) override;
    void SelectObject(int handle) override;
    void DeleteObject(int handle) override;

    void SetTextColor(QRgb color) override;
    void SetBkMode(int mode) override;
    void SetTextAlign(int align) override;
    void SetPolyFillMode(int mode) override;

    void Polyline(const QPolygon& points) override;
    void Polygon(const QPolygon& points) override;
    void PolyPolygon(const QList<QPolygon>& polygons) override;
    void Rectangle(const QRect& box) override;
    void Ellipse(const QRect& box) override;
    void TextOut(QPoint at, const QString& text, const QVector<int>& advances) override;

private:
    // Starts a record of the type; EndRecord fills in its size.
    qsizetype StartRecord(std::uint32_t type);
    void EndRecord(qsizetype start);
    void SimpleRecord(std::uint32_t type, std::uint32_t value);
    void PutBounds(const QRect& r);
    void PolyRecord(std::uint32_t type, const QPolygon& points);

    QByteArray out_;
    QSize pixels_;
    int dpi_ = 96;
    std::uint32_t records_ = 0;
};
