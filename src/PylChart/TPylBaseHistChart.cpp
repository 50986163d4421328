/*
 * Holds the state shared by histogram charts: class width, statistics overlay values, the
 * frequency table and per-subgroup statistics. Some setters check their input first. SaveToStream
 * writes this state after the base chart's record, and LoadFromStream reads it back in the same
 * order, according to the record version.
 */
#include "PylChart/TPylBaseHistChart.h"

#include <cmath>

#include "PylChart/ChartStream.h"
#include "model/StreamIO.h"
#include "shell/core/TVersionFileStream.h"

TPylBaseHistChart::TPylBaseHistChart()
{
    SetXMax(360);
    BeginUpdate();
    SetStatsLinesColor(PylColors::Black);
    EndUpdate();
}

void TPylBaseHistChart::SetClassWidth(double x)
{
    // NaN fails the x > 0 test. NaN, zero, negative and infinite widths leave classWidth_
    // unchanged.
    if (!(x > 0) || !std::isfinite(x))
        return;
    if (x >= 360) {
        classWidth_ = 360;
        return;
    }
    // Example: x = 15 gives k = 24, which is whole, so 15 is kept. x = 7 gives k ≈ 51.43, which
    // truncates to 51, so the width becomes 360/51 ≈ 7.06.
    const long double k = 360.0L / x;
    // A width whose quotient lies within 1e-12 of a whole number divides the
    // circle; the binary form of widths such as 0.01 lands just below it.
    if (std::fabs(k - std::round(k)) <= 1e-12L)
        classWidth_ = x;
    else
        classWidth_ = static_cast<double>(360.0L / std::trunc(k));
}

void TPylBaseHistChart::SetMeanAngle(double x)
{
    // -999 is the "no mean" value and is accepted. Otherwise 0 and 360 are both allowed. A throw
    // leaves meanAngle_ unchanged.
    if (x != -999 && (x < 0 || x > 360))
        throw EPylHistValue(
            QString::asprintf("Illegal value for a mean vector (%g)", x).toStdString());
    meanAngle_ = x;
}

void TPylBaseHistChart::SetVectorLength(double x)
{
    if (x < 0 || x > 1)
        throw EPylHistValue(
            QString::asprintf("Illegal value for a vector length (%g)", x).toStdString());
    vectorLength_ = x;
}

void TPylBaseHistChart::SetStatsMode(quint8 v)
{
    statsMode_ = v;
    // Unlike the other setters in this class, this one notifies through Changed().
    Changed();
}

void TPylBaseHistChart::SaveToStream(QDataStream& s, bool withData) const
{
    using namespace AziStream;
    // The field order must match LoadFromStream exactly. The fields after the frequency table are
    // the ones LoadFromStream reads only for record versions 2 and 3.
    TPylBaseChart::SaveToStream(s, withData);
    WriteBool(s, axial_);
    WriteBool(s, ciWarning_);
    WriteDouble(s, meanAngle_);
    WriteDouble(s, ci95_);
    WriteDouble(s, ci99_);
    WriteByte(s, statsMode_);
    WriteDouble(s, classWidth_);
    WriteDouble(s, vectorLength_);
    WriteBool(s, centerBars_);
    WriteBool(s, twoVariable_);
    if (withData)
        ChartStream::Write2dArray(s, frequencies_);
    WriteDouble(s, requestedClassWidth_);
    WriteBool(s, varArrowhead_);
    WriteInt32(s, subStats_.Count());
    for (int i = 1; i <= subStats_.Count(); ++i) {
        const TSubStats& sub = subStats_.Item(i);
        WriteDouble(s, sub.MeanAngle);
        WriteDouble(s, sub.CI95);
        WriteDouble(s, sub.CI99);
        WriteDouble(s, sub.VectorLength);
        WriteString(s, sub.Name);
    }
    WriteBool(s, subgroupMeans_);
}

void TPylBaseHistChart::LoadFromStream(QDataStream& s, bool withData)
{
    using namespace ChartStream;
    TPylBaseChart::LoadFromStream(s, withData);
    // Records older than version 2 or 3 lack the trailing fields. Those fields, and subStats_,
    // then keep their current values.
    const quint16 version = TVersionFileStream::VersionOf(s, RecordVersion);
    ReadInto(s, axial_);
    ReadInto(s, ciWarning_);
    ReadInto(s, meanAngle_);
    ReadInto(s, ci95_);
    ReadInto(s, ci99_);
    ReadInto(s, statsMode_);
    ReadInto(s, classWidth_);
    ReadInto(s, vectorLength_);
    ReadInto(s, centerBars_);
    ReadInto(s, twoVariable_);
    if (withData)
        frequencies_ = Read2dArray(s);
    if (version >= 2) {
        ReadInto(s, requestedClassWidth_);
        ReadInto(s, varArrowhead_);
    }
    if (version >= 3) {
        qint32 count = 0;
        ReadInto(s, count);
        subStats_.Clear();
        for (qint32 i = 0; i < count; ++i) {
            // These defaults apply if a read fails. TSubStats takes its arguments in the reverse
            // of the stream order.
            double mean = -999, ci95 = -1, ci99 = -1, r = 0;
            ReadInto(s, mean);
            ReadInto(s, ci95);
            ReadInto(s, ci99);
            ReadInto(s, r);
            const QString name = AziStream::ReadString(s);
            subStats_.Add(std::make_unique<TSubStats>(name, r, ci99, ci95, mean));
        }
        ReadInto(s, subgroupMeans_);
    }
}
