#include "model/TAziAxial.h"

TAziAxial::TAziAxial(const QString& name, int capacity) : TAziAngles(name, capacity, vtAxial)
{
    axial_ = true;
}

std::unique_ptr<TAziVariable> TAziAxial::Create(const QString& name, int capacity) const
{
    return std::make_unique<TAziAxial>(name, capacity);
}
