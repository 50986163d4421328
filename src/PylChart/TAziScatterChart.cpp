/*
 * Picks tick labels, range and default titles for the circular axes of the scatter plot, and keeps
 * each axis's variable type and week or day count with the chart. AxisLayout turns one type and
 * count into a layout. SetAxesByVarType applies it to both axes, so the types, counts and the 0 ..
 * 360 setting must be set before it is called. SwapAxes and the stream methods keep these fields
 * with their axes.
 */
#include "PylChart/TAziScatterChart.h"

#include <utility>

#include "PylChart/ChartStream.h"
#include "model/AziConstants.h"
#include "model/AziText.h"
#include "model/StreamIO.h"
#include "model/TRegional.h"
#include "shell/core/TVersionFileStream.h"

namespace {

QStringList numbers(std::initializer_list<int> values)
{
    QStringList labels;
    for (int v : values)
        labels << QString::number(v);
    return labels;
}

// 0, 6, 12, 18 and 24 hours in the regional time format without seconds.
// 24 is the text of 23:00 with "23" made "24"; a 12-hour format has no
// "23" in it, and its end of the day is midnight again.
QStringList hourLabels()
{
    const TRegional& regional = Regional();
    QStringList labels;
    for (int hour : {0, 6, 12, 18})
        labels << regional.FormatLongTime(hour / 24.0, false);
    // Times are fractions of a day: 23 / 24.0 is 23:00.
    const QString late = regional.FormatLongTime(23 / 24.0, false);
    labels << (late.contains(QLatin1String("23"))
                   ? QString(late).replace(QLatin1String("23"), QLatin1String("24"))
                   : labels.first());
    return labels;
}

}  // namespace

TAziScatterChart::TAxisLayout TAziScatterChart::AxisLayout(quint8 varType, int count, bool scale360)
{
    TAxisLayout a;
    // Codes vtAngles through vtCompass are circular; any other code leaves applies false.
    a.applies = varType >= vtAngles && varType <= vtCompass;
    switch (varType) {
        case vtTime:
            a.labels = hourLabels();
            a.defaultTitle = QStringLiteral("Time");
            break;
        case vtDayOfWeek:
            a.labels = Regional().LongDayNamesMonFirst();
            a.betweenTicks = true;
            a.defaultTitle = QStringLiteral("DOW");
            break;
        case vtMonthOfYear:
            a.labels = Regional().LongMonthNames;
            a.betweenTicks = true;
            a.defaultTitle = QStringLiteral("MOY");
            break;
        case vtWeekOfYear:
            // Other week counts leave no labels and so get the automatic scale. Labels step by 13
            // for 53 weeks and by 17 for 52.
            if (count == 53)
                a.labels = numbers({1, 14, 27, 40, 53});
            else if (count == 52)
                a.labels = numbers({1, 18, 35, 52});
            a.defaultTitle = QStringLiteral("WOY");
            break;
        case vtDayOfYear:
            // Labels step by 73 for 366 days and by 52 for 365; other counts get the automatic
            // scale.
            if (count == 366)
                a.labels = numbers({1, 74, 147, 220, 293, 366});
            else if (count == 365)
                a.labels = numbers({1, 53, 105, 157, 209, 261, 313, 365});
            a.defaultTitle = QStringLiteral("DOY");
            break;
        case vtCompass:
            // North at both ends stands for 0 and 360 degrees.
            a.labels = QStringList{"N", "E", "S", "W", "N"};
            a.defaultTitle = QStringLiteral("Direction");
            break;
        case vtAngles:
        case vtAxial:
            // Without 0 .. 360 labelling, angle axes still apply but have no labels, so they get
            // the automatic scale.
            if (scale360)
                a.labels = numbers({0, 90, 180, 270, 360});
            break;
        default:
            break;
    }
    return a;
}

// Only circular axes change, and an axis that already has a title keeps it.
void TAziScatterChart::SetAxesByVarType()
{
    BeginUpdate();
    const TAxisLayout x = AxisLayout(xVarType_, xCount_, scale360_);
    if (x.applies) {
        SetXLabels(x.labels);
        SetXLabelCount(static_cast<int>(x.labels.size()));
        SetXLabelsBetweenTicks(x.betweenTicks);
        SetXMin(0);
        // No labels gives the range 0 .. 0, the automatic scale.
        SetXMax(x.labels.isEmpty() ? 0 : 360);
        if (XAxisTitle().isEmpty() && !x.defaultTitle.isEmpty())
            SetXAxisTitle(x.defaultTitle);
    }
    const TAxisLayout y = AxisLayout(yVarType_, yCount_, scale360_);
    if (y.applies) {
        SetYLabels(y.labels);
        SetYLabelCount(static_cast<int>(y.labels.size()));
        SetYLabelsBetweenTicks(y.betweenTicks);
        SetYMin(0);
        SetYMax(y.labels.isEmpty() ? 0 : 360);
        if (YAxisTitle().isEmpty() && !y.defaultTitle.isEmpty())
            SetYAxisTitle(y.defaultTitle);
    }
    EndUpdate();
    Changed();
}

// scale360_ serves both axes, so it is not exchanged.
void TAziScatterChart::SwapAxes()
{
    std::swap(xVarType_, yVarType_);
    std::swap(xCount_, yCount_);
    TPylScatterChart::SwapAxes();
}

void TAziScatterChart::SaveToStream(QDataStream& s, bool withData) const
{
    // These fields follow the base record in the order LoadFromStream reads them.
    TPylScatterChart::SaveToStream(s, withData);
    using namespace AziStream;
    WriteBool(s, scale360_);
    WriteByte(s, xVarType_);
    WriteByte(s, yVarType_);
    WriteInt32(s, xCount_);
    WriteInt32(s, yCount_);
}

void TAziScatterChart::LoadFromStream(QDataStream& s, bool withData)
{
    TPylScatterChart::LoadFromStream(s, withData);
    // Records before version 3 end with the base fields, and the chart then keeps its current
    // values.
    if (TVersionFileStream::VersionOf(s, RecordVersion) < 3)
        return;
    using ChartStream::ReadInto;
    ReadInto(s, scale360_);
    ReadInto(s, xVarType_);
    ReadInto(s, yVarType_);
    ReadInto(s, xCount_);
    ReadInto(s, yCount_);
}
