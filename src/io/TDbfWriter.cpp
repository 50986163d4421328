/*
 * Writes dBase tables with shapelib into the temporary file of a TSafeFile. shapelib's file hooks
 * are replaced by ones that send any ".dbf" name to that temporary path and keep the first system
 * failure in a per-thread target. Every public call opens a TDbfScope so the hooks report to this
 * writer, and check turns a noted failure into failing the TSafeFile and throwing. The calls go
 * Open, then WriteRecord for each row, then Close, which the destructor also runs.
 */
#include "io/TDbfWriter.h"

#include <shapefil.h>

#include <QFile>
#include <algorithm>
#include <cerrno>

#include "io/ExportCellText.h"
#include "io/ExportErrors.h"
#include "io/ExportFieldNames.h"
#include "shell/core/TSafeFile.h"

// shapelib reports write failures only through its hooks, which carry no
// context: the table being written on this thread is kept while its writer
// works, with the first failure the system gave.
struct TDbfTarget {
    QByteArray path;  // where the table goes, whatever name shapelib builds
    // The first failure noted during an open scope. When it is empty, nothing has failed yet.
    QString reason;
};

namespace {

DBFHandle handle(void* p)
{
    return static_cast<DBFHandle>(p);
}

// Null outside any writer's scope. The hooks then only forward the calls and note nothing.
thread_local TDbfTarget* target = nullptr;
// shapelib's default hooks, which each checked hook forwards to. checkedHooks fills them on every
// call.
SAHooks defaults;

void noteFailure(int errorNumber)
{
    // Only the first reason is kept, so a later failure caused by it does not hide it.
    if (target && target->reason.isEmpty())
        target->reason = TSafeFile::SystemReason(errorNumber);
}

SAFile hookOpen(const char* name, const char* access)
{
    const QByteArray n(name);
    // Any name ending in ".dbf", in any case, is opened at the target path, so the table lands in
    // the temporary file. Other names are opened as given, and only a failure on the table is
    // noted.
    const bool table = target && n.toLower().endsWith(".dbf");
    SAFile f = defaults.FOpen(table ? target->path.constData() : name, access);
    if (!f && table)
        noteFailure(errno);
    return f;
}

SAOffset hookWrite(void* p, SAOffset size, SAOffset count, SAFile f)
{
    const SAOffset n = defaults.FWrite(p, size, count, f);
    // A short count means a failed write, and errno is read at once, before anything else can
    // change it.
    if (n != count)
        noteFailure(errno);
    return n;
}

SAOffset hookSeek(SAFile f, SAOffset offset, int whence)
{
    // Seeking flushes what the C stream holds, so a full disk shows here too.
    const SAOffset r = defaults.FSeek(f, offset, whence);
    if (r != 0)
        noteFailure(errno);
    return r;
}

int hookFlush(SAFile f)
{
    const int r = defaults.FFlush(f);
    if (r != 0)
        noteFailure(errno);
    return r;
}

int hookClose(SAFile f)
{
    // Closing flushes the C stream's buffer, so a write that fails this late shows here.
    const int r = defaults.FClose(f);
    if (r != 0)
        noteFailure(errno);
    return r;
}

void hookError(const char* message)
{
    // shapelib's own message is kept only when no system reason came first.
    if (target && target->reason.isEmpty())
        target->reason = QString::fromLocal8Bit(message);
}

SAHooks checkedHooks()
{
    SASetupDefaultHooks(&defaults);
    // Starts from the defaults so the hooks not replaced here keep shapelib's behaviour.
    SAHooks hooks = defaults;
    hooks.FOpen = hookOpen;
    hooks.FWrite = hookWrite;
    hooks.FSeek = hookSeek;
    hooks.FFlush = hookFlush;
    hooks.FClose = hookClose;
    hooks.Error = hookError;
    return hooks;
}

// Makes the table of one writer the one the hooks report on for a scope.
class TDbfScope {
public:
    // Keeps the previous target and restores it when the scope ends, so scopes can nest.
    explicit TDbfScope(TDbfTarget& t) : previous_(target) { target = &t; }
    ~TDbfScope() { target = previous_; }
    TDbfScope(const TDbfScope&) = delete;
    TDbfScope& operator=(const TDbfScope&) = delete;

private:
    TDbfTarget* previous_;
};

}  // namespace

TDbfWriter::TDbfWriter() : target_(std::make_unique<TDbfTarget>()) {}

TDbfWriter::~TDbfWriter()
{
    // Close can throw from check. The destructor must not let that escape.
    try {
        Close();
    } catch (...) {
        // The file is abandoned with its writer.
    }
}

void TDbfWriter::check()
{
    // It runs after each shapelib call, so a system reason wins over the generic messages that
    // follow it.
    if (target_->reason.isEmpty())
        return;
    out_->Fail(target_->reason);
    throw EExportError(out_->ErrorText());
}

