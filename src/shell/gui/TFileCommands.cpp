#include "shell/gui/TFileCommands.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <new>

#include "model/DataServices.h"
#include "model/TAzi2Dat.h"
#include "shell/core/SettingsLayout.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TStatusCtrls.h"
#include "shell/gui/AziFileInfo.h"
#include "shell/gui/MainFormAccess.h"
#include "shell/gui/TAziFrame.h"
#include "shell/gui/TDataTitleDlg.h"
#include "shell/gui/TDesktopWindowClass.h"
#include "shell/gui/TNewFileDlg.h"
#include "shell/gui/TNewFileWizDlg.h"
#include "shell/gui/TPylNewOpenDialog.h"
#include "shell/gui/TSetGroup.h"

namespace {

// SetBusy(true) for the life of a scope, SetBusy(false) on every way out.
class TBusyScope {
public:
    TBusyScope() { StatusCtrls().SetBusy(true); }
    ~TBusyScope() { StatusCtrls().SetBusy(false); }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;
};

}  // namespace

TFileCommands::TFileCommands(TAziFrame& frame)
    : frame_(frame),
      desktop_(frame),
      previousDataServices_(&DataServices()),
      dataServices_(DataServices())
{
    SetDataServices(&dataServices_);
}

TFileCommands::~TFileCommands()
{
    if (&DataServices() == &dataServices_)
        SetDataServices(previousDataServices_);
}

void TFileCommands::Install()
{
    desktop_.Install();
    frame_.SetCommandHandler(QStringLiteral("ActFileNew"), [this] { FileNewClick(); });
    frame_.SetCommandHandler(QStringLiteral("ActFileOpen"), [this] { FileOpenClick(); });
    frame_.SetCommandHandler(QStringLiteral("ActFileRestoreDesktop"),
                             [this] { FileRestoreDesktopClick(); });
    frame_.SetCommandHandler(QStringLiteral("ActDataTitle"), [this] { DataTitleClick(); });
    frame_.SetCommandHandler(QStringLiteral("ActDataGroup"), [this] { DataGroupClick(); });
}

void TFileCommands::SetFileDialogHook(std::function<void(TPylNewFileDlg&)> hook)
{
    fileDialogHook_ = hook;
    desktop_.OnFileDialogShown = hook;
    dataServices_.OnDialogShown = std::move(hook);
}

// ---- New -------------------------------------------------------------------------------------

void TFileCommands::FileNewClick()
{
    bool wizard = Keys::UseWizard.Read();
    for (;;) {
        if (wizard) {
            TNewFileWizDlg dialog(MainForm());
            const int result = dialog.exec();
            if (result == TNewFileWizDlg::SwitchResult) {
                Keys::UseWizard.Write(false);
                wizard = false;
                continue;
            }
            if (result == QDialog::Accepted)
                CreateNewDataFile(dialog.Variables(), dialog.Title());
            return;
        }
        TNewFileDlg dialog(MainForm());
        const int result = dialog.exec();
        if (result == TNewFileDlg::SwitchResult) {
            Keys::UseWizard.Write(true);
            wizard = true;
            continue;
        }
        if (result == QDialog::Accepted)
            CreateNewDataFile(
                std::vector<std::pair<int, QString>>(static_cast<size_t>(dialog.NewVarsValue()),
                                                     {vtAngles, QString()}),
                QString());
        return;
    }
}

void TFileCommands::CreateNewDataFile(const std::vector<std::pair<int, QString>>& variables,
                                      const QString& title)
{
    if (!desktop_.CloseAll())
        return;
    {
        TBusyScope busy;
        auto data = std::make_unique<TAzi2Dat>();
        for (const auto& [type, name] : variables) {
            TAziVariable* v = data->AddVariable(type, name);
            if (!v)
                throw std::bad_alloc();
            if (name.isEmpty())
                v->SetName(QString());
        }
        data->SetTitle(title);
        data->ChangeModified(true);
        frame_.AttachDataSet(std::move(data), true);
        if (const TDesktopWindowClass* editor = TDesktopWindowClass::Find(TWindowKind::DataEditor))
            if (editor->Create && !frame_.Workspace().DataEditor)
                editor->Create(frame_, QString());
    }
    frame_.RefreshStatusWin();
}

// ---- Open and Open Desktop ---------------------------------------------------------------

QString TFileCommands::runOpenDialog(const QString& title, const QString& filter,
                                     const QString& defaultExt, bool& readOnly)
{
    TPylNewOpenDialog dialog;
    dialog.Title = title;
    dialog.Filter = filter;
    dialog.FilterIndex = 1;
    dialog.DefaultExt = defaultExt;
    dialog.InitialDir = LastDir();
    dialog.RegKey = IniFile().GetKeyPath();
    dialog.OnShowFileInfo = ShowAzimaraFileInfo;
    dialog.OnDialogShown = fileDialogHook_;
    if (!dialog.Execute())
        return QString();
    readOnly = dialog.ReadOnly;
    // The chosen file's folder becomes the current one, which "LastDir" keeps.
    QDir::setCurrent(QFileInfo(dialog.FileName).absolutePath());
    desktop_.RememberLastDir();
    return dialog.FileName;
}

void TFileCommands::FileOpenClick()
{
    bool readOnly = false;
    const QString file = runOpenDialog(
        QStringLiteral("Open data file"),
        QStringLiteral("All Azimara files (*.azi, *.adk)|*.azi;;*.adk|Data files (*.azi)|*.azi|"
                       "Desktop files (*.adk)|*.adk|All files (*.*)|*.*"),
        QString(), readOnly);
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().toLower() == QStringLiteral("adk"))
        desktop_.OpenDesktop(file, readOnly);
    else
        desktop_.OpenDataFile(file, true, readOnly, true);
}

void TFileCommands::FileRestoreDesktopClick()
{
    bool readOnly = false;
    const QString file =
        runOpenDialog(QStringLiteral("Open desktop"),
                      QStringLiteral("Desktop files (*.adk)|*.adk|All files (*.*)|*.*"),
                      QStringLiteral("adk"), readOnly);
    if (!file.isEmpty())
        desktop_.OpenDesktop(file, readOnly);
}

// ---- Edit Title and Set Subgrouping Variable ------------------------------------------------

void TFileCommands::DataTitleClick()
{
    TAzi2Dat* data = frame_.Workspace().DataSet();
    if (!data)
        return;
    TDataTitleDlg dialog(data->Title(), MainForm());
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.Title() != data->Title()) {
        data->SetTitle(dialog.Title());
        data->ChangeModified(true);
    }
    frame_.RefreshStatusWin();
}

void TFileCommands::DataGroupClick()
{
    TAzi2Dat* data = frame_.Workspace().DataSet();
    if (!data)
        return;
    TSetGroup dialog(*data, MainForm());
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.UseGrouping())
        data->SetSubgroupingVar(data->GetVariable(dialog.ChosenVariable()), dialog.Summary());
    else
        data->ClearSubgrouping();
    frame_.RefreshStatusWin();
}
