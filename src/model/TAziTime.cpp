#include "model/TAziTime.h"

#include "model/AngleMapping.h"
#include "model/AziText.h"
#include "model/TRegional.h"
#include "model/VariableHelpers.h"

TAziTime::TAziTime(const QString& name, int capacity) : TAziCircular(name, capacity, vtTime) {}

std::unique_ptr<TAziVariable> TAziTime::Create(const QString& name, int capacity) const
{
    return std::make_unique<TAziTime>(name, capacity);
}

QString TAziTime::GetText(int i) const
{
    return HasValue(i) ? Regional().FormatLongTime(AngleToTime(GetDat(i))) : QString();
}

QString TAziTime::GetFileText(int i) const
{
    return HasValue(i) ? AngleToTimeText(GetDat(i)) : QStringLiteral(".");
}

QString TAziTime::GetCellValue(int i) const
{
    return HasValue(i) ? AngleToTimeDigits(GetDat(i)) : QString();
}

QString TAziTime::GetEditText(int i) const
{
    // The long time text without its seconds field unless the data editor
    // shows seconds (cutting characters off would also cut an AM/PM suffix).
    return HasValue(i) ? Regional().FormatLongTime(AngleToTime(GetDat(i)), DataEditorShowsSeconds())
                       : QString();
}

void TAziTime::SetText(int i, const QString& text)
{
    if (text.isEmpty()) {
        SetMissing(i);
        return;
    }
    const double t = ParseTimeText(text);
    if (t == MissingValue)
        SetMissing(i);
    else
        SetDat(i, TimeToAngle(t));
}

void TAziTime::SetFileText(int i, const QString& token)
{
    CheckToken(token);
    if (token == QLatin1String(".")) {
        SetMissing(i);
        return;
    }
    SetDat(i, TimeToAngle(ParseFileTimeToken(token)));
}

void TAziTime::ConvertCell(const TAziVariable& source, int i, TConversionLog& log)
{
    if (CopyCircularAngle(source, i))
        return;
    const double day = ParseTimeText(source.GetText(i));
    if (day == MissingValue) {
        SetMissing(i);
        log.Lose('T');
    } else {
        SetDat(i, TimeToAngle(day));
    }
}
