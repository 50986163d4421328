#include "model/TAziDOW.h"

#include "model/AngleMapping.h"
#include "model/AziText.h"
#include "model/DaySerial.h"
#include "model/VariableHelpers.h"

using VarHelpers::RoundEven;

TAziDOW::TAziDOW(const QString& name, int capacity) : TAziCircular(name, capacity, vtDayOfWeek)
{
    groupWidth_ = 360.0 / 7.0;
    groupingConfirmed_ = true;
}

std::unique_ptr<TAziVariable> TAziDOW::Create(const QString& name, int capacity) const
{
    return std::make_unique<TAziDOW>(name, capacity);
}

int TAziDOW::GetAsInteger(int i) const
{
    return AngleNumber(i, AngleToDay);
}

void TAziDOW::SetAsInteger(int i, int n)
{
    SetNumberAngle(i, n, DayToAngle);
}

QString TAziDOW::GetText(int i) const
{
    return HasValue(i) ? LongDayName(AngleToDay(GetDat(i))) : QString();
}

QString TAziDOW::GetFileText(int i) const
{
    return AngleNumberText(i, AngleToDay, true);
}

QString TAziDOW::GetCellValue(int i) const
{
    return AngleNumberText(i, AngleToDay, false);
}

void TAziDOW::SetText(int i, const QString& text)
{
    int n;
    if (TextToInt(text, n) && n >= 1 && n <= 7) {
        SetDat(i, DayToAngle(n));
        return;
    }
    const int sundayFirst = FindDayName(text);
    if (sundayFirst == 0)
        SetMissing(i);
    else
        SetDat(i, DayToAngle(sundayFirst == 1 ? 7 : sundayFirst - 1));
}

void TAziDOW::SetFileText(int i, const QString& token)
{
    SetNumberToken(i, token, DayToAngle);
}

void TAziDOW::ConvertCell(const TAziVariable& source, int i, TConversionLog& log)
{
    const double v = VarHelpers::RawValue(source, i);
    switch (source.VarType()) {
        case vtWeekOfYear:
            SetDat(i, static_cast<const TAziCircular&>(source).GetAngle(i));
            return;
        case vtDayOfYear:
            SetDat(i, DayToAngle(DayOfTheWeek(DateOfYearDay(CurrentYear(), RoundEven(v)))));
            return;
        case vtDate:
            SetDat(i, DayToAngle(DayOfTheWeek(source.GetAsDateTime(i))));
            return;
        case vtLinear:
            // Rounded first: 7.4 is Sunday, 7.6 rounds to 8 and is lost.
            if (const int r = RoundEven(v); r >= 1 && r <= 7) {
                SetDat(i, DayToAngle(r));
            } else {
                SetMissing(i);
                log.Lose('R');
            }
            return;
        case vtLabel:
        case vtSubgroup:
            SetText(i, source.GetText(i));
            if (IsMissing(i))
                log.Lose('W');
            return;
        default:  // the other circular types
            SetDat(i, DayToAngle(AngleToDay(v)));
            return;
    }
}
