/*
 * A 100 ms timer calls Check, which watches the active modal widget. The first tick that sees a
 * new modal widget records the time. Once that same widget stays past limitMs_, Check fails the
 * running test with Describe's text and closes the widget. Install makes one instance, parented to
 * the application, and Instance returns it (null before Install).
 */
#include "common/DialogWatchdog.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

namespace {
DialogWatchdog* instance = nullptr;
}

DialogWatchdog::DialogWatchdog(QObject* parent) : QObject(parent)
{
    bool ok = false;
    // Only a positive integer overrides the 5000 ms default; zero, negative or unparsable values
    // keep it.
    const int env = qEnvironmentVariableIntValue("AZI_TEST_DIALOG_TIMEOUT_MS", &ok);
    if (ok && env > 0)
        limitMs_ = env;
    timer_ = new QTimer(this);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &DialogWatchdog::Check);
    timer_->start();
}

void DialogWatchdog::Install()
{
    if (!instance)
        instance = new DialogWatchdog(qApp);
}

DialogWatchdog* DialogWatchdog::Instance()
{
    return instance;
}

QString DialogWatchdog::Describe(QWidget* dialog)
{
    QString text = QStringLiteral("\"%1\"").arg(dialog->windowTitle());
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        text += QStringLiteral(": ") + box->text();
        if (!box->informativeText().isEmpty())
            text += QStringLiteral(" ") + box->informativeText();
        return text;
    }
    QStringList labels;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            labels << label->text();
    if (!labels.isEmpty())
        text += QStringLiteral(": ") + labels.join(QStringLiteral(" | "));
    return text;
}

void DialogWatchdog::Check()
{
    QWidget* modal = QApplication::activeModalWidget();
    // A different widget, or none, restarts the clock, so the limit counts from the first tick
    // that saw this dialog, up to 100 ms after it opened.
    if (modal != watched_) {
        watched_ = modal;
        openedAtMs_ = QDateTime::currentMSecsSinceEpoch();
        return;
    }
    if (!modal || QDateTime::currentMSecsSinceEpoch() - openedAtMs_ < limitMs_)
        return;
    ADD_FAILURE() << "A modal dialog stayed open for more than " << limitMs_
                  << " ms and was closed by the test watchdog: " << Describe(modal).toStdString();
    // Cleared so the next tick treats whatever is modal then as new and restarts its clock.
    watched_ = nullptr;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}
