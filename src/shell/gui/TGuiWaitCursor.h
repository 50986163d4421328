#pragma once

#include <functional>

#include "shell/core/TWaitCursorHook.h"

class QMdiArea;

// The wait cursor with widgets: the application's override cursor, and the
// Close of every document window of the main window's document area switched
// off while waiting.
class TGuiWaitCursor : public TWaitCursorHook {
public:
    explicit TGuiWaitCursor(QMdiArea* area) : area_(area) {}

    void SetWaitCursor() override;
    void RestoreCursor() override;
    void ChangeCursor(bool hourglass) override;
    void EnableDocumentClose(bool enable) override;
    void ProcessEvents() override;

    bool DocumentCloseEnabled() const { return closeEnabled_; }

private:
    QMdiArea* area_;
    int overrides_ = 0;
    bool closeEnabled_ = true;
};
