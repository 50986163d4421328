#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;
class QWidget;

// Guards GUI tests against dialogs nobody answers: a modal dialog or message box that
// stays open longer than the limit is closed, and the running test fails with the
// dialog's title and text. The test program then goes on with the next test instead
// of waiting for the ctest timeout.
class DialogWatchdog : public QObject {
    Q_OBJECT
public:
    // Starts watching; the limit comes from AZI_TEST_DIALOG_TIMEOUT_MS or is 5 seconds.
    static void Install();
    static DialogWatchdog* Instance();

    int LimitMs() const { return limitMs_; }
    void SetLimitMs(int ms) { limitMs_ = ms; }

    // Title and texts of a dialog, as the failure message names it.
    static QString Describe(QWidget* dialog);

private:
    explicit DialogWatchdog(QObject* parent);
    void Check();

    QTimer* timer_ = nullptr;
    QPointer<QWidget> watched_;
    qint64 openedAtMs_ = 0;
    int limitMs_ = 5000;
};
