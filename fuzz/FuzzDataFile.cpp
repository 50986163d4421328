// Data files of both versions: the header, then the body.
#include <exception>

#include "FuzzSupport.h"
#include "model/AziFile.h"
#include "model/TAzi2Dat.h"
#include "model/TAziDataHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Prepare();
    const QString name = FuzzSupport::InputFile(data, size, ".azi");
    TAziDataHeader header;
    if (!ReadAziFileHeader(name, header, true))
        return 0;
    TAzi2Dat set;
    try {
        ReadAziFile(set, name, header);
    } catch (const std::exception&) {
        // Refused with a message: what a damaged file should get.
    }
    return 0;
}
