#include "cli/TImportCommand.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "cli/AnalysisCommandSupport.h"
#include "cli/CliSupport.h"
#include "io/ImportErrors.h"
#include "io/ImportFormats.h"
#include "io/TImportReader.h"
#include "io/TImportTransfer.h"
#include "model/ModelErrors.h"
#include "model/TAzi2Dat.h"
#include "shell/core/RegularFileCheck.h"

namespace {

// The format named by its code, by the name the import shows ("Excel",
// "dBase III/IV", ...) or by a short name; -1 for anything else.
int FormatOfOption(const QString& value)
{
    static const int codes[] = {ifLotus12, ifLotus35, ifDBase,    ifExcel,
                                ifParadox, ifQuattro, ifSymphony, ifText};
    bool isNumber = false;
    const int code = value.toInt(&isNumber);
    if (isNumber)
        return code == ifText2 ||
                       std::find(std::begin(codes), std::end(codes), code) != std::end(codes)
                   ? code
                   : -1;
    for (int c : codes)
        if (ImportFormatName(c).compare(value, Qt::CaseInsensitive) == 0)
            return c;
    struct TShortName {
        const char* name;
        int code;
    };
    static const TShortName shortNames[] = {
        {"lotus", ifLotus12},   {"dbase", ifDBase},     {"excel", ifExcel},
        {"paradox", ifParadox}, {"quattro", ifQuattro}, {"symphony", ifSymphony},
        {"text", ifText},       {"csv", ifText},
    };
    for (const TShortName& s : shortNames)
        if (value.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return s.code;
    return -1;
}

QChar DelimiterOfOption(const QString& value)
{
    if (value == QLatin1String("tab"))
        return QLatin1Char('\t');
    if (value == QLatin1String("comma"))
        return QLatin1Char(',');
    if (value == QLatin1String("semicolon"))
        return QLatin1Char(';');
    if (value == QLatin1String("space"))
        return QLatin1Char(' ');
    if (value.size() == 1)
        return value[0];
    throw ECliUsage{
        QStringLiteral(
            "--delimiter must be tab, comma, semicolon, space or one character, not '%1'")
            .arg(value)};
}

}  // namespace

int TImportCommand::Run(const QStringList& args)
{
    QStringList files;
    int format = -1;
    int sheet = 0;
    bool namesRow = true;
    TTextImportOptions text;
    for (int k = 0; k < args.size(); ++k) {
        const QString& arg = args[k];
        if (arg == QLatin1String("--format")) {
            const QString v = Cli::OptionValue(args, k);
            format = FormatOfOption(v);
            if (format < 0)
                throw ECliUsage{QStringLiteral("unknown import format '%1'").arg(v)};
        } else if (arg == QLatin1String("--sheet")) {
            const QString v = Cli::OptionValue(args, k);
            bool ok = false;
            sheet = v.toInt(&ok);
            if (!ok || sheet < 1)
                throw ECliUsage{
                    QStringLiteral("--sheet needs a sheet number from 1, not '%1'").arg(v)};
        } else if (arg == QLatin1String("--names")) {
            const QString v = Cli::OptionValue(args, k);
            if (v != QLatin1String("first-row") && v != QLatin1String("none"))
                throw ECliUsage{
                    QStringLiteral("--names must be first-row or none, not '%1'").arg(v)};
            namesRow = v == QLatin1String("first-row");
        } else if (arg == QLatin1String("--delimiter")) {
            text.delimiter = DelimiterOfOption(Cli::OptionValue(args, k));
        } else if (arg == QLatin1String("--decimal")) {
            const QString v = Cli::OptionValue(args, k);
            if (v != QLatin1String(".") && v != QLatin1String(","))
                throw ECliUsage{QStringLiteral("--decimal must be . or , not '%1'").arg(v)};
            text.decimalPoint = v[0];
        } else if (arg.startsWith(QLatin1String("--"))) {
            throw ECliUsage{QStringLiteral("unknown option '%1'").arg(arg)};
        } else {
            files << arg;
        }
    }
    Cli::CheckArgumentCount(files, 2, 2);
    const QString& in = files[0];
    if (const QString notFile = NotRegularFileMessage(in); !notFile.isEmpty())
        throw EAziError(notFile);
    if (!QFileInfo(in).isFile())
        throw EAziError(QStringLiteral("File %1 does not exist").arg(in));
    if (format < 0)
        format = ImportFormatFromFileName(in);
    // A .csv file without a delimiter option is comma-separated.
    if (IsTextFormat(format) && !args.contains(QLatin1String("--delimiter")) &&
        QFileInfo(in).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        text.delimiter = QLatin1Char(',');

    auto reader = CreateImportReader(format, in, text);
    if (!reader)
        throw EImportError(CannotOpenForImportText(in));
    reader->Open(in);
    if (sheet > 0) {
        if (sheet > reader->SheetNames().size())
            throw ECliUsage{QStringLiteral("%1 has %2 sheet(s), not %3")
                                .arg(in)
                                .arg(reader->SheetNames().size())
                                .arg(sheet)};
        reader->SelectSheet(sheet - 1);
    }
    TImportChoices choices;
    choices.makeUpNames = !namesRow;
    choices.textNamesRow1 = namesRow;
    TImportTransfer transfer(*reader, choices);
    TAzi2Dat data;
    transfer.Import(data);
    data.Prepare();
    data.ChangeModified(true);
    if (!data.WriteAziFile(files[1], 2))
        throw EAziError(QStringLiteral("%1 was not written").arg(files[1]));
    data.UnlockFile();
    std::fprintf(stderr, "%d rows and %d columns read from %s (%s)\n", transfer.RowsRead(),
                 transfer.Columns(), qPrintable(in), qPrintable(ImportFormatName(format)));
    for (const QString& lost : reader->Warnings())
        std::fprintf(stderr, "Warning: %s\n", qPrintable(lost));
    return reader->Warnings().isEmpty() ? ceOk : ceDataLost;
}
