#include "model/AziFileIO.h"

#include "model/ModelErrors.h"

namespace {

// Stands in until the data-file reader and writer provide the default.
class TNoFileIO : public TAziFileIO {
public:
    bool ReadAziFileHeader(const QString&, TAziDataHeader&, bool) override { fail(); }
    void ReadAziFile(TAzi2Dat&, const QString&, const TAziDataHeader&) override { fail(); }
    bool WriteAziFile(TAzi2Dat&, const QString&, int) override { fail(); }

private:
    [[noreturn]] static void fail()
    {
        throw EAziError(QStringLiteral("No data file reader is available"));
    }
};

TNoFileIO noFileIO;
TAziFileIO* installed = nullptr;

}  // namespace

void SetAziFileIO(TAziFileIO* io)
{
    installed = io;
}

TAziFileIO& AziFileIO()
{
    return installed ? *installed : noFileIO;
}
