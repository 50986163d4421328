#include "worksheets/gui/TChangeVarType.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "model/AziConstants.h"
#include "model/TAzi2Dat.h"
#include "model/TAziCircular.h"
#include "shell/core/SettingsLayout.h"
#include "shell/gui/HelpTopics.h"
#include "shell/gui/TSetGroup.h"

namespace {

bool GroupableType(int type)
{
    return type == vtAngles || type == vtAxial || type == vtTime;
}

}  // namespace

TChangeVarType::TChangeVarType(const TAzi2Dat& data, int activeVar, QWidget* parent)
    : QDialog(parent), data_(data)
{
    setObjectName(QStringLiteral("TChangeVarType"));
    setWindowTitle(QStringLiteral("Change Variable Type"));

    ChVar = new QComboBox(this);
    ChVar->setObjectName(QStringLiteral("ChVar"));
    for (int i = 1; i <= data.GetVarCount(); ++i)
        ChVar->addItem(TSetGroup::VariableCaption(data, i), i);
    BasicVarType = new QComboBox(this);
    BasicVarType->setObjectName(QStringLiteral("BasicVarType"));
    for (int t = vtAngles; t <= vtSubgroup; ++t)
        BasicVarType->addItem(AziTypeName(t), t);
    DataGrouped = new QCheckBox(QStringLiteral("Data are grouped"), this);
    DataGrouped->setObjectName(QStringLiteral("DataGrouped"));
    GrpWidth = new QDoubleSpinBox(this);
    GrpWidth->setObjectName(QStringLiteral("GrpWidth"));
    GrpWidth->setDecimals(2);
    GrpWidth->setRange(0, 180);
    CreateNew = new QCheckBox(QStringLiteral("Create new &variable"), this);
    CreateNew->setObjectName(QStringLiteral("CreateNew"));
    CreateNew->setChecked(Keys::CreateNew.Read());

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("V&ariable:"), ChVar);
    form->addRow(QStringLiteral("New &type:"), BasicVarType);
    form->addRow(DataGrouped);
    form->addRow(QStringLiteral("Group &width (degrees)"), GrpWidth);
    form->addRow(CreateNew);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowHelpTopic(HelpContext); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    if (data.GetVarCount() > 0)
        ChVar->setCurrentIndex(std::clamp(activeVar, 1, data.GetVarCount()) - 1);
    variableChosen();
    connect(ChVar, &QComboBox::currentIndexChanged, this, [this] { variableChosen(); });
    connect(BasicVarType, &QComboBox::currentIndexChanged, this, [this] { updateGrouping(); });
    connect(DataGrouped, &QCheckBox::toggled, this, [this] { updateGrouping(); });
}

void TChangeVarType::variableChosen()
{
    const TAziVariable* v = data_.GetVariable(Variable());
    if (!v)
        return;
    const QSignalBlocker blockType(BasicVarType);
    const QSignalBlocker blockGrouped(DataGrouped);
    BasicVarType->setCurrentIndex(v->VarType() - vtAngles);
    lastWidth_ = DefaultWidth;
    bool grouped = false;
    if (GroupableType(v->VarType())) {
        const auto* c = static_cast<const TAziCircular*>(v);
        grouped = c->IsGrouped();
        if (grouped)
            lastWidth_ = std::clamp(c->GetGroupWidth(), 10.0, 180.0);
    }
    DataGrouped->setChecked(grouped);
    updateGrouping();
}

void TChangeVarType::updateGrouping()
{
    const bool applies = GroupingApplies();
    DataGrouped->setEnabled(applies);
    const bool grouped = applies && DataGrouped->isChecked();
    GrpWidth->setEnabled(grouped);
    if (grouped) {
        GrpWidth->setMinimum(10);
        GrpWidth->setValue(lastWidth_);
    } else {
        if (GrpWidth->value() >= 10)
            lastWidth_ = GrpWidth->value();
        GrpWidth->setMinimum(0);
        GrpWidth->setValue(0);
    }
}

int TChangeVarType::Variable() const
{
    return ChVar->currentIndex() >= 0 ? ChVar->currentData().toInt() : 0;
}

int TChangeVarType::NewType() const
{
    return BasicVarType->currentData().toInt();
}

bool TChangeVarType::GroupingApplies() const
{
    const TAziVariable* v = data_.GetVariable(Variable());
    return v && GroupableType(v->VarType()) && GroupableType(NewType());
}

bool TChangeVarType::Grouped() const
{
    return GroupingApplies() && DataGrouped->isChecked();
}

double TChangeVarType::GroupWidth() const
{
    return Grouped() ? GrpWidth->value() : 0;
}

bool TChangeVarType::CreateNewVariable() const
{
    return CreateNew->isChecked();
}

void TChangeVarType::accept()
{
    Keys::CreateNew.Write(CreateNew->isChecked());
    QDialog::accept();
}
