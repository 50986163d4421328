#include "shell/gui/MainFormAccess.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "shell/core/MessageServices.h"

namespace {
QPointer<QWidget> g_mainForm;
}

QWidget* MainForm()
{
    return g_mainForm.data();
}

void SetMainForm(QWidget* form)
{
    g_mainForm = form;
}

void CenterWidgetOnMainForm(QWidget* widget)
{
    QWidget* main = MainForm();
    QScreen* screen = main ? main->screen() : QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect mainRect = (main && main->isVisible()) ? main->frameGeometry() : QRect();
    const QSize size = widget->frameGeometry().size().expandedTo(widget->size());
    widget->move(CenterOnMainForm(mainRect, size, screenRect));
}
