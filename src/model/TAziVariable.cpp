#include "model/TAziVariable.h"

#include <algorithm>
#include <vector>

#include "model/ModelErrors.h"
#include "model/StreamIO.h"
#include "model/THugeArray.h"
#include "model/THugeLongIntArray.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TPylIniFile.h"

namespace {

QString invalidAccess(const QString& name, const char* kind)
{
    return QString::asprintf(
        "An invalid attempt was made to access the variable '%s' as a %s variable",
        name.toUtf8().constData(), kind);
}

}  // namespace

int DataEditorDecimals()
{
    return IniFile().ReadInteger(QStringLiteral("WindowsInfo"), QStringLiteral("TDataEditor_Deci"),
                                 3);
}

bool DataEditorShowsSeconds()
{
    return IniFile().ReadBool(QStringLiteral("WindowsInfo"),
                              QStringLiteral("TDataEditorShowSeconds"), false);
}

QString ConversionMessage(char letter, const QString& sourceName)
{
    const char* what = nullptr;
    const char* tail = "";
    static const char* const timeTail =
        "\r\n\r\nAlso check that the time settings in the Windows Control Panel (Regional "
        "Settings) match those used in this file.";
    static const char* const dateTail =
        "\r\n\r\nAlso check that the date settings in the Windows Control Panel (Regional "
        "Settings) match those used in this file.";
    switch (letter) {
        case 'N':
            what = "could not be converted to valid numbers";
            break;
        case 'R':
            what = "are outside the range (0-360) allowed for circular data";
            break;
        case 'T':
            what = "could not be converted to valid times";
            tail = timeTail;
            break;
        case 'W':
            what = "could not be converted to valid days of the week";
            break;
        case 'K':
            what = "could not be converted to valid weeks of the year";
            break;
        case 'Y':
            what = "could not be converted to valid days of the year";
            break;
        case 'C':
            what = "could not be converted to valid compass directions";
            break;
        case 'D':
            what = "could not be converted to valid dates";
            tail = dateTail;
            break;
        default:
            return QString();
    }
    return QString::asprintf(
               "Some data in variable '%s' %s. These have been replaced with missing values. "
               "Choose Edit|Undo if this is not acceptable. ",
               sourceName.toUtf8().constData(), what) +
           QString::fromLatin1(tail);
}

TAziVariable::TAziVariable(const QString& name, TAziVarType type)
    : varType_(type), decimals_(DataEditorDecimals())
{
    SetName(name.isEmpty() ? AziTypeName(type) : name);
}

void TAziVariable::SetName(const QString& name)
{
    name_ = name;
    name_.replace(QChar('"'), QChar('\''));
}

QString TAziVariable::GetTypeName() const
{
    return AziTypeName(varType_);
}

int TAziVariable::Capacity() const
{
    return GetStorage().Count();
}

void TAziVariable::InitCells(int capacity)
{
    if (capacity < 0)
        capacity = 0;
    GetStorage().SetCount(capacity);
    FillCells(1, capacity, false);
    count_ = 0;
}

int TAziVariable::NextCapacity(int c)
{
    if (c <= 64)
        return c + (c < 9 ? 4 : 16);
    return c + c / 4;
}

void TAziVariable::EnsureCell(int i)
{
    if (i < 1)
        throw EAziError(QStringLiteral("Invalid case index %1 in variable '%2'").arg(i).arg(name_));
    int cap = Capacity();
    if (i < cap)
        return;
    const int old = cap;
    // One growth step normally suffices; a write further out keeps growing
    // until the cell exists.
    while (i >= cap)
        cap = NextCapacity(cap);
    GetStorage().SetCount(cap);
    FillCells(old + 1, cap, false);
}

void TAziVariable::ReserveForCell(int i)
{
    int cap = Capacity();
    while (i >= cap)
        cap = NextCapacity(cap);
    GetStorage().Reserve(std::max(cap, NextCapacity(i)));
}

