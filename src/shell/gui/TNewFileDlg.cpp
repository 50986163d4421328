#include "shell/gui/TNewFileDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/core/SettingsLayout.h"
#include "shell/gui/HelpTopics.h"

TNewFileDlg::TNewFileDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TNewFileDlg"));
    setWindowTitle(QStringLiteral("New data file"));

    auto* label = new QLabel(QStringLiteral("&Number of variables:"), this);
    NewVars = new QSpinBox(this);
    NewVars->setObjectName(QStringLiteral("NewVars"));
    NewVars->setRange(1, 2000000000);
    NewVars->setValue(std::clamp(Keys::NewSamps.Read(), 1, 2000000000));
    label->setBuddy(NewVars);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(NewVars, 1);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    OkButton = buttons->button(QDialogButtonBox::Ok);
    SwitchButton = new QPushButton(QStringLiteral("Switch to wizard mode"), this);
    SwitchButton->setObjectName(QStringLiteral("SwitchButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowHelpTopic(HelpContext); });
    connect(SwitchButton, &QPushButton::clicked, this, [this] { done(SwitchResult); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(SwitchButton);
    bottom->addStretch(1);
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("The new data file starts with empty Angles variables; change their "
                       "types and names in the data editor."),
        this));
    layout->addLayout(row);
    layout->addStretch(1);
    layout->addLayout(bottom);
    NewVars->setFocus();
}

int TNewFileDlg::NewVarsValue() const
{
    return NewVars->value();
}

void TNewFileDlg::accept()
{
    NewVars->interpretText();
    Keys::NewSamps.Write(NewVars->value());
    QDialog::accept();
}
