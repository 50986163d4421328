#pragma once

#include "model/TAziCircular.h"

// "Angles" (type 1): directions in degrees, 0..360.
class TAziAngles : public TAziCircular {
public:
    explicit TAziAngles(const QString& name = QString(), int capacity = 20);

    std::unique_ptr<TAziVariable> Create(const QString& name, int capacity) const override;
    QString ClassName() const override { return QStringLiteral("TAziAngles"); }

    // As Linear; a number outside 0..360 (other than the markers) stores missing.
    void SetText(int i, const QString& text) override;

protected:
    TAziAngles(const QString& name, int capacity, TAziVarType type);
    void ConvertCell(const TAziVariable& source, int i, TConversionLog& log) override;
};
