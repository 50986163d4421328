#include "model/TAziAngles.h"

#include "model/AziText.h"
#include "model/VariableHelpers.h"

TAziAngles::TAziAngles(const QString& name, int capacity) : TAziAngles(name, capacity, vtAngles) {}

TAziAngles::TAziAngles(const QString& name, int capacity, TAziVarType type)
    : TAziCircular(name, capacity, type)
{
}

std::unique_ptr<TAziVariable> TAziAngles::Create(const QString& name, int capacity) const
{
    return std::make_unique<TAziAngles>(name, capacity);
}

void TAziAngles::SetText(int i, const QString& text)
{
    double x;
    if (TextToFloat(text, x) && (IsSpecialNumber(x) || (x >= 0 && x <= 360)))
        SetDat(i, x);
    else
        SetMissing(i);
}

void TAziAngles::ConvertCell(const TAziVariable& source, int i, TConversionLog& log)
{
    if (CopyCircularAngle(source, i))
        return;
    double v = source.GetAsFloat(i);
    if (v >= -180 && v < 0)
        v += 360;
    if (v >= 0 && v <= 360) {
        SetDat(i, v);
    } else {
        SetMissing(i);
        log.Lose('R');
    }
}
