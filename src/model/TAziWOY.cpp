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
    return PeriodsInData(53, cachedCount_);
}

double TAziWOY::GetAngle(int i) const
{
    return PeriodAngle(i, WeeksInData(), WeekToAngle);
}

void TAziWOY::SetAngle(int i, double a)
{
    SetPeriodAngle(i, a, WeeksInData(), AngleToWeek);
}

int TAziWOY::GetAsInteger(int i) const
{
    return TAziFloat::GetAsInteger(i);
}

QString TAziWOY::GetText(int i) const
{
    return WholeNumberText(i);
}

void TAziWOY::SetText(int i, const QString& text)
{
    SetWholeNumberText(i, text);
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
