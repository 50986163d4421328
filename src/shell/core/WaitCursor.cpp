#include "shell/core/WaitCursor.h"

#include <QCoreApplication>

namespace {

TWaitCursorHook* g_hook = nullptr;
int g_nesting = 0;

void letEventsRun()
{
    if (g_hook)
        g_hook->ProcessEvents();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

}  // namespace

void SetWaitCursorHook(TWaitCursorHook* hook)
{
    g_hook = hook;
}

TWaitCursorHook* WaitCursorHook()
{
    return g_hook;
}

void BeginWait()
{
    ++g_nesting;
    if (g_nesting == 1) {
        if (g_hook) {
            g_hook->SetWaitCursor();
            g_hook->EnableDocumentClose(false);
        }
        letEventsRun();
    }
}

void EndWait()
{
    const int before = g_nesting;
    --g_nesting;
    if (g_nesting <= 0) {
        g_nesting = 0;
        if (g_hook) {
            // Only a shown wait cursor is restored, so that an unbalanced
            // EndWait never takes away a cursor somebody else set.
            if (before > 0)
                g_hook->RestoreCursor();
            g_hook->EnableDocumentClose(true);
        }
        letEventsRun();
    }
}

void ForceEndWait()
{
    const bool waiting = g_nesting > 0;
    g_nesting = waiting ? 1 : 0;
    EndWait();
}

int WaitNesting()
{
    return g_nesting;
}
