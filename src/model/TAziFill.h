#pragma once

#include <QString>
#include <cstdint>

#include "model/TFillDataParams.h"
#include "stats/SpecialFunctions.h"

class TAzi2Dat;
class TAziVariable;

// Writes generated values into cases StartRow..EndRow of one variable of a
// data set: one value in every case, a counted sequence, uniform random
// values, von Mises random angles or a calendar sequence of dates. Every
// value goes through the variable's SetAsVariant, so cases beyond its Count
// grow it.
//
// The fill runs inside the busy bracket ("Filling with data...", one progress
// step per case written, so the Abort button ends it with SilentAbort); on
// every way out the bracket is closed and the data set's observers receive
// the data-changed notice once. A conversion error or an abort leaves the
// cases written so far with their new values.
class TAziFill {
public:
    explicit TAziFill(TAzi2Dat& data) : data_(data) {}

    // The uniform source in [0, 1) of the random kinds. Without one, each
    // random or von Mises fill draws from a generator seeded from the clock
    // when the fill starts.
    void SetUniformSource(TUniformSource source) { source_ = std::move(source); }

    void Run(const TFillDataParams& params);

    // A uniform source in [0, 1) from a 64-bit Mersenne twister with this seed.
    static TUniformSource SeededUniform(std::uint64_t seed);
    // The same generator seeded from the clock.
    static TUniformSource ClockUniform();

    // The label after `text` in an incrementing label fill: the first run of
    // digits counts (Site009a + 1 = Site010a); without digits the letters
    // count like a column name (Z + 1 = AA, zz + 1 = aaa).
    static QString NextLabel(const QString& text, int increment);
    // The date `increment` months after `serial` (the day clamped to the
    // target month; a fractional part adds that part of 30 days), keeping
    // the time of day.
    static double IncMonths(double serial, double increment);
    // The date `increment` years after `serial` (29 February becomes 28
    // February in a common year; a fractional part adds that part of 365.25
    // days), keeping the time of day.
    static double IncYears(double serial, double increment);

private:
    void FillSequence(TAziVariable& v, const TFillDataParams& p);
    void FillRandom(TAziVariable& v, const TFillDataParams& p, const TUniformSource& uniform);
    void FillVonMises(TAziVariable& v, const TFillDataParams& p, const TUniformSource& uniform);
    void FillDates(TAziVariable& v, const TFillDataParams& p);
    // Writes one case and steps the progress (which may raise SilentAbort).
    void Put(TAziVariable& v, int i, const QVariant& value);

    TAzi2Dat& data_;
    TUniformSource source_;
};
