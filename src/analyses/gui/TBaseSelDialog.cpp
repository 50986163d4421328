#include "analyses/gui/TBaseSelDialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analyses/SampleForming.h"
#include "model/TAzi2Dat.h"
#include "model/TAziTempGroup.h"
#include "shell/core/MessageServices.h"
#include "shell/core/SettingsLayout.h"
#include "shell/gui/HelpTopics.h"

namespace {

// A count in lower-case words ("two", "twenty-one"); digits from a hundred on.
QString NumberInWords(int n)
{
    static const char* const kSmall[] = {"zero",    "one",     "two",       "three",    "four",
                                         "five",    "six",     "seven",     "eight",    "nine",
                                         "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                         "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const char* const kTens[] = {"",      "",      "twenty",  "thirty", "forty",
                                        "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n < 0 || n >= 100)
        return QString::number(n);
    if (n < 20)
        return QString::fromLatin1(kSmall[n]);
    QString words = QString::fromLatin1(kTens[n / 10]);
    if (n % 10)
        words += QLatin1Char('-') + QString::fromLatin1(kSmall[n % 10]);
    return words;
}

}  // namespace

TBaseSelDialog::TBaseSelDialog(TAzi2Dat& data, QWidget* parent) : QDialog(parent), FData(data)
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    MainPage = new QWidget;
    MainPage->setObjectName(QStringLiteral("MainPage"));
    OptPage = new QWidget;
    OptPage->setObjectName(QStringLiteral("OptPage"));
    SelectPage = new QWidget;
    SelectPage->setObjectName(QStringLiteral("SelectPage"));
    PageControl1->addTab(MainPage, QStringLiteral("Main"));
    PageControl1->addTab(OptPage, QStringLiteral("Options"));
    PageControl1->addTab(SelectPage, QStringLiteral("Select"));
    buildSelectPage();

    auto* buttons = new QDialogButtonBox(this);
    ButtonPanel = buttons;
    ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    OKBtn = buttons->addButton(QDialogButtonBox::Ok);
    OKBtn->setText(QStringLiteral("OK"));
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = buttons->addButton(QDialogButtonBox::Cancel);
    CancelBtn->setText(QStringLiteral("Cancel"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = buttons->addButton(QDialogButtonBox::Help);
    HelpBtn->setText(QStringLiteral("&Help"));
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    connect(OKBtn, &QPushButton::clicked, this, &TBaseSelDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TBaseSelDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TBaseSelDialog::HelpBtnClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(ButtonPanel);

    fillVarList();
    fillGroupList();
    GroupOptClick();
    PageControl1->setCurrentWidget(MainPage);
}

void TBaseSelDialog::buildSelectPage()
{
    GroupBox4 = new QGroupBox(QStringLiteral("Variable"), SelectPage);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    VarSelect = new QListWidget(GroupBox4);
    VarSelect->setObjectName(QStringLiteral("VarSelect"));
    VarSelect->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VarSelect->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* varLayout = new QVBoxLayout(GroupBox4);
    varLayout->addWidget(VarSelect);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    SelectAll1 = PopupMenu1->addAction(QStringLiteral("Select All"));
    SelectAll1->setObjectName(QStringLiteral("SelectAll1"));
    DeselectAll1 = PopupMenu1->addAction(QStringLiteral("Deselect All"));
    DeselectAll1->setObjectName(QStringLiteral("DeselectAll1"));
    connect(SelectAll1, &QAction::triggered, this, &TBaseSelDialog::SelectAll1Click);
    connect(DeselectAll1, &QAction::triggered, this, &TBaseSelDialog::DeselectAll1Click);
    connect(VarSelect, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(VarSelect->mapToGlobal(pos)); });
    connect(VarSelect, &QListWidget::itemChanged, this, &TBaseSelDialog::varSelectClickCheck);

    GroupBoxGrouping = new QGroupBox(QStringLiteral("Subgrouping"), SelectPage);
    GroupBoxGrouping->setObjectName(QStringLiteral("GroupBoxGrouping"));
    NoGrouping = new QRadioButton(QStringLiteral("&None"), GroupBoxGrouping);
    NoGrouping->setObjectName(QStringLiteral("NoGrouping"));
    Grouping = new QRadioButton(QStringLiteral("&Use variable:"), GroupBoxGrouping);
    Grouping->setObjectName(QStringLiteral("Grouping"));
    GroupVar = new QComboBox(GroupBoxGrouping);
    GroupVar->setObjectName(QStringLiteral("GroupVar"));
    GroupVar->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    SummTypeBox = new QGroupBox(QStringLiteral("Summarize Dates As"), GroupBoxGrouping);
    SummTypeBox->setObjectName(QStringLiteral("SummType"));
    SummType = new QButtonGroup(this);
    auto* summLayout = new QVBoxLayout(SummTypeBox);
    const char* captions[] = {"&No Summary", "&Day of the Week", "&Month of the Year",
                              "&Week of Year (numeric)", "Day of &Year (numeric)"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(captions[i]), SummTypeBox);
        b->setObjectName(QStringLiteral("SummType%1").arg(i));
        SummType->addButton(b, i);
        summLayout->addWidget(b);
    }
    SummType->button(0)->setChecked(true);

    auto* groupLayout = new QVBoxLayout(GroupBoxGrouping);
    groupLayout->addWidget(NoGrouping);
    groupLayout->addWidget(Grouping);
    groupLayout->addWidget(GroupVar);
    groupLayout->addWidget(SummTypeBox);
    groupLayout->addStretch(1);

    connect(NoGrouping, &QRadioButton::toggled, this, &TBaseSelDialog::GroupOptClick);
    connect(Grouping, &QRadioButton::toggled, this, &TBaseSelDialog::GroupOptClick);
    connect(GroupVar, &QComboBox::currentIndexChanged, this, &TBaseSelDialog::GroupOptClick);

    auto* layout = new QHBoxLayout(SelectPage);
    layout->addWidget(GroupBox4, 1);
    layout->addWidget(GroupBoxGrouping);
}

void TBaseSelDialog::HidePage(QWidget* page)
{
    PageControl1->setTabVisible(PageControl1->indexOf(page), false);
}

void TBaseSelDialog::SetIncludeLinear(bool on)
{
    if (on == FIncludeLinear)
        return;
    FIncludeLinear = on;
    fillVarList();
    GroupOptClick();
}

void TBaseSelDialog::fillVarList()
{
    const TAziVariable* grouping = FData.SubgroupingVar() ? FData.SubgroupingSource() : nullptr;
    FUpdatingList = true;
    VarSelect->clear();
    FTicks.clear();
    for (int index : ListedVariables(FData, FIncludeLinear)) {
        const TAziVariable* v = FData.GetVariable(index);
        auto* item = new QListWidgetItem(VariableLabel(FData, index), VarSelect);
        item->setData(Qt::UserRole, index);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        const bool tick = v->Selected() && v != grouping;
        item->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
        FTicks.push_back(tick);
    }
    FUpdatingList = false;
}

void TBaseSelDialog::fillGroupList()
{
    GroupVar->blockSignals(true);
    GroupVar->clear();
    for (int i = 1; i <= FData.GetVarCount(); ++i)
        GroupVar->addItem(VariableLabel(FData, i), i);
    const TAziTempGroup* current = FData.SubgroupingVar();
    const TAziVariable* source = current ? FData.SubgroupingSource() : nullptr;
    int preset = 0;
    for (int i = 1; i <= FData.GetVarCount() && source && !preset; ++i)
        if (FData.GetVariable(i) == source)
            preset = i;
    if (!preset)
        for (int i = 1; i <= FData.GetVarCount() && !preset; ++i)
            if (!FData.GetVariable(i)->IsCircular())
                preset = i;
    GroupVar->setCurrentIndex(preset ? preset - 1 : (GroupVar->count() > 0 ? 0 : -1));
    GroupVar->blockSignals(false);

    Grouping->blockSignals(true);
    NoGrouping->blockSignals(true);
    (source ? Grouping : NoGrouping)->setChecked(true);
    Grouping->blockSignals(false);
    NoGrouping->blockSignals(false);

    int summary = current ? current->DateGrouping() : Keys::SummaryType.Read();
    if (summary < 0 || summary > 4)
        summary = 0;
    SummType->button(summary)->setChecked(true);
}

int TBaseSelDialog::chosenGroupVar() const
{
    return GroupVar->currentIndex() >= 0 ? GroupVar->currentData().toInt() : 0;
}

void TBaseSelDialog::GroupOptClick()
{
    const bool grouping = Grouping->isChecked();
    GroupVar->setEnabled(grouping);
    const TAziVariable* chosen = FData.GetVariable(chosenGroupVar());
    SummTypeBox->setEnabled(grouping && chosen && chosen->VarType() == vtDate);
    Grouping->setEnabled(GroupVar->count() > 0);

    const int groupIndex = grouping ? chosenGroupVar() : 0;
    FUpdatingList = true;
    for (int row = 0; row < VarSelect->count(); ++row) {
        QListWidgetItem* item = VarSelect->item(row);
        const bool isGroup = groupIndex != 0 && VariableOfItem(row) == groupIndex;
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        if (!isGroup)
            flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
        item->setCheckState(!isGroup && FTicks[row] ? Qt::Checked : Qt::Unchecked);
    }
    FUpdatingList = false;
}

void TBaseSelDialog::varSelectClickCheck(QListWidgetItem* item)
{
    if (FUpdatingList || !item)
        return;
    const int row = VarSelect->row(item);
    if (row >= 0 && row < static_cast<int>(FTicks.size()))
        FTicks[row] = item->checkState() == Qt::Checked;
}

void TBaseSelDialog::setAllTicks(bool on)
{
    for (int row = 0; row < VarSelect->count(); ++row) {
        QListWidgetItem* item = VarSelect->item(row);
        if (item->flags() & Qt::ItemIsEnabled)
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

void TBaseSelDialog::SelectAll1Click()
{
    setAllTicks(true);
}

void TBaseSelDialog::DeselectAll1Click()
{
    setAllTicks(false);
}

int TBaseSelDialog::ListedCount() const
{
    return VarSelect->count();
}

int TBaseSelDialog::VariableOfItem(int row) const
{
    const QListWidgetItem* item = VarSelect->item(row);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

TSampleSelection TBaseSelDialog::Selection() const
{
    TSampleSelection s;
    for (int row = 0; row < VarSelect->count(); ++row)
        if (VarSelect->item(row)->checkState() == Qt::Checked)
            s.Variables.push_back(VariableOfItem(row));
    s.Grouping = Grouping->isChecked() && chosenGroupVar() > 0;
    s.GroupVar = s.Grouping ? chosenGroupVar() : 0;
    const TAziVariable* chosen = FData.GetVariable(s.GroupVar);
    s.Summary = chosen && chosen->VarType() == vtDate ? SummType->checkedId() : 0;
    return s;
}

QString TBaseSelDialog::TooFewMessage(int n)
{
    if (n <= 1)
        return QStringLiteral("At least one variable must be selected.");
    return QStringLiteral("At least %1 variables must be selected.").arg(NumberInWords(n));
}

void TBaseSelDialog::accept()
{
    int ticked = 0;
    for (int row = 0; row < VarSelect->count(); ++row) {
        const bool on = VarSelect->item(row)->checkState() == Qt::Checked;
        ticked += on ? 1 : 0;
        if (TAziVariable* v = FData.GetVariable(VariableOfItem(row)))
            v->SetSelected(on);
    }
    FNumSelected = ticked;
    if (ticked < FMinSelect) {
        PageControl1->setCurrentWidget(SelectPage);
        ShowMessageDlg(TooFewMessage(FMinSelect), mtWarning, mbOK);
        return;
    }
    Keys::SummaryType.Write(SummType->checkedId());
    SaveOptions();
    QDialog::accept();
}

int TBaseSelDialog::HelpTopicOfPage() const
{
    return PageControl1->currentWidget() == SelectPage ? SelectHelpTopic : 0;
}

void TBaseSelDialog::HelpBtnClick()
{
    ShowHelpTopic(HelpTopicOfPage());
}