void TAziVariable::PrepareWrite(int i)
{
    EnsureCell(i);
    if (i > count_) {
        for (int j = count_ + 1; j < i; ++j)
            if (IsEmpty(j))
                FillCells(j, j, true);
        count_ = i;
    }
}

void TAziVariable::CheckToken(const QString& text) const
{
    if (text.isEmpty())
        throw EErrorReadingAziFile(QStringLiteral("Unexpected end of file encountered"));
}

bool TAziVariable::GetAsBoolean(int) const
{
    throw EAziInvalidVarAccess(invalidAccess(name_, "boolean"));
}

void TAziVariable::SetAsBoolean(int, bool)
{
    throw EAziInvalidVarAccess(invalidAccess(name_, "boolean"));
}

double TAziVariable::GetAsDateTime(int) const
{
    throw EAziInvalidVarAccess(invalidAccess(name_, "date/time"));
}

void TAziVariable::SetAsDateTime(int, double)
{
    throw EAziInvalidVarAccess(invalidAccess(name_, "date/time"));
}

bool TAziVariable::IsAllMissing() const
{
    for (int i = 1; i <= count_; ++i)
        if (!IsMissing(i) && !IsEmpty(i))
            return false;
    return true;
}

QString TAziVariable::GetEditText(int i) const
{
    return GetText(i);
}

// ---- Conversion ---------------------------------------------------------------

bool TAziVariable::CopySameKind(const TAziVariable&)
{
    return false;
}

void TAziVariable::CopyBaseFields(const TAziVariable& source)
{
    name_ = source.name_;
    count_ = source.count_;
    decimals_ = source.decimals_;
    selected_ = source.selected_;
}

void TAziVariable::BeginConversion(const TAziVariable&) {}

void TAziVariable::EndConversion(const TAziVariable&) {}

void TAziVariable::Assign(const TAziVariable& source)
{
    if (&source == this)
        return;
    if (CopySameKind(source))
        return;
    // Start from a clean storage of the source's capacity, so nothing of
    // this variable's former cells survives beyond the source's cases.
    const int cap = std::max(source.Capacity(), source.Count());
    GetStorage().SetCount(cap);
    FillCells(1, cap, false);
    count_ = 0;
    BeginConversion(source);
    TConversionLog log;
    for (int i = 1; i <= source.Count(); ++i)
        if (!CopySpecial(source, i))
            ConvertCell(source, i, log);
    count_ = source.Count();
    name_ = source.name_;
    EndConversion(source);
    if (log.lost && log.letter)
        AskWithDontShow(ConversionMessage(log.letter, source.Name()),
                        QStringLiteral("TypeConvMissing"), mtWarning, mbOK);
}

// ---- Snapshot -----------------------------------------------------------------

void TAziVariable::SaveToStream(QDataStream& stream) const
{
    AziStream::WriteString(stream, name_);
    AziStream::WriteInt32(stream, count_);
    AziStream::WriteByte(stream, varType_);
    AziStream::WriteInt32(stream, decimals_);
    GetStorage().WriteToStream(stream);
    SaveExtra(stream);
}

void TAziVariable::LoadFromStream(QDataStream& stream)
{
    const QString name = AziStream::ReadString(stream);
    const qint32 count = AziStream::ReadInt32(stream);
    const quint8 type = AziStream::ReadByte(stream);
    const qint32 decimals = AziStream::ReadInt32(stream);
    if (type != varType_)
        throw EAziDataCorrupt(QStringLiteral("A variable of type %1 was read into a %2 variable")
                                  .arg(type)
                                  .arg(GetTypeName()));
    GetStorage().ReadFromStream(stream);
    if (count < 0 || count > Capacity())
        throw EAziDataCorrupt(
            QStringLiteral("The variable '%1' holds fewer cells than its count").arg(name));
    name_ = name;
    count_ = count;
    decimals_ = decimals;
    LoadExtra(stream);
}

void TAziVariable::SaveToStream(QIODevice& device) const
{
    QDataStream s(&device);
    SaveToStream(s);
}

void TAziVariable::LoadFromStream(QIODevice& device)
{
    QDataStream s(&device);
    LoadFromStream(s);
}

