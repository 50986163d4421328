// One import format (FUZZ_FORMAT, read from a file ending in FUZZ_SUFFIX):
// the reader, then the transfer of its first sheet into a data set.
#include <exception>

#include "FuzzSupport.h"
#include "io/ImportFormats.h"
#include "io/TImportReader.h"
#include "io/TImportTransfer.h"
#include "model/TAzi2Dat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Prepare();
    const QString name = FuzzSupport::InputFile(data, size, FUZZ_SUFFIX);
    try {
        auto reader = CreateImportReader(FUZZ_FORMAT, name);
        if (!reader)
            return 0;
        reader->Open(name);
        TImportChoices choices;
        TImportTransfer transfer(*reader, choices);
        TAzi2Dat set;
        transfer.Import(set);
    } catch (const std::exception&) {
        // Refused with a message: what a damaged file should get.
    }
    return 0;
}
