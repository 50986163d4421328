#include "shell/gui/TAziPreferences.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shell/core/SettingsLayout.h"
#include "shell/core/TPylIniFile.h"
#include "shell/gui/HelpTopics.h"
#include "shell/gui/TRecentFileList2.h"

namespace {

QString str(const char* s)
{
    return QString::fromLatin1(s);
}

bool hasValue(const TBoolKey& key)
{
    return IniFile().ValueExists(str(key.section), str(key.ident));
}

}  // namespace

TAziPreferences::TAziPreferences(bool autoRestInForce, bool showLogoInForce,
                                 TRecentFileList2* recentFiles, QWidget* parent)
    : QDialog(parent), recentFiles_(recentFiles)
{
    setObjectName(QStringLiteral("AziPreferences"));
    setWindowTitle(QStringLiteral("Program Preferences"));

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl1"));
    buildGeneralPage();
    buildWarningsPage();
    PageControl->setCurrentIndex(0);

    auto* buttons = new QDialogButtonBox(this);
    OKBtn = buttons->addButton(QDialogButtonBox::Ok);
    CancelBtn = buttons->addButton(QDialogButtonBox::Cancel);
    HelpBtn = buttons->addButton(QDialogButtonBox::Help);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TAziPreferences::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TAziPreferences::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { ShowHelpTopic(HelpTopicOfPage()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addWidget(buttons);

    loadSettings(autoRestInForce, showLogoInForce);

    // Centred on the screen.
    resize(sizeHint().expandedTo(QSize(420, 360)));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

void TAziPreferences::buildGeneralPage()
{
    GeneralPage = new QWidget;
    GeneralPage->setObjectName(QStringLiteral("GeneralPage"));
    auto check = [this](const char* name, const char* caption) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), GeneralPage);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    AutoRestore = check("AutoRestore", "Automatically &save && restore desktop");
    CreateBAKFiles = check("CreateBAKFiles", "Create &backup data files (.~az && .~ad)");
    ShowLogo = check("ShowLogo", "Sho&w logo on background");
    GroupVer1 = check("GroupVer1", "Con&vert Azimara Version 1 files to subgrouped data.");
    XPMenus = check("XPMenus", "&XP style menus");

    RecentFiles = new QSpinBox(GeneralPage);
    RecentFiles->setObjectName(QStringLiteral("RecentFiles"));
    RecentFiles->setRange(Keys::RecentFilesMin, Keys::RecentFilesMax);
    auto* recentLabel = new QLabel(QStringLiteral("&Entries on recent file list"), GeneralPage);
    recentLabel->setBuddy(RecentFiles);
    auto* recentRow = new QHBoxLayout;
    recentRow->addWidget(RecentFiles);
    recentRow->addWidget(recentLabel);
    recentRow->addStretch();

    auto* gridGroup = new QGroupBox(QStringLiteral("Display grid in:"), GeneralPage);
    gridGroup->setObjectName(QStringLiteral("GroupBox1"));
    GridDataEditor = new QCheckBox(QStringLiteral("&Data editor"), gridGroup);
    GridDataEditor->setObjectName(QStringLiteral("GridDataEditor"));
    GridResWin = new QCheckBox(QStringLiteral("Result &notebook"), gridGroup);
    GridResWin->setObjectName(QStringLiteral("GridResWin"));
    auto* gridLayout = new QHBoxLayout(gridGroup);
    gridLayout->addWidget(GridDataEditor);
    gridLayout->addWidget(GridResWin);
    gridLayout->addStretch();

    auto* layout = new QVBoxLayout(GeneralPage);
    for (QCheckBox* box : {AutoRestore, CreateBAKFiles, ShowLogo, GroupVer1, XPMenus})
        layout->addWidget(box);
    layout->addSpacing(6);
    layout->addLayout(recentRow);
    layout->addSpacing(6);
    layout->addWidget(gridGroup);
    layout->addStretch();
    PageControl->addTab(GeneralPage, QStringLiteral("General"));
}

void TAziPreferences::buildWarningsPage()
{
    WarningsPage = new QWidget;
    WarningsPage->setObjectName(QStringLiteral("WarningsPage"));
    auto* text = new QLabel(
        QStringLiteral("By default Azimara displays warning messages during various operations. "
                       "Experienced users may wish to skip these warnings by unchecking the "
                       "appropriate boxes below."),
        WarningsPage);
    text->setWordWrap(true);

    OptWarnings = new QListWidget(WarningsPage);
    OptWarnings->setObjectName(QStringLiteral("OptWarnings"));
    for (const TWarningKey& w : WarningKeys()) {
        auto* item = new QListWidgetItem(QString::fromLatin1(w.caption), OptWarnings);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setData(Qt::UserRole, QString::fromLatin1(w.ident));
        item->setCheckState(Qt::Checked);
    }

    EnableAllBtn = new QPushButton(QStringLiteral("&Enable All"), WarningsPage);
    EnableAllBtn->setObjectName(QStringLiteral("EnableAllBtn"));
    DisableAllBtn = new QPushButton(QStringLiteral("&Disable All"), WarningsPage);
    DisableAllBtn->setObjectName(QStringLiteral("DisableAllBtn"));
    connect(EnableAllBtn, &QPushButton::clicked, this, &TAziPreferences::EnableAll);
    connect(DisableAllBtn, &QPushButton::clicked, this, &TAziPreferences::DisableAll);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(EnableAllBtn);
    buttonRow->addWidget(DisableAllBtn);

    auto* layout = new QVBoxLayout(WarningsPage);
    layout->addWidget(text);
    layout->addWidget(OptWarnings, 1);
    layout->addLayout(buttonRow);
    PageControl->addTab(WarningsPage, QStringLiteral("Warnings"));
}

void TAziPreferences::loadSettings(bool autoRestInForce, bool showLogoInForce)
{
    AutoRestore->setChecked(hasValue(Keys::AutoRest) ? Keys::AutoRest.Read() : autoRestInForce);
    CreateBAKFiles->setChecked(Keys::BAKFiles.Read());
    ShowLogo->setChecked(hasValue(Keys::ShowLogo) ? Keys::ShowLogo.Read() : showLogoInForce);
    GroupVer1->setChecked(Keys::GroupVer1.Read());
    XPMenus->setChecked(Keys::XPMenus.Read());
    int recent = Keys::RecentFilesPreferencesDefault;
    try {
        recent = IniFile().ReadInteger(str(Keys::RecentFiles.section), str(Keys::RecentFiles.ident),
                                       Keys::RecentFilesPreferencesDefault);
    } catch (const EIniConvertError&) {
        recent = Keys::RecentFilesPreferencesDefault;
    }
    RecentFiles->setValue(recent);
    GridDataEditor->setChecked(Keys::GridDataEditor.Read());
    GridResWin->setChecked(Keys::GridResWin.Read());
    for (int i = 0; i < OptWarnings->count(); ++i) {
        QListWidgetItem* item = OptWarnings->item(i);
        item->setCheckState(WarningShown(item->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                              : Qt::Unchecked);
    }
}

bool TAziPreferences::AutoRestoreChosen() const
{
    return AutoRestore->isChecked();
}

bool TAziPreferences::ShowLogoChosen() const
{
    return ShowLogo->isChecked();
}

int TAziPreferences::HelpTopicOfPage() const
{
    return PageControl->currentWidget() == WarningsPage ? HelpTopic::PreferenceWarnings
                                                        : HelpTopic::Preferences;
}

void TAziPreferences::setAllWarnings(bool on)
{
    for (int i = 0; i < OptWarnings->count(); ++i)
        OptWarnings->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TAziPreferences::EnableAll()
{
    setAllWarnings(true);
}

void TAziPreferences::DisableAll()
{
    setAllWarnings(false);
}

void TAziPreferences::SaveSettings()
{
    // The maximum first: it reloads the list from the store and rewrites it.
    if (recentFiles_)
        recentFiles_->SetMaxRecFiles(RecentFiles->value());
    Keys::AutoRest.Write(AutoRestore->isChecked());
    Keys::ShowLogo.Write(ShowLogo->isChecked());
    Keys::GridDataEditor.Write(GridDataEditor->isChecked());
    Keys::GridResWin.Write(GridResWin->isChecked());
    Keys::BAKFiles.Write(CreateBAKFiles->isChecked());
    Keys::GroupVer1.Write(GroupVer1->isChecked());
    Keys::XPMenus.Write(XPMenus->isChecked());
    Keys::RecentFiles.Write(RecentFiles->value());
    for (int i = 0; i < OptWarnings->count(); ++i) {
        const QListWidgetItem* item = OptWarnings->item(i);
        SetWarningShown(item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked);
    }
}

void TAziPreferences::accept()
{
    SaveSettings();
    QDialog::accept();
}
