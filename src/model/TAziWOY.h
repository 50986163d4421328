#pragma once

#include "model/TAziCircular.h"

// "Week of year" (type 6): the raw week number 0..53 is stored; its angle
// depends on the number of weeks in the data (53 when any cell is 53).
class TAziWOY : public TAziCircular {
public:
    explicit TAziWOY(const QString& name = QString(), int capacity = 20);

    std::unique_ptr<TAziVariable> Create(const QString& name, int capacity) const override;
    QString ClassName() const override { return QStringLiteral("TAziWOY"); }

    // 53 when any stored cell equals exactly 53, else 52.
    int WeeksInData() const;
    // MissingValue for a missing cell, else WeekToAngle(round(cell), WeeksInData);
    // week 0 lies on the circle where the last week of the year lies.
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
    int conversionWeeks_ = 52;
    mutable int cachedCount_ = 0;  // 0: to be counted again
};
