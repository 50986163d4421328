#include "model/AziFileCells.h"

#include <charconv>
#include <cmath>
#include <typeinfo>

#include "model/AngleMapping.h"
#include "model/AziText.h"
#include "model/DaySerial.h"
#include "model/TAziAngles.h"
#include "model/TAziAxial.h"
#include "model/TAziFloat.h"
#include "model/TAziLabel.h"
#include "model/TAziTime.h"
#include "model/TTextStream.h"

namespace {

enum TCellKind { ckOther, ckFloat, ckTime, ckLabel };

// Only these exact classes: a subclass may form its texts differently.
TCellKind cellKind(const TAziVariable& var)
{
    const std::type_info& t = typeid(var);
    if (t == typeid(TAziFloat) || t == typeid(TAziAngles) || t == typeid(TAziAxial))
        return ckFloat;
    if (t == typeid(TAziTime))
        return ckTime;
    if (t == typeid(TAziLabel))
        return ckLabel;
    return ckOther;
}

// FormatFileFloat without a text object: fixed notation with `decimals`
// decimals, halfway cases rounded away from zero. Returns false when the
// result is not certain (a value that may lie halfway, or a huge one); the
// caller then asks FormatFileFloat.
bool formatFixed(double v, int decimals, char* buf, int size, int& length)
{
    if (!(std::fabs(v) < 1e15) || decimals < 0 || decimals > 15)
        return false;
    // One more digit tells whether the value could be halfway: its last
    // digit is 5 only when the exact value lies within half a unit of a tie.
    char probe[48];
    const auto p =
        std::to_chars(probe, probe + sizeof probe, v, std::chars_format::fixed, decimals + 1);
    if (p.ec != std::errc() || p.ptr[-1] == '5')
        return false;
    const auto r = std::to_chars(buf, buf + size, v, std::chars_format::fixed, decimals);
    if (r.ec != std::errc())
        return false;
    length = static_cast<int>(r.ptr - buf);
    return true;
}

void writeFloatCell(TTextStream& out, const TAziFloat& var, int i)
{
    const double v = var.GetDat(i);
    if (IsMissingDouble(v) || IsEmptyDouble(v)) {
        out.WriteChar('.');
        return;
    }
    char buf[48];
    int n = 0;
    if (formatFixed(v, var.Decimals(), buf, sizeof buf, n))
        out.WriteText(QByteArrayView(buf, n));
    else
        out.WriteText(var.GetFileText(i));
}

void twoDigits(char* d, int n)
{
    d[0] = static_cast<char>('0' + n / 10);
    d[1] = static_cast<char>('0' + n % 10);
}

void writeTimeCell(TTextStream& out, const TAziTime& var, int i)
{
    const double a = var.GetDat(i);
    if (IsMissingDouble(a) || IsEmptyDouble(a)) {
        out.WriteChar('.');
        return;
    }
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(AngleToTime(a), h, m, s, ms);  // raises for an angle outside 0..360
    if (h < 0 || h > 99 || m < 0 || m > 99 || s < 0 || s > 99) {
        out.WriteText(var.GetFileText(i));
        return;
    }
    char buf[8] = {0, 0, ':', 0, 0, ':', 0, 0};
    twoDigits(buf, h);
    twoDigits(buf + 3, m);
    twoDigits(buf + 6, s);
    out.WriteText(QByteArrayView(buf, 8));
}

void writeLabelCell(TTextStream& out, const TAziLabel& var, int i)
{
    const QString t = var.GetLabelText(i);
    if (IsMissingLabel(t) || IsEmptyLabel(t)) {
        out.WriteChar('.');
        return;
    }
    out.WriteChar('"');
    out.WriteText(t);
    out.WriteChar('"');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "-12.5", "12", ".5": an optional minus, digits with at most one point.
bool readPlainNumber(QByteArrayView token, double& v)
{
    const char* b = token.data();
    const char* e = b + token.size();
    const char* p = b;
    if (p < e && *p == '-')
        ++p;
    int digits = 0, points = 0;
    for (const char* q = p; q < e; ++q) {
        if (isDigit(*q))
            ++digits;
        else if (*q == '.')
            ++points;
        else
            return false;
    }
    if (digits == 0 || points > 1 || token.size() > 40)
        return false;
    const auto r = std::from_chars(b, e, v);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(v);
}

}  // namespace

void WriteFileCell(TTextStream& out, const TAziVariable& var, int i)
{
    switch (cellKind(var)) {
        case ckFloat:
            writeFloatCell(out, static_cast<const TAziFloat&>(var), i);
            break;
        case ckTime:
            writeTimeCell(out, static_cast<const TAziTime&>(var), i);
            break;
        case ckLabel:
            writeLabelCell(out, static_cast<const TAziLabel&>(var), i);
            break;
        case ckOther:
            out.WriteText(var.GetFileText(i));
            break;
    }
}

bool ReadFileCell(TAziVariable& var, int i, QByteArrayView token)
{
    switch (cellKind(var)) {
        case ckFloat: {
            double v = 0;
            if (!readPlainNumber(token, v))
                return false;
            static_cast<TAziFloat&>(var).SetDat(i, v);
            return true;
        }
        case ckTime: {
            const char* t = token.data();
            if (token.size() != 8 || t[2] != ':' || t[5] != ':')
                return false;
            for (int k : {0, 1, 3, 4, 6, 7})
                if (!isDigit(t[k]))
                    return false;
            const int h = (t[0] - '0') * 10 + (t[1] - '0');
            const int m = (t[3] - '0') * 10 + (t[4] - '0');
            const int s = (t[6] - '0') * 10 + (t[7] - '0');
            double fraction = 0;
            if (!TryEncodeTime(h, m, s, 0, fraction))
                return false;  // the variable gives the message
            static_cast<TAziTime&>(var).SetDat(i, TimeToAngle(fraction));
            return true;
        }
        case ckLabel:
        case ckOther:
            return false;
    }
    return false;
}
