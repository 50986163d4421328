#include "worksheets/gui/TChangeLayoutDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/TAzi2Dat.h"
#include "shell/gui/HelpTopics.h"

bool TChangeLayoutDlg::CanConsolidate(const TAzi2Dat& data)
{
    return data.GetVarCount() > 1 && data.AllSameType() && !data.HasSubgroupVariable();
}

bool TChangeLayoutDlg::CanSeparate(const TAzi2Dat& data)
{
    return data.HasSubgroupVariable() && data.GetVarCount() > 1;
}

QString TChangeLayoutDlg::Explanation(const TAzi2Dat& data)
{
    if (data.IsSubgroupLayout())
        return QStringLiteral(
            "To separate out the subgroups into separate columns ensure the "
            "Separate option is selected below and press OK");
    if (data.HasSubgroupVariable())
        return QStringLiteral(
            "This file has several different types of data, along with a subgrouping variable. "
            "Separating out the subgroups will put each subgroup of every variable into a column "
            "of its own. To do so ensure the Separate option is selected below and press OK");
    if (data.AllSameType())
        return QStringLiteral(
            "To consolidate the data into subgrouping format ensure the "
            "Consolidate option is selected below and press OK");
    return QStringLiteral(
        "To consolidate the data into subgrouping format all variables must be of the same type. "
        "This file has different types of data. Please convert all circular variables to the "
        "same type and remove all non-circular ones");
}

TChangeLayoutDlg::TChangeLayoutDlg(const TAzi2Dat& data, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TChangeLayoutDlg"));
    setWindowTitle(QStringLiteral("Change data layout"));

    Explain = new QLabel(Explanation(data), this);
    Explain->setObjectName(QStringLiteral("Explain"));
    Explain->setWordWrap(true);
    Consol = new QRadioButton(
        QStringLiteral("&Consolidate several columns into one (with subgrouping)"), this);
    Consol->setObjectName(QStringLiteral("Consol"));
    Unconsol =
        new QRadioButton(QStringLiteral("&Separate out subgroups into separate columns"), this);
    Unconsol->setObjectName(QStringLiteral("Unconsol"));
    const bool consolidate = CanConsolidate(data);
    const bool separate = CanSeparate(data);
    Consol->setEnabled(consolidate);
    Unconsol->setEnabled(separate);
    if (separate)
        Unconsol->setChecked(true);
    else if (consolidate)
        Consol->setChecked(true);

    Buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(consolidate || separate);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Buttons, &QDialogButtonBox::helpRequested, this, [] { ShowHelpTopic(HelpContext); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Explain);
    layout->addWidget(Consol);
    layout->addWidget(Unconsol);
    layout->addWidget(Buttons);
}

bool TChangeLayoutDlg::Consolidate() const
{
    return Consol->isChecked();
}
