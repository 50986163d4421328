#pragma once

#include "model/TAziCircular.h"

// "Month of year" (type 5): January = 1 .. December = 12, stored as the month's angle.
class TAziMOY : public TAziCircular {
public:
    explicit TAziMOY(const QString& name = QString(), int capacity = 20);

    std::unique_ptr<TAziVariable> Create(const QString& name, int capacity) const override;
    QString ClassName() const override { return QStringLiteral("TAziMOY"); }

    int GetAsInteger(int i) const override;
    void SetAsInteger(int i, int n) override;
    QString GetText(int i) const override;
    QString GetFileText(int i) const override;
    QString GetCellValue(int i) const override;
    QString GetEditText(int i) const override { return GetText(i); }
    void SetText(int i, const QString& text) override;
    void SetFileText(int i, const QString& token) override;

    // The month of an angle, 1..12. Angles just above 0 that the angle
    // mapping puts below the first month count as January.
    static int MonthOfAngle(double a);

protected:
    void ConvertCell(const TAziVariable& source, int i, TConversionLog& log) override;
};
