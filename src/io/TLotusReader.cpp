/*
 * Opens a Lotus-family worksheet by reading the whole file into memory and asking libwps whether
 * it is a spreadsheet it recognises with excellent confidence. It then parses the file into a
 * TLotusSheetSink, whose sheets become the reader's sheets. Every failure along the way raises the
 * same cannot-open error.
 */
#include "io/TLotusReader.h"

#include <libwps/libwps.h>
#include <QFile>

#include "io/ImportErrors.h"
#include "io/TLotusSheetSink.h"
#include "io/TRvngMemoryStream.h"

void TLotusReader::Open(const QString& fileName)
{
    Close();
    RequireRegularFile(fileName);
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    TRvngMemoryStream stream(f.readAll());
    libwps::WPSKind kind = libwps::WPS_TEXT;
    libwps::WPSCreator creator = libwps::WPS_MSWORKS;
    bool needEncoding = false;
    const libwps::WPSConfidence confidence =
        libwps::WPSDocument::isFileFormatSupported(&stream, kind, creator, needEncoding);
    if (confidence != libwps::WPS_CONFIDENCE_EXCELLENT || kind != libwps::WPS_SPREADSHEET) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    // The format check reads from the stream, so the stream is rewound before parsing.
    stream.seek(0, librevenge::RVNG_SEEK_SET);
    TLotusSheetSink sink;
    const libwps::WPSResult result =
        libwps::WPSDocument::parse(&stream, &sink, "", needEncoding ? "CP437" : "");
    if (result != libwps::WPS_OK || sink.sheets.empty()) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    sheets_ = std::move(sink.sheets);
}
