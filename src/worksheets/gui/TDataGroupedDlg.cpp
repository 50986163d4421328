#include "worksheets/gui/TDataGroupedDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/gui/HelpTopics.h"

QString TDataGroupedDlg::Explanation(const QString& varName)
{
    return QStringLiteral(
               "The data in variable \"%1\" appear to be grouped (i.e. only certain "
               "values are recorded, such as 45°, 90° etc., not all possible angles). "
               "Please use the options below to confirm if the data are grouped and "
               "the group width.")
        .arg(varName);
}

TDataGroupedDlg::TDataGroupedDlg(const QString& varName, double suggestedWidth, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TDataGroupedDlg"));
    setWindowTitle(QStringLiteral("Confirm Grouped Data"));

    Message = new QLabel(Explanation(varName), this);
    Message->setWordWrap(true);
    TimeNote =
        new QLabel(QStringLiteral("(NB: for time variables, one hour equals 15 degrees)"), this);
    TimeNote->setWordWrap(true);

    Grouped = new QCheckBox(QStringLiteral("Data are &grouped"), this);
    Grouped->setObjectName(QStringLiteral("Grouped"));
    Grouped->setChecked(true);
    GrpWidth = new QDoubleSpinBox(this);
    GrpWidth->setObjectName(QStringLiteral("GrpWidth"));
    GrpWidth->setDecimals(2);
    GrpWidth->setRange(MinWidth, MaxWidth);
    GrpWidth->setValue(std::clamp(suggestedWidth, MinWidth, MaxWidth));
    connect(Grouped, &QCheckBox::toggled, GrpWidth, &QWidget::setEnabled);

    auto* form = new QFormLayout;
    form->addRow(Grouped);
    form->addRow(QStringLiteral("Group &width (degrees):"), GrpWidth);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowHelpTopic(HelpContext); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Message);
    layout->addSpacing(8);
    layout->addWidget(TimeNote);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

bool TDataGroupedDlg::IsGrouped() const
{
    return Grouped->isChecked();
}

double TDataGroupedDlg::Width() const
{
    return GrpWidth->value();
}
