/*
 * Maps import format codes to display names, to groups (spreadsheet or text), and to the code
 * guessed from a file extension. CreateImportReader turns a code into a new, unopened reader. For
 * code 7 it looks at the file's first bytes to choose between the package reader and the workbook
 * reader, and it passes the format code on to the readers that handle more than one format.
 */
#include "io/ImportFormats.h"

#include <QFile>
#include <QFileInfo>

#include "io/TDbfReader.h"
#include "io/TLotusReader.h"
#include "io/TParadoxReader.h"
#include "io/TTextTableReader.h"
#include "io/TXlsReader.h"
#include "io/TXlsxReader.h"
#include "shell/core/RegularFileCheck.h"

QString ImportFormatName(int format)
{
    switch (format) {
        case ifLotus12:
            return QStringLiteral("Lotus v. 1-2");
        case ifLotus35:
            return QStringLiteral("Lotus v. 3-5");
        case ifDBase2:
            return QStringLiteral("dBase II");
        case ifDBase:
            return QStringLiteral("dBase III/IV");
        case ifExcel:
            return QStringLiteral("Excel");
        case ifParadox:
            return QStringLiteral("Paradox");
        case ifQuattro:
            return QStringLiteral("Quattro");
        case ifSymphony:
            return QStringLiteral("Symphony");
        case ifText:
        // Both text codes share one name.
        case ifText2:
            return QStringLiteral("Text");
        default:
            return QStringLiteral("Unknown");
    }
}

bool IsSpreadsheetFormat(int format)
{
    return format == ifLotus12 || format == ifLotus35 || format == ifExcel || format == ifQuattro ||
           format == ifSymphony;
}

bool IsTextFormat(int format)
{
    return format == ifText || format == ifText2;
}

int ImportFormatFromFileName(const QString& fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toLower();
    // The suffix is compared in lower case, so ".XLS" and ".Xlsx" are found too.
    if (ext == QLatin1String("xls") || ext == QLatin1String("xlsx")) {
        return ifExcel;
    }
    if (ext == QLatin1String("wks") || ext == QLatin1String("wk1") || ext == QLatin1String("wk2")) {
        return ifLotus12;
    }
    if (ext == QLatin1String("wk3") || ext == QLatin1String("wk4") || ext == QLatin1String("wk5")) {
        return ifLotus35;
    }
    // Any three-letter extension starting with "wb", such as "wb3", counts as Quattro.
    if (ext == QLatin1String("wq1") || ext == QLatin1String("wkq") ||
        (ext.size() == 3 && ext.startsWith(QLatin1String("wb")))) {
        return ifQuattro;
    }
    if (ext == QLatin1String("wrk") || ext == QLatin1String("wr1")) {
        return ifSymphony;
    }
    if (ext == QLatin1String("dbf")) {
        return ifDBase;
    }
    if (ext == QLatin1String("db")) {
        return ifParadox;
    }
    // Every other extension, and a name with no extension, is treated as text.
    return ifText;
}

std::unique_ptr<TImportReader> CreateImportReader(int format, const QString& fileName,
                                                  const TTextImportOptions& text)
{
    switch (format) {
        case ifExcel: {
            // Packages (.xlsx) are zip archives; workbooks (.xls) are OLE2 files.
            QFile f(fileName);
            // The regular-file check comes before opening, so a pipe or folder is never read. Any
            // failure to open or read, or first bytes other than "PK", falls through to
            // TXlsReader.
            if (NotRegularFileMessage(fileName).isEmpty() && f.open(QIODevice::ReadOnly) &&
                f.read(2) == QByteArray("PK")) {
                return std::make_unique<TXlsxReader>();
            }
            return std::make_unique<TXlsReader>();
        }
        case ifLotus12:
        case ifLotus35:
        case ifQuattro:
        case ifSymphony:
            // One reader serves all four spreadsheet codes and gets the code to tell them apart.
            return std::make_unique<TLotusReader>(format);
        case ifDBase:
            return std::make_unique<TDbfReader>();
        case ifParadox:
            return std::make_unique<TParadoxReader>();
        case ifText:
        case ifText2:
            // The text reader gets both the options and which of the two text codes was chosen.
            return std::make_unique<TTextTableReader>(text, format);
        default:
            // ifDBase2 and unknown codes have no reader, so the caller gets nullptr.
            return nullptr;
    }
}
