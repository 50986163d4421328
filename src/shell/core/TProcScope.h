#pragma once

#include "shell/core/TProcStack.h"

// Pushes a name for the lifetime of a scope and pops it on every way out.
class TProcScope {
public:
    explicit TProcScope(const QString& name) { ProcStack().Push(name); }
    ~TProcScope() { ProcStack().Pop(); }
    TProcScope(const TProcScope&) = delete;
    TProcScope& operator=(const TProcScope&) = delete;
};
