#include "model/TAziDOY.h"

#include "model/AngleMapping.h"
#include "model/AziText.h"
#include "model/DaySerial.h"
#include "model/ModelErrors.h"
#include "model/TAziMOY.h"
#include "model/TAziWOY.h"
#include "model/VariableHelpers.h"

using VarHelpers::RoundEven;

TAziDOY::TAziDOY(const QString& name, int capacity) : TAziCircular(name, capacity, vtDayOfYear)
{
    groupingConfirmed_ = true;
}

std::unique_ptr<TAziVariable> TAziDOY::Create(const QString& name, int capacity) const
{
    return std::make_unique<TAziDOY>(name, capacity);
}

void TAziDOY::CheckValue(double x) const
{
    if (IsSpecialNumber(x))
        return;
    if (!(x >= 0 && x <= 366))
        throw EConvertError(QString::asprintf(
            "An invalid Day of Year (%g) was encountered in procedure %s", x, "SetDat"));
}

int TAziDOY::DaysInData() const
{
    return PeriodsInData(366, cachedCount_);
}

double TAziDOY::GetAngle(int i) const
{
    return PeriodAngle(i, DaysInData(), YearDayToAngle);
}

void TAziDOY::SetAngle(int i, double a)
{
    SetPeriodAngle(i, a, DaysInData(), AngleToYearDay);
}

int TAziDOY::GetAsInteger(int i) const
{
    return TAziFloat::GetAsInteger(i);
}

QString TAziDOY::GetText(int i) const
{
    return WholeNumberText(i);
}

void TAziDOY::SetText(int i, const QString& text)
{
    SetWholeNumberText(i, text);
}

void TAziDOY::BeginConversion(const TAziVariable&)
{
    conversionDays_ = DaysInData();
}

void TAziDOY::ConvertCell(const TAziVariable& source, int i, TConversionLog& log)
{
    const double v = VarHelpers::RawValue(source, i);
    switch (source.VarType()) {
        case vtDate:
            SetDat(i, DayOfYear(source.GetAsDateTime(i)));
            return;
        case vtMonthOfYear:
            SetDat(i, DayOfYear(EncodeDate(2001, TAziMOY::MonthOfAngle(v), 1)));
            return;
        case vtWeekOfYear: {
            const auto& weeks = static_cast<const TAziWOY&>(source);
            const int k = weeks.WeeksInData() == 53 ? 6 : 7;
            int day = AngleToYearDay(conversionDays_, weeks.GetAngle(i)) - k;
            // The shift runs round the circle: days before 1 January wrap to
            // the end of the year instead of leaving the range.
            if (day < 1)
                day += conversionDays_;
            SetDat(i, day);
            return;
        }
        case vtLinear:
        case vtLabel:
        case vtSubgroup: {
            const double x = source.VarType() == vtLinear ? v : source.GetAsFloat(i);
            if (x >= 0 && x <= 366) {
                SetDat(i, x);
            } else {
                SetMissing(i);
                log.Lose('Y');
            }
            return;
        }
        default:
            SetDat(i, AngleToYearDay(365, v));
            return;
    }
}
