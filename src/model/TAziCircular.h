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

    void CheckValue(double x) const override;
    bool CopySameKind(const TAziVariable& source) override;
    void EndConversion(const TAziVariable& source) override;
    void SaveExtra(QDataStream& stream) const override;
    void LoadExtra(QDataStream& stream) override;

    bool axial_ = false;
    mutable double groupWidth_ = 0;
    bool groupingConfirmed_ = false;
};
