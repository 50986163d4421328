#include "shell/core/SettingsLayout.h"

#include <vector>

#include "shell/core/SampleDataFolder.h"
#include "shell/core/TPylIniFile.h"

namespace {

QString str(const char* s)
{
    return QString::fromLatin1(s);
}

const TWarningKey warningKeys[] = {
    {"TypeConvCompat", "Incompatible variable type conversions"},
    {"TypeConvMissing", "Missing data after conversions"},
    {"FreqEditWarning", "Frequency editing will change the order of data"},
    {"DesktopNotSaved", "Desktop not saved"},
    {"ConsolidateVer1", "Prompt to consolidate Azimara ver. 1 files"},
    {"MaxPreview", "Only a subset of imported data are being previewed"},
    {"CloseWinWarn", "Closing window will lose all graphs/results"},
};

TKeyInfo info(const TBoolKey& k)
{
    return {k.section, k.ident, TKeyKind::Bool, k.def ? str("1") : str("0")};
}
TKeyInfo info(const TIntKey& k)
{
    return {k.section, k.ident, TKeyKind::Integer, QString::number(k.def)};
}
TKeyInfo info(const TTextKey& k)
{
    return {k.section, k.ident, TKeyKind::Text, str(k.def)};
}

std::vector<TKeyInfo> buildTable()
{
    std::vector<TKeyInfo> t = {
        info(Keys::AutoRest),         info(Keys::ShowLogo),       info(Keys::XPMenus),
        info(Keys::RecentFiles),      info(Keys::LastDesk),       info(Keys::LastDir),
        info(Keys::FirstRun),         info(Keys::UseWizard),      info(Keys::ShowNotepad),
        info(Keys::GridDataEditor),   info(Keys::GridResWin),     info(Keys::BAKFiles),
        info(Keys::GroupVer1),        info(Keys::CreateNew),      info(Keys::FillTypeIdent),
        info(Keys::FillTypeIncr),     info(Keys::FillTypeRand),   info(Keys::FillTypeVMRand),
        info(Keys::FillTypeDate),     info(Keys::FillDate),       info(Keys::FindDialogPos),
        info(Keys::ReplaceDialogPos), info(Keys::UseCent),        info(Keys::FileDlgSize),
        info(Keys::InFileType),       info(Keys::ExFileType),     info(Keys::ExResType),
        info(Keys::ExGraphType),      info(Keys::ColumnName),     info(Keys::TextColumnName),
        info(Keys::ImportMaxPreview), info(Keys::TxtDelim),       info(Keys::OtherDelim),
        info(Keys::QuoteChar),        info(Keys::DecimalPoint),   info(Keys::NewSamps),
        info(Keys::SummaryType),      info(Keys::RecentFilesNum), info(Keys::BugReportEmail),
    };
    t.push_back({Sections::BarConfig, Keys::BarConfigBinary, TKeyKind::Binary, QString()});
    for (const TWarningKey& w : warningKeys)
        t.push_back({Sections::Dialogs, w.ident, TKeyKind::Bool, str("1")});
    return t;
}

}  // namespace

bool TBoolKey::Read() const
{
    return Read(IniFile());
}
bool TBoolKey::Read(const TPylIniFile& ini) const
{
    return ini.ReadBool(str(section), str(ident), def);
}
void TBoolKey::Write(bool value) const
{
    Write(IniFile(), value);
}
void TBoolKey::Write(TPylIniFile& ini, bool value) const
{
    ini.WriteBool(str(section), str(ident), value);
}

int TIntKey::Read() const
{
    return Read(IniFile());
}
int TIntKey::Read(const TPylIniFile& ini) const
{
    return ini.ReadInteger(str(section), str(ident), def);
}
void TIntKey::Write(int value) const
{
    Write(IniFile(), value);
}
void TIntKey::Write(TPylIniFile& ini, int value) const
{
    ini.WriteInteger(str(section), str(ident), value);
}

QString TTextKey::Read() const
{
    return Read(IniFile());
}
QString TTextKey::Read(const TPylIniFile& ini) const
{
    return ini.ReadString(str(section), str(ident), QString::fromUtf8(def));
}
void TTextKey::Write(const QString& value) const
{
    Write(IniFile(), value);
}
void TTextKey::Write(TPylIniFile& ini, const QString& value) const
{
    ini.WriteString(str(section), str(ident), value);
}

std::span<const TWarningKey> WarningKeys()
{
    return warningKeys;
}

bool WarningShown(const QString& ident)
{
    return IniFile().ReadBool(str(Sections::Dialogs), ident, true);
}

void SetWarningShown(const QString& ident, bool shown)
{
    IniFile().WriteBool(str(Sections::Dialogs), ident, shown);
}

std::span<const TKeyInfo> SettingsKeyTable()
{
    static const std::vector<TKeyInfo> table = buildTable();
    return table;
}

QString NumberedFileIdent(int n)
{
    return str(Keys::FileIdentPrefix) + QString::number(n);
}

QString WindowKey(const QString& className, const char* suffix)
{
    return className + str(suffix);
}

QString DefaultLastDir()
{
    return SampleDataFolder();
}

QString LastDir()
{
    const QString dir = Keys::LastDir.Read();
    return dir.isEmpty() ? DefaultLastDir() : dir;
}
