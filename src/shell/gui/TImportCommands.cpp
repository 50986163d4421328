#include "shell/gui/TImportCommands.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

#include "io/ImportErrors.h"
#include "model/TAzi2Dat.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TStatusCtrls.h"
#include "shell/gui/TAziFrame.h"
#include "shell/gui/TImportPreview.h"
#include "shell/gui/TPylNewOpenDialog.h"

TImportCommands::TImportCommands(TAziFrame& frame) : frame_(frame)
{
    frame_.SetCommandHandler(QStringLiteral("ActFileImport"), [this] { FileImportClick(); });
}

QString TImportCommands::Filter()
{
    return QStringLiteral(
        "Excel|*.xls|Lotus v. 1-2|*.wks;*.wk1;*.wk2|Lotus v. 3-5|*.wk3;*.wk4;*.wk5|"
        "Quattro|*.wq1;*.wkq;*.wb?|Symphony|*.wks|dBase III/IV|*.dbf|Paradox|*.db|Text|*.*");
}

int TImportCommands::FormatOfFilterEntry(int entry)
{
    static const int formats[8] = {7, 0, 1, 11, 15, 6, 10, 18};
    return entry >= 1 && entry <= 8 ? formats[entry - 1] : -1;
}

void TImportCommands::FileImportClick()
{
    const QString section = QStringLiteral("ImportExport");
    TPylNewOpenDialog dialog;
    dialog.Title = QStringLiteral("Import data");
    dialog.Filter = Filter();
    dialog.FilterIndex = IniFile().ReadInteger(section, QStringLiteral("InFileType"), 1);
    dialog.InitialDir = QDir::currentPath();
    dialog.RegKey = IniFile().GetKeyPath();
    dialog.HideFileInfo = true;
    dialog.OnDialogShown = OnFileDialogShown;
    if (!dialog.Execute()) {
        return;
    }
    IniFile().WriteInteger(section, QStringLiteral("InFileType"), dialog.FilterIndex);
    QDir::setCurrent(QFileInfo(dialog.FileName).absolutePath());
    frame_.RememberLastDir();
    const int format = FormatOfFilterEntry(dialog.FilterIndex);
    if (format < 0) {
        ShowError(QStringLiteral("Unknown file type for export"));
        return;
    }
    ImportFile(dialog.FileName, format);
}

void TImportCommands::ImportFile(const QString& fileName, int format)
{
    // The preview is released on every way out.
    auto preview = std::make_unique<TImportPreview>(&frame_, format, fileName);
    try {
        preview->Transfer(nullptr);
    } catch (const EImportError& e) {
        ShowError(e.message());
        return;
    }
    if (preview->exec() != QDialog::Accepted) {
        return;
    }
    if (frame_.Workspace().CloseAll && !frame_.Workspace().CloseAll()) {
        return;
    }
    auto data = std::make_unique<TAzi2Dat>();
    StatusCtrls().SetBusy(true);
    try {
        preview->Transfer(data.get());
        data->Prepare();
        data->ChangeModified(true);
    } catch (const EImportError& e) {
        StatusCtrls().SetBusy(false);
        ShowError(e.message());
        return;
    } catch (...) {
        StatusCtrls().SetBusy(false);
        throw;
    }
    StatusCtrls().SetBusy(false);
    frame_.AttachDataSet(std::move(data), true);
    frame_.RefreshStatusWin();
}
