#include "model/TAziCircular.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/AngleMapping.h"
#include "model/AziText.h"
#include "model/ModelErrors.h"
#include "model/StreamIO.h"
#include "model/VariableHelpers.h"

TAziCircular::TAziCircular(const QString& name, int capacity, TAziVarType type)
    : TAziFloat(name, capacity, type)
{
}

void TAziCircular::CheckValue(double x) const
{
    if (IsSpecialNumber(x))
        return;
    if (!(x >= 0 && x <= 360))
        throw EConvertError(QString::asprintf(
            "An invalid angle (%g) was encountered in procedure %s", x, "SetDat"));
}

double TAziCircular::GetAngle(int i) const
{
    return GetDat(i);
}

void TAziCircular::SetAngle(int i, double a)
{
    SetDat(i, a);
}

double TAziCircular::GetGroupWidth() const
{
    return groupWidth_;
}

int TAziCircular::GetGroupCount() const
{
    const double w = GetGroupWidth();
    if (w == 0)
        return 0;
    return VarHelpers::RoundEven((axial_ ? 180.0 : 360.0) / w);
}

bool TAziCircular::DetectGrouping()
{
    if (IsGrouped() || groupingConfirmed_)
        return false;
    const double w = DetectGroupWidth();
    if (w > 0)
        groupWidth_ = w;
    return w > 0;
}

namespace {

// b - a * Trunc(b / a)
double truncMod(double b, double a)
{
    return b - a * std::trunc(b / a);
}

}  // namespace

double TAziCircular::DetectGroupWidth() const
{
    if (varType_ != vtAngles && varType_ != vtAxial && varType_ != vtTime)
        return 0;
    std::vector<double> distinct;
    for (int i = 1; i <= count_; ++i) {
        if (!HasValue(i))
            continue;
        const double v = GetDat(i);
        if (std::find(distinct.begin(), distinct.end(), v) == distinct.end()) {
            distinct.push_back(v);
            if (static_cast<int>(distinct.size()) > MaxDistinctValues)
                return 0;
        }
    }
    if (distinct.size() <= 1)
        return 0;
    std::sort(distinct.begin(), distinct.end());
    double g = 1E307;
    for (size_t k = 1; k < distinct.size(); ++k)
        g = std::min(g, distinct[k] - distinct[k - 1]);
    for (size_t k = 1; k < distinct.size(); ++k) {
        const double d = distinct[k] - distinct[k - 1];
        if (truncMod(std::max(g, d), std::min(g, d)) != 0)
            return 0;
    }
    return g >= 10 ? g : 0;
}

bool TAziCircular::FitsGroupWidth(double w) const
{
    if (w == -1)
        w = GetGroupWidth();
    if (w == 0 || count_ < 2)
        return true;
    for (int i = 2; i <= count_; ++i) {
        if (!HasValue(i - 1) || !HasValue(i))
            continue;
        const double a = GetDat(i - 1), b = GetDat(i);
        const double diff = std::max(a, b) - std::min(a, b);
        double r = truncMod(diff, w);
        // Multiples of a width that is not a binary fraction (360/7) carry
        // rounding noise of a few units in the last place.
        if (r > w / 2)
            r = w - r;
        if (r > 1E-9 * std::max(1.0, diff))
            return false;
    }
    return true;
}

double TAziCircular::NormaliseGroupWidth(double w)
{
    if (w != 0 && truncMod(360.0, w) != 0)
        return 360.0 / VarHelpers::RoundEven(360.0 / w);
    return w;
}

double TAziCircular::GetAsDateTime(int i) const
{
    const double v = GetDat(i);
    if (IsMissingDouble(v) || IsEmptyDouble(v))
        return MissingValue;
    return AngleToTime(v);
}

void TAziCircular::SetAsDateTime(int i, double t)
{
    SetDat(i, TimeToAngle(t));
}

bool TAziCircular::CopySameKind(const TAziVariable& source)
{
    if (!TAziFloat::CopySameKind(source))
        return false;
    const auto& src = static_cast<const TAziCircular&>(source);
    groupWidth_ = src.groupWidth_;
    groupingConfirmed_ = src.groupingConfirmed_;
    return true;
}

void TAziCircular::EndConversion(const TAziVariable& source)
{
    if (varType_ >= vtAngles && varType_ <= vtTime) {
        if (const auto* src = dynamic_cast<const TAziCircular*>(&source)) {
            groupWidth_ = src->GetGroupWidth();  // the compass works its width out first
            groupingConfirmed_ = src->groupingConfirmed_;
        }
    }
}

void TAziCircular::SaveExtra(QDataStream& stream) const
{
    AziStream::WriteDouble(stream, groupWidth_);
}

void TAziCircular::LoadExtra(QDataStream& stream)
{
    groupWidth_ = AziStream::ReadDouble(stream);
    groupingConfirmed_ = groupWidth_ != 0;
}

// ---- Shared steps of the derived types ------------------------------------------

int TAziCircular::AngleNumber(int i, TAngleToNumber toNumber) const
{
    if (!HasValue(i))
        return TAziFloat::GetAsInteger(i);
    return toNumber(GetDat(i));
}

void TAziCircular::SetNumberAngle(int i, int n, TNumberToAngle toAngle)
{
    if (n == MissingInt)
        SetMissing(i);
    else if (n == EmptyInt)
        SetEmpty(i);
    else
        SetDat(i, toAngle(n));
}

QString TAziCircular::AngleNumberText(int i, TAngleToNumber toNumber, bool fileForm) const
{
    if (!HasValue(i))
        return fileForm ? QStringLiteral(".") : QString();
    return QString::number(toNumber(GetDat(i)));
}

void TAziCircular::SetNumberToken(int i, const QString& token, TNumberToAngle toAngle)
{
    CheckToken(token);
    if (token == QLatin1String("."))
        SetMissing(i);
    else
        SetDat(i, toAngle(StrToInt(token)));
}

int TAziCircular::PeriodsInData(int longYear, int& cache) const
{
    if (cache == 0) {
        cache = longYear - 1;
        for (const double v : values_.Data())
            if (v == longYear) {
                cache = longYear;
                break;
            }
    }
    return cache;
}

double TAziCircular::PeriodAngle(int i, int n, double (*toAngle)(int, int)) const
{
    if (!HasValue(i))
        return MissingValue;
    int k = VarHelpers::RoundEven(GetDat(i));
    if (k == 0)  // the period before the first is the last one on the circle
        k = n;
    return toAngle(k, n);
}

void TAziCircular::SetPeriodAngle(int i, double a, int n, int (*toNumber)(int, double))
{
    SetDat(i, IsSpecialNumber(a) ? a : toNumber(n, a));
}

QString TAziCircular::WholeNumberText(int i) const
{
    return HasValue(i) ? QString::number(VarHelpers::RoundEven(GetDat(i))) : QString();
}

void TAziCircular::SetWholeNumberText(int i, const QString& text)
{
    if (text.isEmpty())
        SetMissing(i);
    else
        SetDat(i, StrToInt(text));
}

bool TAziCircular::CopyCircularAngle(const TAziVariable& source, int i)
{
    const int t = source.VarType();
    if (!IsCircularType(t))
        return false;
    const auto& src = static_cast<const TAziCircular&>(source);
    SetDat(i, (t == vtWeekOfYear || t == vtDayOfYear) ? src.GetAngle(i) : src.GetDat(i));
    return true;
}