void TAziVariable::SaveExtra(QDataStream&) const {}

void TAziVariable::LoadExtra(QDataStream&) {}

// ---- Size and layout ----------------------------------------------------------

void TAziVariable::SetCapacity(int capacity, int count)
{
    if (capacity < 0)
        capacity = 0;
    const int old = Capacity();
    GetStorage().SetCount(capacity);
    if (count != -1)
        count_ = count;
    if (capacity > old)
        FillCells(old + 1, capacity, count != -1);
    if (count_ > capacity)
        count_ = capacity;
    if (count_ < 0)
        count_ = 0;
}

int TAziVariable::AppendFloat(double x)
{
    const int i = count_ + 1;
    SetAsFloat(i, x);
    return i;
}

int TAziVariable::AppendInteger(int n)
{
    const int i = count_ + 1;
    SetAsInteger(i, n);
    return i;
}

int TAziVariable::AppendText(const QString& text)
{
    const int i = count_ + 1;
    SetText(i, text);
    return i;
}

void TAziVariable::InsertValues(int at, int n)
{
    if (n <= 0 || at < 1 || at > count_ + 1)
        return;
    THugeArray& storage = GetStorage();
    if (at > storage.Count() + 1)
        return;
    storage.InsertRange(at, n);
    FillCells(at, at + n - 1, true);
    count_ += n;
}

void TAziVariable::DeleteValues(int at, int n)
{
    if (n <= 0 || at < 1 || at > Capacity())
        return;
    GetStorage().DeleteRange(at, n);
    if (at <= count_)
        count_ = (at + n - 1 < count_) ? count_ - n : at - 1;
}

void TAziVariable::Pack()
{
    const int cap = Capacity();
    std::vector<qint32> order;
    order.reserve(static_cast<size_t>(cap));
    int kept = 0;
    for (int i = 1; i <= count_; ++i)
        if (!IsMissing(i) && !IsEmpty(i)) {
            order.push_back(i - 1);
            ++kept;
        }
    if (kept == count_)
        return;
    for (int i = count_ + 1; i <= cap; ++i)
        order.push_back(i - 1);
    THugeLongIntArray perm(static_cast<int>(order.size()));
    perm.Data() = std::move(order);
    GetStorage().ApplyPermutation(perm, 1, perm.Count());
    GetStorage().SetCount(perm.Count());
    count_ = kept;
}

void TAziVariable::ClearAll()
{
    for (int i = 1; i <= count_; ++i)
        SetMissing(i);
}

// ---- Queries and sorting ------------------------------------------------------

bool TAziVariable::CopySpecial(const TAziVariable& source, int i)
{
    if (source.IsMissing(i)) {
        SetMissing(i);
        return true;
    }
    if (source.IsEmpty(i)) {
        SetEmpty(i);
        return true;
    }
    return false;
}

bool TAziVariable::HasMissing() const
{
    for (int i = 1; i <= count_; ++i)
        if (IsMissing(i))
            return true;
    return false;
}

int TAziVariable::LastValueIndex() const
{
    for (int i = count_; i >= 1; --i)
        if (!IsMissing(i) && !IsEmpty(i))
            return i;
    return 0;
}

void TAziVariable::SortValues()
{
    GetStorage().SortRange(1, count_, nullptr);
}

void TAziVariable::SortValues(int from, int to, THugeLongIntArray* perm, bool ascending,
                              bool initPerm, bool caseSensitive)
{
    if (to > count_)
        to = count_;
    GetStorage().StableSort(perm, from, initPerm, ascending, to, caseSensitive);
}

void TAziVariable::ApplyPermutation(const THugeLongIntArray& perm, int from, int to)
{
    if (to > count_)
        to = count_;
    GetStorage().ApplyPermutation(perm, from, to);
}

int TAziVariable::MaxTextLength() const
{
    int longest = 0;
    for (int i = 1; i <= count_; ++i)
        longest = std::max(longest, static_cast<int>(GetText(i).size()));
    return longest;
}
