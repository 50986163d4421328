#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QVector>
#include <cstdint>

// GDI pen as a metafile record describes it (style bits, width in logical units).
struct TMetaPen {
    std::uint32_t style = 0;
    int width = 1;
    QRgb color = 0;
    bool operator==(const TMetaPen&) const = default;
};

// GDI brush: style (solid 0, null 1, hatched 2), colour and hatch kind.
struct TMetaBrush {
    std::uint32_t style = 0;
    QRgb color = 0;
    std::uint32_t hatch = 0;
    bool operator==(const TMetaBrush&) const = default;
};

// GDI logical font: height < 0 is the em height in logical units,
// escapement in tenths of a degree counter-clockwise.
struct TMetaFont {
    int height = 0;
    int escapement = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString face;
    bool operator==(const TMetaFont&) const = default;
};

// Pen style bits, brush styles, hatches and modes shared by both formats.
namespace MetaGdi {
inline constexpr std::uint32_t PsSolid = 0, PsDash = 1, PsDot = 2, PsDashDot = 3, PsDashDotDot = 4,
                               PsNull = 5;
inline constexpr std::uint32_t PsEndcapRound = 0, PsEndcapSquare = 0x100, PsEndcapFlat = 0x200;
inline constexpr std::uint32_t PsJoinRound = 0, PsJoinBevel = 0x1000, PsJoinMiter = 0x2000;
inline constexpr std::uint32_t PsGeometric = 0x10000;
inline constexpr std::uint32_t BsSolid = 0, BsNull = 1, BsHatched = 2;
inline constexpr std::uint32_t HsHorizontal = 0, HsVertical = 1, HsFDiagonal = 2, HsBDiagonal = 3,
                               HsCross = 4, HsDiagCross = 5;
inline constexpr int Transparent = 1;
inline constexpr int TaBaseline = 24;
inline constexpr int Alternate = 1, Winding = 2;
// A GDI colour reference: red in the low byte.
inline std::uint32_t ColorRef(QRgb c)
{
    return static_cast<std::uint32_t>(qRed(c)) | (static_cast<std::uint32_t>(qGreen(c)) << 8) |
           (static_cast<std::uint32_t>(qBlue(c)) << 16);
}
}  // namespace MetaGdi

// A back end that turns GDI-like drawing calls into the records of one
// metafile format. Coordinates are logical units: picture pixels times
// UnitsPerPixel(). Object handles are given out as a reader of the file
// assigns them: the lowest free slot of the object table.
class TMetafileWriter {
public:
    virtual ~TMetafileWriter() = default;

    // Starts a picture of the size in pixels at the resolution in dots per inch.
    virtual void Begin(QSize pixels, int dpi) = 0;
    // The complete file; no more records may follow.
    virtual QByteArray Finish() = 0;
    virtual int UnitsPerPixel() const = 0;

    virtual int CreatePen(const TMetaPen& pen) = 0;
    virtual int CreateBrush(const TMetaBrush& brush) = 0;
    virtual int CreateFont(const TMetaFont& font) = 0;
    virtual void SelectObject(int handle) = 0;
    virtual void DeleteObject(int handle) = 0;

    virtual void SetTextColor(QRgb color) = 0;
    virtual void SetBkMode(int mode) = 0;
    virtual void SetTextAlign(int align) = 0;
    virtual void SetPolyFillMode(int mode) = 0;

    virtual void Polyline(const QPolygon& points) = 0;
    virtual void Polygon(const QPolygon& points) = 0;
    virtual void PolyPolygon(const QList<QPolygon>& polygons) = 0;
    virtual void Rectangle(const QRect& box) = 0;
    virtual void Ellipse(const QRect& box) = 0;
    // Text at the reference point with the advance of each UTF-16 unit.
    virtual void TextOut(QPoint at, const QString& text, const QVector<int>& advances) = 0;

protected:
    // Takes the lowest free slot at or above `first`; frees one.
    int AllocateHandle(int first);
    void FreeHandle(int handle);
    // One more than the highest slot ever used.
    int HandleTableSize() const { return tableSize_; }

private:
    QVector<bool> used_;
    int tableSize_ = 0;
};
