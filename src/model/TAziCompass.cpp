#include "model/TAziCompass.h"

#include "model/AngleMapping.h"
#include "model/AziText.h"
#include "model/VariableHelpers.h"

TAziCompass::TAziCompass(const QString& name, int capacity)
    : TAziCircular(name, capacity, vtCompass)
{
    groupingConfirmed_ = true;
}

std::unique_ptr<TAziVariable> TAziCompass::Create(const QString& name, int capacity) const
{
    return std::make_unique<TAziCompass>(name, capacity);
}

double TAziCompass::GetGroupWidth() const
{
    bool used[17] = {};
    for (int i = 1; i <= count_; ++i)
        if (HasValue(i))
            used[AngleToCompass(GetDat(i))] = true;
    bool threeLetter = false, twoLetter = false;
    for (int n = 2; n <= 16; n += 2)
        threeLetter = threeLetter || used[n];
    for (int n : {3, 7, 11, 15})
        twoLetter = twoLetter || used[n];
    groupWidth_ = threeLetter ? 22.5 : twoLetter ? 45.0 : 90.0;
    return groupWidth_;
}

int TAziCompass::GetAsInteger(int i) const
{
    return AngleNumber(i, AngleToCompass);
}

void TAziCompass::SetAsInteger(int i, int n)
{
    SetNumberAngle(i, n, CompassToAngle);
}

QString TAziCompass::GetText(int i) const
{
    return HasValue(i) ? CompassName(AngleToCompass(GetDat(i))) : QString();
}

QString TAziCompass::GetCellValue(int i) const
{
    return HasValue(i) ? QString::number(CompassNumberToAlpha(AngleToCompass(GetDat(i))))
                       : QString();
}

void TAziCompass::SetText(int i, const QString& text)
{
    if (text.isEmpty()) {
        SetMissing(i);
        return;
    }
    const double named = CompassNameToAngle(text.trimmed());
    if (named != MissingValue) {
        SetDat(i, named);
        return;
    }
    double x;
    if (TextToFloat(text, x) && x >= 0 && x <= 360)
        SetDat(i, CompassToAngle(AngleToCompass(x)));
    else
        SetMissing(i);
}

void TAziCompass::ConvertCell(const TAziVariable& source, int i, TConversionLog& log)
{
    const int t = source.VarType();
    if (IsCircularType(t)) {
        const double a = static_cast<const TAziCircular&>(source).GetAngle(i);
        SetDat(i, CompassToAngle(AngleToCompass(a)));
    } else if (t == vtLinear || t == vtDate) {
        const double v = VarHelpers::RawValue(source, i);
        if (v >= 0 && v <= 360) {
            SetDat(i, v);
        } else {
            SetMissing(i);
            log.Lose('R');
        }
    } else {
        SetText(i, source.GetText(i));
        if (IsMissing(i))
            log.Lose('C');
    }
}
