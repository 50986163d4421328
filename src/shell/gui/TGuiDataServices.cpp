#include "shell/gui/TGuiDataServices.h"

#include "shell/core/SettingsLayout.h"
#include "shell/core/TPylIniFile.h"
#include "shell/gui/AziFileInfo.h"
#include "shell/gui/MainFormAccess.h"
#include "shell/gui/TPylNewSaveDialog.h"
#include "worksheets/gui/TDataGroupedDlg.h"

bool TGuiDataServices::ConfirmGroupedData(const QString& varName, double suggestedWidth,
                                          bool& grouped, double& width)
{
    TDataGroupedDlg dialog(varName, suggestedWidth, MainForm());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    grouped = dialog.IsGrouped();
    width = dialog.Width();
    return true;
}

bool TGuiDataServices::SaveDialog(const TSaveRequest& request, QString& fileName)
{
    TPylNewSaveDialog dialog;
    dialog.Title = request.title;
    dialog.Filter = request.filter;
    dialog.DefaultExt = request.defaultExt.startsWith(QLatin1Char('.')) ? request.defaultExt.mid(1)
                                                                        : request.defaultExt;
    dialog.FileName = request.initialName;
    dialog.InitialDir = LastDir();
    dialog.RegKey = IniFile().GetKeyPath();
    if (request.fileInfoPanel)
        dialog.OnShowFileInfo = ShowAzimaraFileInfo;
    else
        dialog.HideFileInfo = true;
    dialog.OnDialogShown = OnDialogShown;
    if (!dialog.Execute())
        return false;
    fileName = dialog.FileName;
    return true;
}
