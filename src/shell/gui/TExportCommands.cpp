#include "shell/gui/TExportCommands.h"

#include <QDir>
#include <QFileInfo>

#include "io/ExportData.h"
#include "model/TAzi2Dat.h"
#include "shell/core/MessageServices.h"
#include "shell/core/SettingsLayout.h"
#include "shell/core/TPylIniFile.h"
#include "shell/gui/TAziFrame.h"
#include "shell/gui/TPylNewSaveDialog.h"

const char* const TExportCommands::Filter =
    "Excel|*.xls|Lotus v. 1|*.wks|Quattro|*.wq1|Symphony|*.wks|dBase III|*.dbf|Paradox|*.db|"
    "Azimara ver. 1|*.azi|Comma-delimited text|*.csv|Tab-delimited text|*.txt";

TExportCommands::TExportCommands(TAziFrame& frame) : frame_(frame)
{
    frame_.ExportData = [this] { FileExportClick(); };
}

TExportCommands::~TExportCommands()
{
    frame_.ExportData = nullptr;
}

bool TExportCommands::FormatOfEntry(int entry, int& format, int& separator)
{
    static const int formats[] = {efExcel,   efLotus,       efQuattro, efSymphony, efDBase3,
                                  efParadox, efAziVersion1, efText,    efText};
    if (entry < 1 || entry > 9)
        return false;
    format = formats[entry - 1];
    separator = entry == 8 ? ',' : entry == 9 ? '\t' : 0;
    return true;
}

QString TExportCommands::ExportFileName(const QString& name, int format, int separator)
{
    const QFileInfo info(name);
    const QString suffix = info.suffix();
    QString forced;
    switch (format) {
        case efLotus:
        case efSymphony:
            forced = QStringLiteral("wks");
            break;
        case efDBase3:
            forced = QStringLiteral("dbf");
            break;
        case efExcel:
            forced = QStringLiteral("xls");
            break;
        case efParadox:
            forced = QStringLiteral("db");
            break;
        case efQuattro:
            forced = QStringLiteral("wq1");
            break;
        case efAziVersion1:
            forced = QStringLiteral("azi");
            break;
        default:
            if (!suffix.isEmpty())
                return name;
            return name + (separator == '\t' ? QStringLiteral(".txt") : QStringLiteral(".csv"));
    }
    const QString stem = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
    return stem + QLatin1Char('.') + forced;
}

void TExportCommands::FileExportClick()
{
    TAzi2Dat* data = frame_.Workspace().DataSet();
    if (!data)
        return;
    const QString section = QStringLiteral("ImportExport");
    const QString ident = QStringLiteral("ExFileType");
    TPylNewSaveDialog dialog;
    dialog.Title = QStringLiteral("Export data");
    dialog.Filter = QString::fromLatin1(Filter);
    dialog.FilterIndex = IniFile().ReadInteger(section, ident, 1);
    dialog.InitialDir = LastDir();
    dialog.RegKey = IniFile().GetKeyPath();
    dialog.OnDialogShown = fileDialogHook_;
    if (!dialog.Execute())
        return;
    IniFile().WriteInteger(section, ident, dialog.FilterIndex);
    QDir::setCurrent(QFileInfo(dialog.FileName).absolutePath());
    frame_.RememberLastDir();

    int format = 0, separator = 0;
    if (!FormatOfEntry(dialog.FilterIndex, format, separator)) {
        ShowError(QString::fromLatin1(UnknownTypeMessage));
        return;
    }
    ExportData(*data, ExportFileName(dialog.FileName, format, separator), format, separator,
               [this] { frame_.RefreshStatusWin(); });
}
