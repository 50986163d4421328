#include "worksheets/gui/TSortDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>
#include <algorithm>

#include "model/TAzi2Dat.h"
#include "shell/gui/HelpTopics.h"
#include "shell/gui/TSetGroup.h"

TSortDialog::TSortDialog(const TAzi2Dat& data, int activeVar, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSortDialog"));
    setWindowTitle(QStringLiteral("Sort Data"));

    cbSortVar1 = new QComboBox(this);
    cbSortVar1->setObjectName(QStringLiteral("cbSortVar1"));
    Reverse1 = new QCheckBox(QStringLiteral("&Reverse order"), this);
    Reverse1->setObjectName(QStringLiteral("Reverse1"));
    cbSortVar2 = new QComboBox(this);
    cbSortVar2->setObjectName(QStringLiteral("cbSortVar2"));
    Reverse2 = new QCheckBox(QStringLiteral("Re&verse order"), this);
    Reverse2->setObjectName(QStringLiteral("Reverse2"));

    cbSortVar2->addItem(QStringLiteral("None"), 0);
    for (int i = 1; i <= data.GetVarCount(); ++i) {
        const QString caption = TSetGroup::VariableCaption(data, i);
        cbSortVar1->addItem(caption, i);
        cbSortVar2->addItem(caption, i);
    }
    if (data.GetVarCount() > 0)
        cbSortVar1->setCurrentIndex(std::clamp(activeVar, 1, data.GetVarCount()) - 1);
    cbSortVar2->setCurrentIndex(0);

    auto* first = new QGroupBox(QStringLiteral("Sort by"), this);
    auto* firstLayout = new QVBoxLayout(first);
    firstLayout->addWidget(cbSortVar1);
    firstLayout->addWidget(Reverse1);
    auto* second = new QGroupBox(QStringLiteral("Then by"), this);
    auto* secondLayout = new QVBoxLayout(second);
    secondLayout->addWidget(cbSortVar2);
    secondLayout->addWidget(Reverse2);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowHelpTopic(HelpContext); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(buttons);
}

int TSortDialog::Key() const
{
    return cbSortVar1->currentIndex() >= 0 ? cbSortVar1->currentData().toInt() : 0;
}

int TSortDialog::SecondKey() const
{
    return cbSortVar2->currentIndex() >= 0 ? cbSortVar2->currentData().toInt() : 0;
}

bool TSortDialog::KeyAscending() const
{
    return !Reverse1->isChecked();
}

bool TSortDialog::SecondAscending() const
{
    return !Reverse2->isChecked();
}
