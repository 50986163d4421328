#include "model/TAziGroup.h"

#include <vector>

#include "model/AziText.h"
#include "model/ModelErrors.h"
#include "model/StreamIO.h"
#include "model/VariableHelpers.h"

TAziGroup::TAziGroup(const QString& name, int capacity) : TAziGroup(name, capacity, vtSubgroup) {}

TAziGroup::TAziGroup(const QString& name, int capacity, TAziVarType type) : TAziVariable(name, type)
{
    InitCells(capacity);
}

std::unique_ptr<TAziVariable> TAziGroup::Create(const QString& name, int capacity) const
{
    return std::make_unique<TAziGroup>(name, capacity);
}

QString TAziGroup::GetLabel(int index) const
{
    if (index < 0 || index >= labels_.size())
        return QString();
    return labels_[index];
}

int TAziGroup::FindLabel(const QString& text) const
{
    return static_cast<int>(labels_.lastIndexOf(text));
}

int TAziGroup::GetCode(int i) const
{
    if (i < 1 || i > values_.Count())
        return EmptyInt;
    return values_.Get(i);
}

void TAziGroup::SetCode(int i, int code)
{
    PrepareWrite(i);
    values_.Set(i, code);
}

void TAziGroup::SetEmpty(int i)
{
    EnsureCell(i);
    values_.Set(i, EmptyInt);
}

void TAziGroup::FillCells(int from, int to, bool missing)
{
    if (from < 1)
        from = 1;
    if (to > values_.Count())
        to = values_.Count();
    const qint32 marker = missing ? MissingInt : EmptyInt;
    for (int i = from; i <= to; ++i)
        values_.Set(i, marker);
}

void TAziGroup::RemoveUnusedLabels()
{
    const int n = LabelCount();
    std::vector<bool> used(static_cast<size_t>(n), false);
    for (int i = 1; i <= count_; ++i) {
        const int c = GetCode(i);
        if (c >= 0 && c < n)
            used[static_cast<size_t>(c)] = true;
    }
    // New code of every old one: the old code less the unused labels below it.
    std::vector<int> newCode(static_cast<size_t>(n));
    int removed = 0;
    for (int c = 0; c < n; ++c) {
        newCode[static_cast<size_t>(c)] = c - removed;
        if (!used[static_cast<size_t>(c)])
            ++removed;
    }
    if (removed == 0)
        return;
    for (int c = n - 1; c >= 0; --c)
        if (!used[static_cast<size_t>(c)])
            labels_.removeAt(c);
    // Codes beyond the list (not a label's index) shift down by every removed label.
    for (int i = 1; i <= values_.Count(); ++i) {
        const int c = values_.Get(i);
        if (c == MissingInt || c == EmptyInt || c < 0)
            continue;
        values_.Set(i, c < n ? newCode[static_cast<size_t>(c)] : c - removed);
    }
}

QString TAziGroup::GetText(int i) const
{
    const int c = GetCode(i);
    if (c == MissingInt || c == EmptyInt)
        return QString();
    return GetLabel(c);
}

void TAziGroup::SetText(int i, const QString& text)
{
    if (text.isEmpty()) {
        SetMissing(i);
        return;
    }
    QString t = text;
    t.replace(QChar('"'), QChar('\''));
    int code = -1;
    for (int k = 0; k < labels_.size(); ++k)
        if (labels_[k].compare(t, Qt::CaseInsensitive) == 0) {
            code = k;
            break;
        }
    if (code < 0) {
        labels_.append(t);
        code = static_cast<int>(labels_.size()) - 1;
    }
    SetCode(i, code);
}

QString TAziGroup::GetFileText(int i) const
{
    const int c = GetCode(i);
    if (c == MissingInt || c == EmptyInt)
        return QStringLiteral(".");
    return QString::number(c);
}

void TAziGroup::SetFileText(int i, const QString& token)
{
    CheckToken(token);
    if (token == QLatin1String(".")) {
        SetMissing(i);
        return;
    }
    const int c = StrToInt(token);
    if (c < 0 || c >= LabelCount())
        SetMissing(i);
    else
        SetCode(i, c);
}

double TAziGroup::GetAsFloat(int i) const
{
    const int c = GetCode(i);
    if (c == MissingInt)
        return MissingValue;
    if (c == EmptyInt)
        return EmptyValue;
    double x;
    return TextToFloat(GetLabel(c), x) ? x : NotNumberValue;
}

void TAziGroup::SetAsFloat(int i, double x)
{
    if (IsMissingDouble(x))
        SetMissing(i);
    else if (IsSpecialNumber(x))
        SetEmpty(i);
    else
        SetCode(i, VarHelpers::RoundEven(x));
}

QString TAziGroup::GetCellValue(int i) const
{
    const int c = GetCode(i);
    if (c == MissingInt || c == EmptyInt)
        return QString();
    return QString::number(c + 1);
}

bool TAziGroup::CopySameKind(const TAziVariable& source)
{
    const auto* src = dynamic_cast<const TAziGroup*>(&source);
    if (!src)
        return false;
    values_.Assign(src->values_);
    labels_ = src->labels_;
    CopyBaseFields(source);
    return true;
}

void TAziGroup::BeginConversion(const TAziVariable& source)
{
    labels_.clear();
    switch (source.VarType()) {
        case vtDayOfWeek:
            for (int d = 1; d <= 7; ++d)
                labels_ << LongDayName(d);
            break;
        case vtMonthOfYear:
            for (int m = 1; m <= 12; ++m)
                labels_ << LongMonthName(m);
            break;
        case vtDayOfYear:
            for (int d = 1; d <= 365; ++d)
                labels_ << QString::number(d);
            break;
        case vtWeekOfYear:
            for (int w = 1; w <= 52; ++w)
                labels_ << QString::number(w);
            break;
        default:
            break;
    }
    // Walk from the end so that the first of equal labels is the one indexed.
    conversionIndex_.clear();
    for (int k = static_cast<int>(labels_.size()) - 1; k >= 0; --k)
        conversionIndex_[labels_[k].toCaseFolded()] = k;
}

void TAziGroup::EndConversion(const TAziVariable&)
{
    conversionIndex_.clear();
}

int TAziGroup::ConversionCode(const QString& text)
{
    const QString key = text.toCaseFolded();
    const auto it = conversionIndex_.constFind(key);
    if (it != conversionIndex_.constEnd())
        return it.value();
    labels_.append(text);
    const int code = static_cast<int>(labels_.size()) - 1;
    conversionIndex_.insert(key, code);
    return code;
}

void TAziGroup::ConvertCell(const TAziVariable& source, int i, TConversionLog&)
{
    // As SetText, with the label looked up through the conversion's index.
    QString t = source.GetText(i);
    if (t.isEmpty()) {
        SetMissing(i);
        return;
    }
    t.replace(QChar('"'), QChar('\''));
    SetCode(i, ConversionCode(t));
}

void TAziGroup::SaveExtra(QDataStream& stream) const
{
    AziStream::WriteStringList(stream, labels_);
}

void TAziGroup::LoadExtra(QDataStream& stream)
{
    labels_ = AziStream::ReadStringList(stream);
}
