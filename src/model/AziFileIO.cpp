#include "model/AziFileIO.h"

#include "model/AziFile.h"

namespace {

// The data-file reader and writer of AziFile.h.
class TAziFileDefault : public TAziFileIO {
public:
    bool ReadAziFileHeader(const QString& fileName, TAziDataHeader& header, bool quiet) override
    {
        return ::ReadAziFileHeader(fileName, header, quiet);
    }
    void ReadAziFile(TAzi2Dat& data, const QString& fileName, const TAziDataHeader& header) override
    {
        ::ReadAziFile(data, fileName, header);
    }
    bool WriteAziFile(TAzi2Dat& data, const QString& fileName, int mode) override
    {
        return ::WriteAziFile(data, fileName, mode);
    }
};

TAziFileDefault defaultFileIO;
TAziFileIO* installed = nullptr;

}  // namespace

void SetAziFileIO(TAziFileIO* io)
{
    installed = io;
}

TAziFileIO& AziFileIO()
{
    return installed ? *installed : defaultFileIO;
}
