#pragma once

#include "model/TAziCircular.h"

// "Time" (type 3): time of day as an angle (0 midnight, 180 noon).
class TAziTime : public TAziCircular {
public:
    explicit TAziTime(const QString& name = QString(), int capacity = 20);

    std::unique_ptr<TAziVariable> Create(const QString& name, int capacity) const override;
    QString ClassName() const override { return QStringLiteral("TAziTime"); }

    QString GetText(int i) const override;
    QString GetFileText(int i) const override;
    QString GetCellValue(int i) const override;
    QString GetEditText(int i) const override;
    void SetText(int i, const QString& text) override;
    void SetFileText(int i, const QString& token) override;

protected:
    void ConvertCell(const TAziVariable& source, int i, TConversionLog& log) override;
};
