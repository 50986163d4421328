#include "model/TAziFloat.h"

#include <cmath>

#include "model/AngleMapping.h"
#include "model/AziText.h"
#include "model/ModelErrors.h"
#include "model/TAziMOY.h"
#include "model/VariableHelpers.h"

using VarHelpers::RoundEven;

TAziFloat::TAziFloat(const QString& name, int capacity) : TAziFloat(name, capacity, vtLinear) {}

TAziFloat::TAziFloat(const QString& name, int capacity, TAziVarType type) : TAziVariable(name, type)
{
    InitCells(capacity);
}

std::unique_ptr<TAziVariable> TAziFloat::Create(const QString& name, int capacity) const
{
    return std::make_unique<TAziFloat>(name, capacity);
}

double TAziFloat::GetDat(int i) const
{
    if (i < 1 || i > values_.Count())
        return EmptyValue;
    return values_.Get(i);
}

void TAziFloat::SetDat(int i, double x)
{
    CheckValue(x);
    PrepareWrite(i);
    ValuesChanged();
    values_.Set(i, x);
}

void TAziFloat::CheckValue(double) const {}

void TAziFloat::SetEmpty(int i)
{
    EnsureCell(i);
    ValuesChanged();
    values_.Set(i, EmptyValue);
}

void TAziFloat::FillCells(int from, int to, bool missing)
{
    if (from < 1)
        from = 1;
    if (to > values_.Count())
        to = values_.Count();
    ValuesChanged();
    const double marker = missing ? MissingValue : EmptyValue;
    for (int i = from; i <= to; ++i)
        values_.Set(i, marker);
}

bool TAziFloat::HasValue(int i) const
{
    const double v = GetDat(i);
    return !IsMissingDouble(v) && !IsEmptyDouble(v);
}

double TAziFloat::MaxValue() const
{
    double m = -3.4E38;
    for (int i = 1; i <= count_; ++i)
        if (HasValue(i) && values_.Get(i) > m)
            m = values_.Get(i);
    return m;
}

double TAziFloat::MinValue() const
{
    double m = 3.4E38;
    for (int i = 1; i <= count_; ++i)
        if (HasValue(i) && values_.Get(i) < m)
            m = values_.Get(i);
    return m;
}

// ---- Text forms ---------------------------------------------------------------

QString TAziFloat::FloatText(int i) const
{
    return HasValue(i) ? FormatFixed(GetDat(i), decimals_) : QString();
}

QString TAziFloat::FloatFileText(int i) const
{
    return HasValue(i) ? FormatFileFloat(GetDat(i), decimals_) : QStringLiteral(".");
}

QString TAziFloat::GetText(int i) const
{
    return FloatText(i);
}

QString TAziFloat::GetFileText(int i) const
{
    return FloatFileText(i);
}

QString TAziFloat::GetCellValue(int i) const
{
    return HasValue(i) ? FormatG(GetDat(i)) : QString();
}

QString TAziFloat::GetEditText(int i) const
{
    return HasValue(i) ? FormatFloatF(GetDat(i), DataEditorDecimals()) : QString();
}

void TAziFloat::SetText(int i, const QString& text)
{
    double x;
    if (TextToFloat(text, x))
        SetDat(i, x);
    else
        SetMissing(i);
}

void TAziFloat::SetFloatToken(int i, const QString& token)
{
    CheckToken(token);
    if (token == QLatin1String(".")) {
        SetMissing(i);
        return;
    }
    SetDat(i, ParseFloatToken(token));
}

void TAziFloat::SetFileText(int i, const QString& token)
{
    SetFloatToken(i, token);
}

int TAziFloat::GetAsInteger(int i) const
{
    const double v = GetDat(i);
    if (IsMissingDouble(v))
        return MissingInt;
    if (IsEmptyDouble(v))
        return EmptyInt;
    if (!(std::fabs(v) < 2147483647.0))
        return MissingInt;
    return RoundEven(v);
}

void TAziFloat::SetAsInteger(int i, int n)
{
    SetDat(i, static_cast<double>(n));
}

// ---- Conversion ---------------------------------------------------------------

bool TAziFloat::CopySameKind(const TAziVariable& source)
{
    if (typeid(source) != typeid(*this))
        return false;
    const auto& src = static_cast<const TAziFloat&>(source);
    ValuesChanged();
    values_.Assign(src.values_);
    CopyBaseFields(source);
    return true;
}

void TAziFloat::ConvertCell(const TAziVariable& source, int i, TConversionLog& log)
{
    const double v = VarHelpers::RawValue(source, i);
    switch (source.VarType()) {
        case vtMonthOfYear:
            SetDat(i, TAziMOY::MonthOfAngle(v));
            return;
        case vtDayOfWeek:
            SetDat(i, AngleToDay(v));
            return;
        case vtLabel:
        case vtSubgroup: {
            const double x = source.GetAsFloat(i);
            if (x == NotNumberValue) {
                SetMissing(i);
                log.Lose('N');
            } else {
                SetDat(i, x);
            }
            return;
        }
        default:
            SetDat(i, v);
            return;
    }
}
