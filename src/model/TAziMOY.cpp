#include "model/TAziMOY.h"

#include "model/AngleMapping.h"
#include "model/AziText.h"
#include "model/DaySerial.h"
#include "model/VariableHelpers.h"

using VarHelpers::RoundEven;

namespace {

int monthOfSerial(double serial)
{
    int y, m, d;
    DecodeDate(serial, y, m, d);
    return m;
}

}  // namespace

TAziMOY::TAziMOY(const QString& name, int capacity) : TAziCircular(name, capacity, vtMonthOfYear)
{
    groupWidth_ = 30;
    groupingConfirmed_ = true;
}

std::unique_ptr<TAziVariable> TAziMOY::Create(const QString& name, int capacity) const
{
    return std::make_unique<TAziMOY>(name, capacity);
}

int TAziMOY::MonthOfAngle(double a)
{
    const int m = AngleToMonth(a);
    return m < 1 ? 1 : m;
}

int TAziMOY::GetAsInteger(int i) const
{
    return AngleNumber(i, MonthOfAngle);
}

void TAziMOY::SetAsInteger(int i, int n)
{
    SetNumberAngle(i, n, MonthToAngle);
}

QString TAziMOY::GetText(int i) const
{
    return HasValue(i) ? LongMonthName(MonthOfAngle(GetDat(i))) : QString();
}

QString TAziMOY::GetFileText(int i) const
{
    return AngleNumberText(i, MonthOfAngle, true);
}

QString TAziMOY::GetCellValue(int i) const
{
    return AngleNumberText(i, MonthOfAngle, false);
}

void TAziMOY::SetText(int i, const QString& text)
{
    int n;
    if (TextToInt(text, n) && n >= 1 && n <= 12) {
        SetDat(i, MonthToAngle(n));
        return;
    }
    const int m = FindMonthName(text);
    if (m == 0)
        SetMissing(i);
    else
        SetDat(i, MonthToAngle(m));
}

void TAziMOY::SetFileText(int i, const QString& token)
{
    SetNumberToken(i, token, MonthToAngle);
}

void TAziMOY::ConvertCell(const TAziVariable& source, int i, TConversionLog& log)
{
    const double v = VarHelpers::RawValue(source, i);
    switch (source.VarType()) {
        case vtDayOfYear:
            SetDat(i, MonthToAngle(monthOfSerial(DateOfYearDay(2001, RoundEven(v)))));
            return;
        case vtWeekOfYear:
            SetDat(i, MonthToAngle(monthOfSerial(MondayOfIsoWeek(2001, RoundEven(v)))));
            return;
        case vtDate:
            SetDat(i, MonthToAngle(monthOfSerial(source.GetAsDateTime(i))));
            return;
        case vtLinear:
            // Rounded first: 12.4 is December, 12.6 rounds to 13 and is lost.
            if (const int r = RoundEven(v); r >= 1 && r <= 12) {
                SetDat(i, MonthToAngle(r));
            } else {
                SetMissing(i);
                log.Lose('R');
            }
            return;
        case vtLabel:
        case vtSubgroup:
            // Unreadable month texts become missing without a message.
            SetText(i, source.GetText(i));
            return;
        default:
            SetDat(i, MonthToAngle(MonthOfAngle(v)));
            return;
    }
}
