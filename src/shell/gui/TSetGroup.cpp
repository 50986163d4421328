#include "shell/gui/TSetGroup.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/TAzi2Dat.h"
#include "model/TAziTempGroup.h"
#include "shell/core/SettingsLayout.h"
#include "shell/gui/HelpTopics.h"

QString TSetGroup::VariableCaption(const TAzi2Dat& data, int index)
{
    const TAziVariable* v = data.GetVariable(index);
    if (!v)
        return QString();
    if (!v->Name().isEmpty())
        return v->Name();
    return v->GetTypeName() + QString::number(index);
}

TSetGroup::TSetGroup(const TAzi2Dat& data, QWidget* parent) : QDialog(parent), data_(data)
{
    setObjectName(QStringLiteral("TSetGroup"));
    setWindowTitle(QStringLiteral("Select Subgrouping Variable"));

    Grouping = new QRadioButton(QStringLiteral("&Subgroup data by variable:"), this);
    Grouping->setObjectName(QStringLiteral("Grouping"));
    NoGrouping = new QRadioButton(QStringLiteral("&Do not subgroup data"), this);
    NoGrouping->setObjectName(QStringLiteral("NoGrouping"));
    GroupVar = new QComboBox(this);
    GroupVar->setObjectName(QStringLiteral("GroupVar"));

    SummBox = new QGroupBox(QStringLiteral("Summarise dates by"), this);
    SummType = new QButtonGroup(this);
    auto* summLayout = new QVBoxLayout(SummBox);
    const char* captions[] = {"&No Summary", "&Day of the Week", "&Month of the Year",
                              "&Week of Year (numeric)", "Day of &Year (numeric)"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(captions[i]), SummBox);
        b->setObjectName(QStringLiteral("SummType%1").arg(i));
        SummType->addButton(b, i);
        summLayout->addWidget(b);
    }

    // The variables, the preset variable and the preset summary.
    const TAziTempGroup* current = data.SubgroupingVar();
    const TAziVariable* source = data.SubgroupingSource();
    int preset = 0;
    for (int i = 1; i <= data.GetVarCount(); ++i) {
        GroupVar->addItem(VariableCaption(data, i), i);
        if (source && data.GetVariable(i) == source)
            preset = i;
    }
    if (!preset)
        for (int i = 1; i <= data.GetVarCount() && !preset; ++i)
            if (!data.GetVariable(i)->IsCircular())
                preset = i;
    if (preset)
        GroupVar->setCurrentIndex(preset - 1);
    const bool hasVariables = data.GetVarCount() > 0;
    Grouping->setEnabled(hasVariables);
    (current && hasVariables ? Grouping : NoGrouping)->setChecked(true);
    int summary = current ? current->DateGrouping() : Keys::SummaryType.Read();
    if (summary < 0 || summary > 4)
        summary = 0;
    SummType->button(summary)->setChecked(true);

    connect(GroupVar, &QComboBox::currentIndexChanged, this, [this] {
        updateSummary();
        if (GroupVar->currentIndex() >= 0 && Grouping->isEnabled())
            Grouping->setChecked(true);
    });
    updateSummary();

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowHelpTopic(HelpContext); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grouping);
    layout->addWidget(GroupVar);
    layout->addWidget(SummBox);
    layout->addWidget(NoGrouping);
    layout->addStretch(1);
    layout->addWidget(buttons);
}

void TSetGroup::updateSummary()
{
    const TAziVariable* v = data_.GetVariable(ChosenVariable());
    SummBox->setEnabled(v && v->VarType() == vtDate);
}

bool TSetGroup::UseGrouping() const
{
    return Grouping->isChecked() && ChosenVariable() > 0;
}

int TSetGroup::ChosenVariable() const
{
    return GroupVar->currentIndex() >= 0 ? GroupVar->currentData().toInt() : 0;
}

int TSetGroup::Summary() const
{
    const TAziVariable* v = data_.GetVariable(ChosenVariable());
    return v && v->VarType() == vtDate ? SummType->checkedId() : 0;
}

void TSetGroup::accept()
{
    Keys::SummaryType.Write(SummType->checkedId());
    QDialog::accept();
}
