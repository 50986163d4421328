#include "shell/gui/TAziStatusBar.h"

#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "shell/core/TStatusCtrls.h"

TAziStatusBar::TAziStatusBar(QStatusBar* bar) : QObject(bar)
{
    statusLine_ = new QLabel;
    statusLine_->setObjectName(QStringLiteral("StatusLine"));
    statusLine_->setToolTip(QStringLiteral("Status messages"));
    statusLine_->setMinimumWidth(80);
    statusLine_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusLine_->setContentsMargins(4, 0, 4, 0);

    modifiedLine_ = new QLabel;
    modifiedLine_->setObjectName(QStringLiteral("ModifiedLine"));
    modifiedLine_->setToolTip(QStringLiteral("Indicates if current window has been modified"));
    modifiedLine_->setAlignment(Qt::AlignCenter);
    modifiedLine_->setFrameShape(QFrame::StyledPanel);
    modifiedLine_->setFrameShadow(QFrame::Sunken);
    modifiedLine_->setFixedWidth(
        modifiedLine_->fontMetrics().horizontalAdvance(QStringLiteral("Modified")) + 24);

    progBar_ = new QProgressBar;
    progBar_->setObjectName(QStringLiteral("ProgBar"));
    progBar_->setToolTip(QStringLiteral("Indicates progress of calculations"));
    progBar_->setRange(0, 100);
    progBar_->setValue(0);
    progBar_->setFixedWidth(150);
    progBar_->setMaximumHeight(modifiedLine_->sizeHint().height() + 2);
    progBar_->setTextVisible(false);

    abortBtn_ = new QPushButton(QStringLiteral("Abort"));
    abortBtn_->setObjectName(QStringLiteral("AbortBtn"));
    abortBtn_->setToolTip(QStringLiteral("Abort"));
    abortBtn_->setStatusTip(QStringLiteral("Abort current operation"));
    abortBtn_->setEnabled(false);
    abortBtn_->setFocusPolicy(Qt::NoFocus);
    abortBtn_->setFlat(false);
    abortBtn_->setMaximumHeight(modifiedLine_->sizeHint().height() + 4);
    connect(abortBtn_, &QPushButton::clicked, this, [] {
        if (StatusCtrls().IsBusy())
            StatusCtrls().RequestAbort();
    });

    bar->addWidget(statusLine_, 1);
    bar->addPermanentWidget(modifiedLine_);
    bar->addPermanentWidget(progBar_);
    bar->addPermanentWidget(abortBtn_);
}

QString TAziStatusBar::StatusText() const
{
    return statusLine_->text();
}

void TAziStatusBar::SetStatusText(const QString& text)
{
    statusLine_->setText(text);
}

void TAziStatusBar::SetGaugePercent(int percent)
{
    progBar_->setValue(percent);
    // The percentage shows only while there is progress to show.
    progBar_->setTextVisible(percent > 0);
}

void TAziStatusBar::SetAbortEnabled(bool enabled)
{
    abortBtn_->setEnabled(enabled);
}

void TAziStatusBar::SetModifiedText(const QString& text)
{
    if (modifiedLine_->text() != text)
        modifiedLine_->setText(text);
}

bool TAziStatusBar::IsCursorOverAbort() const
{
    return abortBtn_->isVisible() &&
           abortBtn_->rect().contains(abortBtn_->mapFromGlobal(QCursor::pos()));
}

void TAziStatusBar::SetHintsEnabled(bool enabled)
{
    hintsEnabled_ = enabled;
}

void TAziStatusBar::ShowHint(const QString& hint)
{
    if (hintsEnabled_)
        statusLine_->setText(hint);
}
