/*
 * Drives an export through calls that return 0 or a negative code. InitUserDict sizes the column
 * list and AddUserVar fills it. OpenOutFile makes the writer for a format code and opens it on a
 * new TSafeFile. The SetVar calls fill cells_ for the current record, WriteRecord hands cells_ to
 * the writer, and CloseFiles closes the writer and commits the file. Each failure keeps its text
 * in error_ through fail, and the writer and file are held and dropped together.
 */
#include "io/TExportEnvironment.h"

#include "io/ExportErrors.h"
#include "io/TDbfWriter.h"
#include "io/TDelimitedWriter.h"
#include "io/TLotusWriter.h"
#include "io/TParadoxWriter.h"
#include "io/TXlsWriter.h"
#include "model/DaySerial.h"

TExportEnvironment::TExportEnvironment() = default;

TExportEnvironment::~TExportEnvironment()
{
    // Destroying the environment without CloseFiles drops the output unfinished.
    AbandonFiles();
}

int TExportEnvironment::fail(const QString& text)
{
    error_ = text;
    return -1;
}

bool TExportEnvironment::checkColumn(int column)
{
    return column >= 0 && column < static_cast<int>(columns_.size());
}

std::unique_ptr<TTableWriter> TExportEnvironment::WriterFor(int format, char separator)
{
    // Any code not listed gives nullptr, which OpenOutFile reports as an unknown format; for code
    // 18 a separator of 0, meaning none set, becomes a comma.
    switch (format) {
        case 0:
            return std::make_unique<TLotusWriter>(TLotusWriter::Lotus1A);
        case 6:
            return std::make_unique<TDbfWriter>();
        case 7:
            return std::make_unique<TXlsWriter>();
        case 10:
            return std::make_unique<TParadoxWriter>();
        case 11:
            return std::make_unique<TLotusWriter>(TLotusWriter::Quattro);
        case 15:
            return std::make_unique<TLotusWriter>(TLotusWriter::Symphony);
        case 18:
            return std::make_unique<TDelimitedWriter>(separator ? separator : ',');
        default:
            return nullptr;
    }
}

int TExportEnvironment::InitUserDict(int count)
{
    if (count < 1)
        return fail(QStringLiteral("No variables to export."));
    // The columns can't be redefined while a writer opened with them is still live.
    if (writer_)
        return fail(QStringLiteral("The output file is already open."));
    // Every column starts as a default: a number, width 10, no decimals, no name.
    columns_.assign(static_cast<size_t>(count), TExportColumn());
    return 0;
}

int TExportEnvironment::AddUserVar(int column, const QString& name, int kind, int width,
                                   int decimals)
{
    if (!checkColumn(column))
        return fail(QStringLiteral("Invalid variable number %1.").arg(column));
    if (kind != TExportColumn::Number && kind != TExportColumn::Text &&
        kind != TExportColumn::Date && kind != TExportColumn::Time)
        return fail(QStringLiteral("Invalid variable type %1.").arg(kind));
    // Widths below 1 are raised to 1; decimals are kept as given.
    if (width < 1)
        width = 1;
    columns_[static_cast<size_t>(column)] = {name, kind, width, decimals};
    return 0;
}

int TExportEnvironment::TxtWriteVnames(int on)
{
    namesRow_ = on != 0;
    return 0;
}

int TExportEnvironment::TxtDelimiter(int character)
{
    // Only characters 1 to 127 are accepted, so the value fits a char and 0 keeps meaning that
    // none was set.
    if (character <= 0 || character > 127)
        return fail(QStringLiteral("Invalid delimiter %1.").arg(character));
    delimiter_ = static_cast<char>(character);
    return 0;
}

