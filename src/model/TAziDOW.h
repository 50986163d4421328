#pragma once

#include "model/TAziCircular.h"

// "Day of week" (type 4): Monday = 1 .. Sunday = 7, stored as the day's angle.
class TAziDOW : public TAziCircular {
public:
    explicit TAziDOW(const QString& name = QString(), int capacity = 20);

    std::unique_ptr<TAziVariable> Create(const QString& name, int capacity) const override;
    QString ClassName() const override { return QStringLiteral("TAziDOW"); }

    int GetAsInteger(int i) const override;
    void SetAsInteger(int i, int n) override;
    QString GetText(int i) const override;
    QString GetFileText(int i) const override;
    QString GetCellValue(int i) const override;
    QString GetEditText(int i) const override { return GetText(i); }
    void SetText(int i, const QString& text) override;
    void SetFileText(int i, const QString& token) override;

protected:
    void ConvertCell(const TAziVariable& source, int i, TConversionLog& log) override;
};
