#pragma once

#include "PylChart/TMetafileWriter.h"

// Writes a placeable Windows Metafile: the placeable header (key, bounding
// box, units per inch, checksum), the standard header and 16-bit records.
// Logical units are a quarter of a picture pixel, fewer when the picture is
// so large that 16-bit coordinates would overflow.
class TWmfWriter : public TMetafileWriter {
public:
    void Begin(QSize pixels, int dpi) override;
    QByteArray Finish() override;
    int UnitsPerPixel() const override { return scale_; }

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
    qsizetype StartRecord(unsigned function);
    void EndRecord(qsizetype start);
    void PolyRecord(unsigned function, const QPolygon& points);
    void BoxRecord(unsigned function, const QRect& box);

    QByteArray records_;
    QSize pixels_;
    int dpi_ = 96;
    int scale_ = 4;
    std::uint32_t maxRecordWords_ = 0;
};
