#include "model/TAziDate.h"

#include "model/AngleMapping.h"
#include "model/AziText.h"
#include "model/DaySerial.h"
#include "model/TAziMOY.h"
#include "model/TRegional.h"
#include "model/VariableHelpers.h"

using VarHelpers::RoundEven;

TAziDate::TAziDate(const QString& name, int capacity) : TAziFloat(name, capacity, vtDate) {}

std::unique_ptr<TAziVariable> TAziDate::Create(const QString& name, int capacity) const
{
    return std::make_unique<TAziDate>(name, capacity);
}

QString TAziDate::GetText(int i) const
{
    return HasValue(i) ? Regional().FormatShortDate(GetDat(i)) : QString();
}

QString TAziDate::GetFileText(int i) const
{
    return HasValue(i) ? FormatFileDate(GetDat(i)) : QStringLiteral(".");
}

QString TAziDate::GetCellValue(int i) const
{
    return HasValue(i) ? FormatCellDate(GetDat(i)) : QString();
}

QString TAziDate::GetEditText(int i) const
{
    return HasValue(i) ? Regional().FormatShortDate(GetDat(i), true) : QString();
}

void TAziDate::SetText(int i, const QString& text)
{
    SetDat(i, DateTextToValue(text));
}

void TAziDate::SetFileText(int i, const QString& token)
{
    CheckToken(token);
    if (token == QLatin1String(".")) {
        SetMissing(i);
        return;
    }
    SetDat(i, ParseFileDateToken(token));
}

void TAziDate::ConvertCell(const TAziVariable& source, int i, TConversionLog& log)
{
    const double v = VarHelpers::RawValue(source, i);
    switch (source.VarType()) {
        case vtDayOfWeek:
            SetDat(i, DateOfWeekday(AngleToDay(v), Today()));
            return;
        case vtMonthOfYear:
            SetDat(i, EncodeDate(CurrentYear(), TAziMOY::MonthOfAngle(v), 1));
            return;
        case vtDayOfYear:
            SetDat(i, DateOfYearDay(CurrentYear(), RoundEven(v)));
            return;
        case vtWeekOfYear:
            SetDat(i, MondayOfIsoWeek(CurrentYear(), RoundEven(v)));
            return;
        case vtLabel:
        case vtSubgroup: {
            const double d = DateTextToValue(source.GetText(i));
            if (d == MissingValue) {
                SetMissing(i);
                log.Lose('D');
            } else {
                SetDat(i, d);
            }
            return;
        }
        default:
            // Years 100 to 9999.
            if (v >= -657434 && v <= 2958465.99999) {
                SetDat(i, v);
            } else {
                SetMissing(i);
                log.Lose('D');
            }
            return;
    }
}
