#pragma once

#include "model/TAziFloat.h"

// Base of the circular types 1..8: every value maps to an angle in degrees.
// Never created directly.
class TAziCircular : public TAziFloat {
public:
    bool Axial() const { return axial_; }
    double GroupWidth() const { return groupWidth_; }
    // Stores the width as given (no normalisation).
    void SetGroupWidth(double w) { groupWidth_ = w; }
    bool GroupingConfirmed() const { return groupingConfirmed_; }
    void SetGroupingConfirmed(bool confirmed) { groupingConfirmed_ = confirmed; }

    // The value as an angle in degrees (week and day of year convert their numbers).
    virtual double GetAngle(int i) const;
    // Stores from an angle.
    virtual void SetAngle(int i, double a);
    // GroupWidth; the compass computes it first.
    virtual double GetGroupWidth() const;
    bool IsGrouped() const { return GetGroupWidth() != 0; }
    // 0 when not grouped, else (180 if axial, else 360) / width rounded.
    int GetGroupCount() const;
    // When neither grouped nor confirmed: takes a width found in the data.
    bool DetectGrouping();
    // The class width found in the data (Angles, Axial and Time only), or 0.
    virtual double DetectGroupWidth() const;
    // True when every difference of two consecutive non-missing cases is a
    // multiple of w (w = -1: the current width; 0 or fewer than two cases fit).
    bool FitsGroupWidth(double w) const;
    // A width that does not divide 360 becomes 360 / (360/w rounded).
    static double NormaliseGroupWidth(double w);

    double GetAsDateTime(int i) const override;
    void SetAsDateTime(int i, double t) override;

protected:
    TAziCircular(const QString& name, int capacity, TAziVarType type);

    // Shared steps of the types that store the angle of a numbered item
    // (day of week, month, compass point): the mapping functions are given.
    using TNumberToAngle = double (*)(int);
    using TAngleToNumber = int (*)(double);
    // The number of the stored angle; MissingInt or EmptyInt for the markers.
    int AngleNumber(int i, TAngleToNumber toNumber) const;
    // The integer markers store missing or empty; other numbers their angle.
    void SetNumberAngle(int i, int n, TNumberToAngle toAngle);
    // The number as text; a marker gives "." in the file form, else the empty text.
    QString AngleNumberText(int i, TAngleToNumber toNumber, bool fileForm) const;
    // Data-file token: "." stores missing, else a whole number's angle.
    void SetNumberToken(int i, const QString& token, TNumberToAngle toAngle);

    // Shared steps of week and day of year, which store the raw number.
    // `longYear` (53 or 366) when any stored cell equals it exactly, else one
    // less; `cache` keeps the result until the cells change (0 = count again).
    int PeriodsInData(int longYear, int& cache) const;
    // MissingValue for a marker, else the angle of the rounded number among
    // n periods; 0 lies where the last period lies.
    double PeriodAngle(int i, int n, double (*toAngle)(int, int)) const;
    void SetPeriodAngle(int i, double a, int n, int (*toNumber)(int, double));
    // The rounded number as text; the empty text for a marker.
    QString WholeNumberText(int i) const;
    // Empty text stores missing; otherwise a whole number (EConvertError else).
    void SetWholeNumberText(int i, const QString& text);

    // Angles, Axial and Time from a circular source: week and day of year
    // give their angle, the others their raw angle. False for other sources.
    bool CopyCircularAngle(const TAziVariable& source, int i);

    void CheckValue(double x) const override;
    bool CopySameKind(const TAziVariable& source) override;
    void EndConversion(const TAziVariable& source) override;
    void SaveExtra(QDataStream& stream) const override;
    void LoadExtra(QDataStream& stream) override;

    bool axial_ = false;
    mutable double groupWidth_ = 0;
    bool groupingConfirmed_ = false;
};
