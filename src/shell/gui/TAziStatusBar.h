#pragma once

#include <QObject>

#include "shell/core/TStatusView.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

// The widgets of the main window's status bar that the busy controller
// drives: the status line (StatusLine), the "Modified" panel (ModifiedLine),
// the progress gauge (ProgBar) and the Abort button (AbortBtn). The Abort
// button asks to abort the running operation.
class TAziStatusBar : public QObject, public TStatusView {
    Q_OBJECT
public:
    // Creates the widgets inside bar.
    explicit TAziStatusBar(QStatusBar* bar);

    QString StatusText() const override;
    void SetStatusText(const QString& text) override;
    void SetGaugePercent(int percent) override;
    void SetAbortEnabled(bool enabled) override;
    void SetModifiedText(const QString& text) override;
    bool IsCursorOverAbort() const override;
    void SetHintsEnabled(bool enabled) override;

    bool HintsEnabled() const { return hintsEnabled_; }
    // An application hint (status tip) for the status line; ignored while
    // hints are off (during a busy period).
    void ShowHint(const QString& hint);

    QLabel* StatusLine() const { return statusLine_; }
    QLabel* ModifiedLine() const { return modifiedLine_; }
    QProgressBar* ProgBar() const { return progBar_; }
    QPushButton* AbortBtn() const { return abortBtn_; }

private:
    QLabel* statusLine_;
    QLabel* modifiedLine_;
    QProgressBar* progBar_;
    QPushButton* abortBtn_;
    bool hintsEnabled_ = true;
};
