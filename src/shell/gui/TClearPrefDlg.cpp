#include "shell/gui/TClearPrefDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/core/ClearPreferences.h"
#include "shell/core/MessageServices.h"

TClearPrefDlg::TClearPrefDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ClearPrefDlg"));
    setWindowTitle(QStringLiteral("Clear user preferences"));
    auto* text = new QLabel(
        QStringLiteral("Press the button below to clear all user preferences from the Windows "
                       "registry. This may help fix peculiar problems that can occur when these "
                       "settings become corrupted."),
        this);
    text->setWordWrap(true);
    ClearBtn = new QPushButton(QStringLiteral("Clear preferences"), this);
    ClearBtn->setObjectName(QStringLiteral("ClearBtn"));
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    connect(ClearBtn, &QPushButton::clicked, this, &TClearPrefDlg::ClearPreferences);
    connect(CloseBtn, &QPushButton::clicked, this, &TClearPrefDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    auto* clearRow = new QHBoxLayout;
    clearRow->addStretch();
    clearRow->addWidget(ClearBtn);
    clearRow->addStretch();
    layout->addLayout(clearRow);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(CloseBtn);
    layout->addLayout(closeRow);
    setFixedWidth(360);
}

void TClearPrefDlg::ClearPreferences()
{
    if (ClearAllPreferences())
        ShowInfo(QStringLiteral("Preferences reset."));
    else
        ShowMessageDlg(
            QStringLiteral("Error resetting preferences; they may have already been reset."),
            mtError, mbOK);
}
