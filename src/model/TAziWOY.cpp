#include "model/TAziWOY.h"

#include "model/AngleMapping.h"
#include "model/AziText.h"
#include "model/DaySerial.h"
#include "model/ModelErrors.h"
#include "model/TAziMOY.h"
#include "model/VariableHelpers.h"

using VarHelpers::RoundEven;

TAziWOY::TAziWOY(const QString& name, int capacity) : TAziCircular(name, capacity, vtWeekOfYear)
{
    groupingConfirmed_ = true;
}

std::unique_ptr<TAziVariable> TAziWOY::Create(const QString& name, int capacity) const
{
    return std::make_unique<TAziWOY>(name, capacity);
}

void TAziWOY::CheckValue(double x) const
{
    if (IsSpecialNumber(x))
        return;
    if (!(x >= 0 && x <= 53))
        throw EConvertError(QString::asprintf(
            "An invalid Week Of Year (%g) was encountered in procedure %s", x, "SetDat"));
}

int TAziWOY::WeeksInData() const
{
    if (cachedCount_ == 0) {
        cachedCount_ = 52;
        for (const double v : values_.Data())
            if (v == 53) {
                cachedCount_ = 53;
                break;
            }
    }
    return cachedCount_;
}

double TAziWOY::GetAngle(int i) const
{
    if (!HasValue(i))
        return MissingValue;
    const int n = WeeksInData();
    int w = RoundEven(GetDat(i));
    if (w == 0)  // the week before week 1 is the last week on the circle
        w = n;
    return WeekToAngle(w, n);
}

void TAziWOY::SetAngle(int i, double a)
{
    if (IsSpecialNumber(a))
        SetDat(i, a);
    else
        SetDat(i, AngleToWeek(WeeksInData(), a));
}

int TAziWOY::GetAsInteger(int i) const
{
    return TAziFloat::GetAsInteger(i);
}

QString TAziWOY::GetText(int i) const
{
    return HasValue(i) ? QString::number(RoundEven(GetDat(i))) : QString();
}

void TAziWOY::SetText(int i, const QString& text)
{
    if (text.isEmpty())
        SetMissing(i);
    else
        SetDat(i, StrToInt(text));
}

void TAziWOY::BeginConversion(const TAziVariable&)
{
    conversionWeeks_ = WeeksInData();
}

void TAziWOY::ConvertCell(const TAziVariable& source, int i, TConversionLog& log)
{
    const double v = VarHelpers::RawValue(source, i);
    switch (source.VarType()) {
        case vtDate:
            SetDat(i, WeekOfYear(source.GetAsDateTime(i)));
            return;
        case vtMonthOfYear:
            SetDat(i, WeekOfYear(EncodeDate(CurrentYear(), TAziMOY::MonthOfAngle(v), 1)));
            return;
        case vtDayOfYear:
            SetDat(i, AngleToWeek(conversionWeeks_,
                                  static_cast<const TAziCircular&>(source).GetAngle(i)));
            return;
        case vtLinear:
        case vtLabel:
        case vtSubgroup: {
            const double x = source.VarType() == vtLinear ? v : source.GetAsFloat(i);
            if (x >= 0 && x <= 53) {
                SetDat(i, x);
            } else {
                SetMissing(i);
                log.Lose('K');
            }
            return;
        }
        default:
            SetDat(i, AngleToWeek(52, v));
            return;
    }
}
