#include "shell/core/TProcStack.h"

void TProcStack::Push(const QString& name)
{
    stack_.append(current_);
    current_ = name;
}

void TProcStack::Pop()
{
    current_ = stack_.isEmpty() ? QString() : stack_.takeLast();
}

void TProcStack::hidden()
{
    throw EHiddenProc(QStringLiteral("Error - use only push & pop to access stack"));
}

void TProcStack::Add(const QString&)
{
    hidden();
}
void TProcStack::Insert(int, const QString&)
{
    hidden();
}
void TProcStack::Delete(int)
{
    hidden();
}
void TProcStack::Clear()
{
    hidden();
}
QString TProcStack::Strings(int) const
{
    hidden();
}
int TProcStack::Count() const
{
    hidden();
}

TProcStack& ProcStack()
{
    static TProcStack stack;
    return stack;
}
