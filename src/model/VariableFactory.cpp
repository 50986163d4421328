#include "model/VariableFactory.h"

#include <functional>
#include <map>

#include "model/ModelErrors.h"
#include "model/TAziAngles.h"
#include "model/TAziAxial.h"
#include "model/TAziCompass.h"
#include "model/TAziDOW.h"
#include "model/TAziDOY.h"
#include "model/TAziDate.h"
#include "model/TAziFloat.h"
#include "model/TAziGroup.h"
#include "model/TAziLabel.h"
#include "model/TAziMOY.h"
#include "model/TAziTempGroup.h"
#include "model/TAziTime.h"
#include "model/TAziWOY.h"

namespace {

using Factory = std::function<std::unique_ptr<TAziVariable>(const QString&, int)>;

template <typename T>
Factory make()
{
    return [](const QString& name, int capacity) { return std::make_unique<T>(name, capacity); };
}

}  // namespace

std::unique_ptr<TAziVariable> CreateVariable(int typeCode, const QString& name, int capacity)
{
    static const Factory byType[AziTypeCount] = {
        nullptr,          make<TAziAngles>(), make<TAziAxial>(),
        make<TAziTime>(), make<TAziDOW>(),    make<TAziMOY>(),
        make<TAziWOY>(),  make<TAziDOY>(),    make<TAziCompass>(),
        make<TAziDate>(), make<TAziFloat>(),  make<TAziLabel>(),
        make<TAziGroup>()};
    if (typeCode < 1 || typeCode >= AziTypeCount)
        throw EAziUnknownVariableType(
            QStringLiteral("An unknown variable type has been encountered."));
    return byType[typeCode](name, capacity);
}

std::unique_ptr<TAziVariable> CreateVariableByClassName(const QString& className,
                                                        const QString& name, int capacity)
{
    // The abstract bases are known by name but cannot be created.
    static const std::map<QString, Factory> registry = {
        {"TAziVariable", nullptr},
        {"TAziCircular", nullptr},
        {"TAziFloat", make<TAziFloat>()},
        {"TAziAngles", make<TAziAngles>()},
        {"TAziAxial", make<TAziAxial>()},
        {"TAziTime", make<TAziTime>()},
        {"TAziDOW", make<TAziDOW>()},
        {"TAziMOY", make<TAziMOY>()},
        {"TAziWOY", make<TAziWOY>()},
        {"TAziDOY", make<TAziDOY>()},
        {"TAziCompass", make<TAziCompass>()},
        {"TAziDate", make<TAziDate>()},
        {"TAziGroup", make<TAziGroup>()},
        {"TAziTempGroup", make<TAziTempGroup>()},
        {"TAziLabel", make<TAziLabel>()},
    };
    const auto it = registry.find(className);
    if (it == registry.end() || !it->second)
        return nullptr;
    return it->second(name, capacity);
}
