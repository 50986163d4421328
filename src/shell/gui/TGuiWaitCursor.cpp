#include "shell/gui/TGuiWaitCursor.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "worksheets/gui/TPylForm.h"

void TGuiWaitCursor::SetWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++overrides_;
}

void TGuiWaitCursor::RestoreCursor()
{
    if (overrides_ > 0) {
        QApplication::restoreOverrideCursor();
        --overrides_;
    }
}

void TGuiWaitCursor::ChangeCursor(bool hourglass)
{
    if (overrides_ > 0)
        QApplication::changeOverrideCursor(hourglass ? Qt::WaitCursor : Qt::ArrowCursor);
}

void TGuiWaitCursor::EnableDocumentClose(bool enable)
{
    closeEnabled_ = enable;
    if (!area_)
        return;
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (auto* form = qobject_cast<TPylForm*>(sub->widget()))
            form->SetCloseEnabled(enable);
}

void TGuiWaitCursor::ProcessEvents()
{
    QCoreApplication::processEvents();
}
