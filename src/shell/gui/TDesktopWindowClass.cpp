#include "shell/gui/TDesktopWindowClass.h"

#include <map>

namespace {

std::map<TWindowKind, TDesktopWindowClass>& registry()
{
    static std::map<TWindowKind, TDesktopWindowClass> classes;
    return classes;
}

}  // namespace

void TDesktopWindowClass::Register(const TDesktopWindowClass& windowClass)
{
    registry()[windowClass.Kind] = windowClass;
}

void TDesktopWindowClass::Unregister(TWindowKind kind)
{
    registry().erase(kind);
}

const TDesktopWindowClass* TDesktopWindowClass::Find(TWindowKind kind)
{
    const auto it = registry().find(kind);
    return it == registry().end() ? nullptr : &it->second;
}
