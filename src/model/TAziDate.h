#pragma once

#include "model/TAziFloat.h"

// "Date" (type 9): day serials (whole days since 30 December 1899, the
// fraction is the time of day). Not circular.
class TAziDate : public TAziFloat {
public:
    explicit TAziDate(const QString& name = QString(), int capacity = 20);

    std::unique_ptr<TAziVariable> Create(const QString& name, int capacity) const override;
    QString ClassName() const override { return QStringLiteral("TAziDate"); }

    double GetAsDateTime(int i) const override { return GetDat(i); }
    void SetAsDateTime(int i, double t) override { SetDat(i, t); }
    QString GetText(int i) const override;
    QString GetFileText(int i) const override;
    QString GetCellValue(int i) const override;
    QString GetEditText(int i) const override;
    void SetText(int i, const QString& text) override;
    void SetFileText(int i, const QString& token) override;

protected:
    void ConvertCell(const TAziVariable& source, int i, TConversionLog& log) override;
};
