#pragma once

#include "model/TAziAngles.h"

// "Axial" (type 2): undirected orientations; the angles are doubled for analysis.
class TAziAxial : public TAziAngles {
public:
    explicit TAziAxial(const QString& name = QString(), int capacity = 20);

    std::unique_ptr<TAziVariable> Create(const QString& name, int capacity) const override;
    QString ClassName() const override { return QStringLiteral("TAziAxial"); }
};
