#include "worksheets/gui/TDataFormat.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "shell/gui/HelpTopics.h"
#include "worksheets/gui/RegionalSettings.h"

TDataFormat::TDataFormat(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TDataFormat"));
    setWindowTitle(QStringLiteral("Data Format"));

    FDecimalEdit = new QSpinBox(this);
    FDecimalEdit->setObjectName(QStringLiteral("DecimalEdit"));
    FDecimalEdit->setRange(0, 10);
    auto* decimalLabel = new QLabel(QStringLiteral("De&cimal places"), this);
    decimalLabel->setBuddy(FDecimalEdit);
    FInclSeconds = new QCheckBox(QStringLiteral("&Include seconds in time"), this);
    FInclSeconds->setObjectName(QStringLiteral("InclSeconds"));

    auto* regional = new QGroupBox(QStringLiteral("Regional settings"), this);
    FNumbers = new QPushButton(QStringLiteral("&Numbers"), regional);
    FTime = new QPushButton(QStringLiteral("&Time"), regional);
    FDate = new QPushButton(QStringLiteral("&Date"), regional);
    for (QPushButton* b : {FNumbers, FTime, FDate})
        b->setAutoDefault(false);
    auto* regionalRow = new QHBoxLayout(regional);
    regionalRow->addWidget(FNumbers);
    regionalRow->addWidget(FTime);
    regionalRow->addWidget(FDate);
    connect(FNumbers, &QPushButton::clicked, this, [] { OpenRegionalSettings(1); });
    connect(FTime, &QPushButton::clicked, this, [] { OpenRegionalSettings(3); });
    connect(FDate, &QPushButton::clicked, this, [] { OpenRegionalSettings(4); });

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowHelpTopic(HelpContext); });

    auto* decimalRow = new QHBoxLayout;
    decimalRow->addWidget(decimalLabel);
    decimalRow->addWidget(FDecimalEdit);
    decimalRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(decimalRow);
    layout->addWidget(FInclSeconds);
    layout->addWidget(regional);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TDataFormat::Decimals() const
{
    return FDecimalEdit->value();
}

void TDataFormat::SetDecimals(int n)
{
    FDecimalEdit->setValue(n);
}

bool TDataFormat::IncludeSeconds() const
{
    return FInclSeconds->isChecked();
}

void TDataFormat::SetIncludeSeconds(bool on)
{
    FInclSeconds->setChecked(on);
}

void TDataFormat::SetShowSecondsVisible(bool visible)
{
    FInclSeconds->setVisible(visible);
}
