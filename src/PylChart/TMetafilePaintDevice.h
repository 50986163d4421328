#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <memory>

#include "PylChart/TMetafilePaintEngine.h"

// A paint device of a given pixel size and resolution whose drawing becomes
// a metafile through the writer (EMF or placeable WMF). After the painter
// has ended, Data() holds the complete file.
class TMetafilePaintDevice : public QPaintDevice {
public:
    TMetafilePaintDevice(TMetafileWriter& writer, QSize size, int dpi);
    ~TMetafilePaintDevice() override;

    QPaintEngine* paintEngine() const override;
    QSize Size() const { return size_; }
    int Dpi() const { return dpi_; }
    const QByteArray& Data() const { return engine_->Result(); }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    int dpi_;
    std::unique_ptr<TMetafilePaintEngine> engine_;
};
