#pragma once

#include "PylChart/TPylScatterChart.h"

// The scatter plot of two variables. Circular axes are labelled by the type
// of their variable (hours, day and month names, week and day numbers,
// compass points, degrees); linear axes get an automatic scale.
class TAziScatterChart : public TPylScatterChart {
public:
    // How one axis is labelled for a variable type.
    struct TAxisLayout {
        // False for the types that leave the axis as it is (not circular).
        bool applies = false;
        // Empty with an automatic scale (range 0 .. 0); else the scale is 0 .. 360.
        QStringList labels;
        bool betweenTicks = false;
        // Title given to an axis without one (empty: none).
        QString defaultTitle;
    };

    TAziScatterChart() = default;

    // Label circular axes of angles 0 .. 360 instead of an automatic scale.
    bool Scale360() const { return scale360_; }
    void SetScale360(bool v) { scale360_ = v; }
    quint8 XVarType() const { return xVarType_; }
    void SetXVarType(quint8 v) { xVarType_ = v; }
    quint8 YVarType() const { return yVarType_; }
    void SetYVarType(quint8 v) { yVarType_ = v; }
    // Weeks or days of the variable when it is a week-of-year or day-of-year one.
    int XCount() const { return xCount_; }
    void SetXCount(int v) { xCount_ = v; }
    int YCount() const { return yCount_; }
    void SetYCount(int v) { yCount_ = v; }

    // The labelling of an axis whose variable has the type code and, for
    // week-of-year and day-of-year variables, the number of weeks or days.
    static TAxisLayout AxisLayout(quint8 varType, int count, bool scale360);
    // Rebuilds the labels, range and default titles of both axes from the
    // variable types (circular types only).
    void SetAxesByVarType();

    // Also exchanges the variable types and counts of the axes.
    void SwapAxes() override;

    void SaveToStream(QDataStream& stream, bool withData) const override;
    void LoadFromStream(QDataStream& stream, bool withData) override;

private:
    bool scale360_ = false;
    qint32 xCount_ = 0;
    quint8 xVarType_ = 0;
    quint8 yVarType_ = 0;
    qint32 yCount_ = 0;
};
