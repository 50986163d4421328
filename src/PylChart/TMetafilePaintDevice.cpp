/*
 * Gives QPainter a device of the pixel size and resolution set at construction, drawn through the
 * metafile engine built on the writer. Data() reads the finished file from that engine.
 */
#include "PylChart/TMetafilePaintDevice.h"

#include <climits>
#include <cmath>

TMetafilePaintDevice::TMetafilePaintDevice(TMetafileWriter& writer, QSize size, int dpi)
    : size_(size), dpi_(dpi > 0 ? dpi : 96), engine_(std::make_unique<TMetafilePaintEngine>(writer))
{
}

TMetafilePaintDevice::~TMetafilePaintDevice() = default;

QPaintEngine* TMetafilePaintDevice::paintEngine() const
{
    return engine_.get();
}

// Sizes in millimetres follow from pixels and dpi (800 pixels at 96 dpi give 212). Every dpi query
// answers dpi_, which the engine's begin reads.
int TMetafilePaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return static_cast<int>(std::lround(size_.width() * 25.4 / dpi_));
        case PdmHeightMM:
            return static_cast<int>(std::lround(size_.height() * 25.4 / dpi_));
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
    }
}
