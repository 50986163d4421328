#pragma once

#include "model/TAziCircular.h"

// "Day of year" (type 7): the raw day number 0..366 is stored; its angle
// depends on the number of days in the data (366 when any cell is 366).
class TAziDOY : public TAziCircular {
public:
    explicit TAziDOY(const QString& name = QString(), int capacity = 20);

    std::unique_ptr<TAziVariable> Create(const QString& name, int capacity) const override;
    QString ClassName() const override { return QStringLiteral("TAziDOY"); }

    // 366 when any stored cell equals exactly 366, else 365.
    int DaysInData() const;
    // MissingValue for a missing cell, else YearDayToAngle(round(cell), DaysInData);
    // day 0 lies on the circle where the last day of the year lies.
    double GetAngle(int i) const override;
    void SetAngle(int i, double a) override;

    int GetAsInteger(int i) const override;
    QString GetText(int i) const override;
    QString GetFileText(int i) const override { return HasValue(i) ? GetText(i) : "."; }
    QString GetCellValue(int i) const override { return GetText(i); }
    QString GetEditText(int i) const override { return GetText(i); }
    // Empty text stores missing; otherwise a whole number (EConvertError else).
    void SetText(int i, const QString& text) override;

protected:
    void CheckValue(double x) const override;
    void ConvertCell(const TAziVariable& source, int i, TConversionLog& log) override;
    void BeginConversion(const TAziVariable& source) override;
    void ValuesChanged() override { cachedCount_ = 0; }

private:
    int conversionDays_ = 365;
    mutable int cachedCount_ = 0;  // 0: to be counted again
};