void TDbfWriter::Open(TSafeFile& out, const std::vector<TExportColumn>& columns, bool /*namesRow*/)
{
    out_ = &out;
    columns_ = columns;
    // The device is closed so that shapelib can open the temporary file itself by name, through
    // hookOpen.
    out.Device().close();
    target_->path = QFile::encodeName(out.TempName());
    target_->reason.clear();
    TDbfScope scope(*target_);
    SAHooks hooks = checkedHooks();
    dbf_ = DBFCreateLL(target_->path.constData(), "LDID/87", &hooks);
    // It runs before the null test so that a system reason, when there is one, is reported instead
    // of the generic text.
    check();
    if (!dbf_) {
        out.Fail(QStringLiteral("the table could not be created"));
        throw EExportError(out.ErrorText());
    }
    QStringList names;
    for (const TExportColumn& c : columns_)
        names << c.name;
    const QStringList fields = UniqueFieldNames(names, MaxFieldName, true);
    for (size_t i = 0; i < columns_.size(); ++i) {
        const TExportColumn& c = columns_[i];
        const QByteArray name = fields.at(static_cast<int>(i)).toLatin1();
        int ok = -1;
        switch (c.kind) {
            case TExportColumn::Number: {
                // Decimals stay within 0..15, and the width leaves at least two places beyond
                // them. For example, 2 decimals with width 3 give width 4, at most 255. A column
                // with decimals becomes FTDouble, one without becomes FTInteger.
                const int decimals = std::clamp(c.decimals, 0, 15);
                const int width = std::clamp(c.width, decimals + 2, 255);
                ok = DBFAddField(handle(dbf_), name.constData(),
                                 decimals > 0 ? FTDouble : FTInteger, width, decimals);
                break;
            }
            case TExportColumn::Date:
                ok = DBFAddNativeFieldType(handle(dbf_), name.constData(), 'D', 8, 0);
                break;
            case TExportColumn::Time:
                ok = DBFAddField(handle(dbf_), name.constData(), FTString, 8, 0);
                break;
            default:
                // Text fields are 1 to 254 characters wide.
                ok = DBFAddField(handle(dbf_), name.constData(), FTString,
                                 std::clamp(c.width, 1, 254), 0);
        }
        check();
        if (ok < 0)
            throw EExportError(QStringLiteral("Cannot add the field %1 to %2")
                                   .arg(fields.at(int(i)), out.Target()));
    }
    record_ = 0;
}

void TDbfWriter::WriteRecord(const std::vector<TExportCell>& cells)
{
    if (!dbf_)
        throw EExportError(QStringLiteral("The table is not open."));
    TDbfScope scope(*target_);
    // Records are numbered from 0 in call order, and the count advances even when the record then
    // fails.
    const int r = record_++;
    for (size_t i = 0; i < columns_.size(); ++i) {
        // A row shorter than the columns is filled with default cells. Each cell is taken by
        // value.
        const TExportCell cell = i < cells.size() ? cells[i] : TExportCell();
        const int field = static_cast<int>(i);
        int ok = 1;
        if (cell.state == TExportCell::Missing && columns_[i].kind == TExportColumn::Date) {
            ok = DBFWriteNULLAttribute(handle(dbf_), r, field);  // "00000000"
        } else if (cell.state == TExportCell::Missing) {
            // A blank field (an empty value is padded with spaces): other readers take the
            // library's asterisks for a missing number as the number 0.
            char blank[] = "";
            ok = DBFWriteAttributeDirectly(handle(dbf_), r, field, blank);
        } else if (cell.state == TExportCell::Text) {
            // Characters the code page lacks become "?" and are counted in codePage_.
            const QByteArray bytes = codePage_.Encode(cell.text);
            DBFWriteStringAttribute(handle(dbf_), r, field, bytes.constData());
            // A text longer than its field is cut, which the table allows.
            ok = 1;
        } else if (columns_[i].kind == TExportColumn::Date) {
            QByteArray digits = ExportDateDigits(cell.number).toLatin1();
            // The date digits are written as they stand, without shapelib's number formatting.
            ok = DBFWriteAttributeDirectly(handle(dbf_), r, field, digits.data());
        } else if (columns_[i].kind == TExportColumn::Time) {
            ok = DBFWriteStringAttribute(handle(dbf_), r, field,
                                         ExportTimeText(cell.number).toLatin1().constData());
        } else {
            ok = DBFWriteDoubleAttribute(handle(dbf_), r, field, cell.number);
            if (!ok)
                throw EExportError(
                    QStringLiteral("The value %1 does not fit the field %2 of %3")
                        .arg(ExportNumberText(cell.number), columns_[i].name, out_->Target()));
        }
        // Checked after each field, so a system failure stops the record at the field where it
        // showed.
        check();
        if (!ok) {
            out_->Fail(QStringLiteral("the record could not be written"));
            throw EExportError(out_->ErrorText());
        }
    }
}

void TDbfWriter::Close()
{
    // Does nothing once closed, so the destructor after an explicit Close is harmless.
    if (!dbf_)
        return;
    TDbfScope scope(*target_);
    DBFClose(handle(dbf_));
    // Cleared before check, so if check throws, the handle is not closed a second time.
    dbf_ = nullptr;
    check();
}