int TExportEnvironment::OpenOutFile(int format, const QString& fileName)
{
    if (columns_.empty())
        return fail(QStringLiteral("No variables to export."));
    // The writer is made before the old output is dropped, so an unknown format code leaves an
    // open file as it was.
    std::unique_ptr<TTableWriter> writer = WriterFor(format, delimiter_);
    if (!writer)
        return fail(QStringLiteral("Unknown output format %1.").arg(format));
    AbandonFiles();
    auto out = std::make_unique<TSafeFile>(fileName);
    if (!out->Open())
        return fail(out->ErrorText());
    try {
        // On a failure here out and writer are still locals and are destroyed on return, so
        // nothing is kept open.
        writer->Open(*out, columns_, namesRow_);
    } catch (const EExportError& e) {
        return fail(e.Message());
    }
    out_ = std::move(out);
    writer_ = std::move(writer);
    // The first record starts with every cell missing.
    cells_.assign(columns_.size(), TExportCell());
    return 0;
}

int TExportEnvironment::SetVarMissing(int column)
{
    if (!checkColumn(column))
        return fail(QStringLiteral("Invalid variable number %1.").arg(column));
    // Cells may be set before OpenOutFile, while cells_ is still empty; resize makes room without
    // losing cells already set.
    cells_.resize(columns_.size());
    cells_[static_cast<size_t>(column)] = TExportCell::MissingCell();
    return 0;
}

int TExportEnvironment::SetVarDouble(int column, const double* value)
{
    // A null value pointer is reported with the same invalid-variable text.
    if (!checkColumn(column) || !value)
        return fail(QStringLiteral("Invalid variable number %1.").arg(column));
    cells_.resize(columns_.size());
    cells_[static_cast<size_t>(column)] = TExportCell::NumberCell(*value);
    return 0;
}

int TExportEnvironment::SetVarString(int column, const QString& text)
{
    if (!checkColumn(column))
        return fail(QStringLiteral("Invalid variable number %1.").arg(column));
    cells_.resize(columns_.size());
    cells_[static_cast<size_t>(column)] = TExportCell::TextCell(text);
    return 0;
}

int TExportEnvironment::ToIDate(int month, int day, int year, int hour, int minute, int second,
                                double* value)
{
    double time = 0.0;
    // The time is checked first, so a bad time is reported even when the date is bad too.
    if (!TryEncodeTime(hour, minute, second, 0, time))
        return fail(QStringLiteral("Invalid time %1:%2:%3.").arg(hour).arg(minute).arg(second));
    double date = 0.0;
    // Year 0 means a time of day alone. The month comes 0-based and is passed 1-based, e.g. month
    // 0, day 15, year 2020 encodes 15 January 2020.
    if (year != 0 && !TryEncodeDate(year, month + 1, day, date))
        return fail(QStringLiteral("Invalid date %1-%2-%3.").arg(year).arg(month + 1).arg(day));
    *value = year != 0 ? ComposeDateTime(date, time) : time;
    return 0;
}

int TExportEnvironment::WriteRecord()
{
    if (!writer_)
        return fail(QStringLiteral("The output file is not open."));
    try {
        writer_->WriteRecord(cells_);
    } catch (const EExportError& e) {
        return fail(e.Message());
    }
    // The cells reset to missing only after a successful write, so any cell not set for the next
    // record is written as missing.
    cells_.assign(columns_.size(), TExportCell());
    return 0;
}

int TExportEnvironment::CloseFiles()
{
    if (!writer_)
        return 0;
    // Writer and file are moved out first, so even a failed Close leaves no open output and a
    // second CloseFiles returns 0.
    std::unique_ptr<TTableWriter> writer = std::move(writer_);
    std::unique_ptr<TSafeFile> out = std::move(out_);
    try {
        writer->Close();
    } catch (const EExportError& e) {
        return fail(e.Message());
    }
    // The count must be read before the writer is destroyed.
    changedTexts_ = writer->ChangedTexts();
    // The writer goes before Commit, as the file has to outlive the writer writing into it.
    writer.reset();
    if (!out->Commit())
        return fail(out->ErrorText());
    return 0;
}

void TExportEnvironment::AbandonFiles()
{
    // Writer first, then file, for the same reason as in CloseFiles.
    writer_.reset();
    out_.reset();
}
