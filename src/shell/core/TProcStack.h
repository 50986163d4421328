#pragma once

#include <QString>
#include <QStringList>

#include "shell/core/ShellErrors.h"

// The names of the running operations, so that an error report can name the
// operation that was running. Only Push, Pop and Current are allowed; the
// other list operations exist for callers that treat it as a list and raise
// EHiddenProc "Error - use only push & pop to access stack".
class TProcStack {
public:
    // Pushes the current name and makes name current.
    void Push(const QString& name);
    // Makes the most recently pushed name current again (empty when none).
    void Pop();
    const QString& Current() const { return current_; }

    [[noreturn]] void Add(const QString& s);
    [[noreturn]] void Insert(int index, const QString& s);
    [[noreturn]] void Delete(int index);
    [[noreturn]] void Clear();
    [[noreturn]] QString Strings(int index) const;
    [[noreturn]] int Count() const;

private:
    [[noreturn]] static void hidden();

    QStringList stack_;
    QString current_;
};

// The program's procedure-name stack.
TProcStack& ProcStack();
