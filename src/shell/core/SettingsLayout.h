#pragma once

#include <QString>
#include <span>

class TPylIniFile;

// The complete layout of the settings store: every section and ident the
// program uses, with its kind and default. Every part of the program reads
// its options through these keys so that a default exists in one place only.
//
// Keys bound to a window class ("WindowsInfo", class name + suffix) and the
// option keys of the analysis and graph dialogs, whose defaults are the
// dialogs' own designed values, are named here by section and suffix only.

namespace Sections {
inline constexpr const char* Azimara = "Azimara";
inline constexpr const char* Dialogs = "Dialogs";
inline constexpr const char* WindowsInfo = "WindowsInfo";
inline constexpr const char* ImportExport = "ImportExport";
inline constexpr const char* NewFile = "NewFile";
inline constexpr const char* DateSummarize = "DateSummarize";
inline constexpr const char* BarConfig = "BarConfig";
inline constexpr const char* RecentFiles = "RecentFiles";
inline constexpr const char* RecentDir = "RecentDir";
inline constexpr const char* Stats = "Stats";
inline constexpr const char* PairwiseTests = "PairwiseTests";
inline constexpr const char* HistGraph = "HistGraph";
inline constexpr const char* DistGraph = "DistGraph";
inline constexpr const char* ScatterGraph = "ScatterGraph";
inline constexpr const char* VectGraph = "VectGraph";
inline constexpr const char* Graphs = "Graphs";
}  // namespace Sections

// A boolean key. Read and Write use the program's store unless given another.
struct TBoolKey {
    const char* section;
    const char* ident;
    bool def;
    bool Read() const;
    bool Read(const TPylIniFile& ini) const;
    void Write(bool value) const;
    void Write(TPylIniFile& ini, bool value) const;
};

// An integer key; reading text that is not an integer raises EIniConvertError.
struct TIntKey {
    const char* section;
    const char* ident;
    int def;
    int Read() const;
    int Read(const TPylIniFile& ini) const;
    void Write(int value) const;
    void Write(TPylIniFile& ini, int value) const;
};

// A text key.
struct TTextKey {
    const char* section;
    const char* ident;
    const char* def;
    QString Read() const;
    QString Read(const TPylIniFile& ini) const;
    void Write(const QString& value) const;
    void Write(TPylIniFile& ini, const QString& value) const;
};

namespace Keys {
// ---- Section "Azimara": the program's own options ----------------------------------
// Save the desktop on exit and reopen the last one at start-up.
inline constexpr TBoolKey AutoRest{Sections::Azimara, "AutoRest", false};
// Logo on the main window's background.
inline constexpr TBoolKey ShowLogo{Sections::Azimara, "ShowLogo", true};
// Menu style of the main window (menus with images).
inline constexpr TBoolKey XPMenus{Sections::Azimara, "XP Menus", false};
// Maximum number of recent-file entries, 0 to 20. The main window starts with
// 7 when the ident is absent; the preferences dialog shows
// RecentFilesPreferencesDefault then.
inline constexpr TIntKey RecentFiles{Sections::Azimara, "RecentFiles", 7};
inline constexpr int RecentFilesPreferencesDefault = 5;
inline constexpr int RecentFilesMin = 0;
inline constexpr int RecentFilesMax = 20;
// Last desktop file.
inline constexpr TTextKey LastDesk{Sections::Azimara, "LastDesk", ""};
// Folder last used in a file dialog; the default is DefaultLastDir().
inline constexpr TTextKey LastDir{Sections::Azimara, "LastDir", ""};
// The first start shows a help topic, then writes false.
inline constexpr TBoolKey FirstRun{Sections::Azimara, "FirstRun", true};
// New runs the wizard rather than the simple dialog.
inline constexpr TBoolKey UseWizard{Sections::Azimara, "UseWizard", true};
// Open the notepad together with a data file.
inline constexpr TBoolKey ShowNotepad{Sections::Azimara, "ShowNotepad", false};
// Grid lines in the data editor and in the results window.
inline constexpr TBoolKey GridDataEditor{Sections::Azimara, "GridDataEditor", true};
inline constexpr TBoolKey GridResWin{Sections::Azimara, "GridResWin", false};
// Keep the previous data file as a ".~az" backup when saving.
inline constexpr TBoolKey BAKFiles{Sections::Azimara, "BAKFiles", true};
// Consolidate the samples of version-1 data files into subgrouped data.
inline constexpr TBoolKey GroupVer1{Sections::Azimara, "GroupVer1", false};
// Changing a variable's type creates a new variable.
inline constexpr TBoolKey CreateNew{Sections::Azimara, "CreateNew", false};
// Last fill type and date-fill kind of the fill dialog.
inline constexpr TBoolKey FillTypeIdent{Sections::Azimara, "FillTypeIdent", true};
inline constexpr TBoolKey FillTypeIncr{Sections::Azimara, "FillTypeIncr", false};
inline constexpr TBoolKey FillTypeRand{Sections::Azimara, "FillTypeRand", false};
inline constexpr TBoolKey FillTypeVMRand{Sections::Azimara, "FillTypeVMRand", false};
inline constexpr TBoolKey FillTypeDate{Sections::Azimara, "FillTypeDate", false};
inline constexpr TIntKey FillDate{Sections::Azimara, "FillDate", 0};

// ---- Section "WindowsInfo" ----------------------------------------------------------
// Window keys are the class name followed by one of these suffixes; the
// placement key is the class name alone (11 integers joined by ",").
inline constexpr const char* DecimalsSuffix = "_Deci";  // integer, default WindowDecimals
inline constexpr int WindowDecimals = 3;
inline constexpr const char* PrinterSuffix = "_Printer";         // "index,name", default none
inline constexpr const char* PageMarginSuffix = "PageMarg";      // default WindowPageMargins
inline constexpr const char* WindowPageMargins = "1,1,1,1";      // inches: left, right, top, bottom
inline constexpr const char* PrintBorderSuffix = "PrintBorder";  // bool, default false
inline constexpr const char* FontSuffix = "_Font";               // default none
inline constexpr const char* ShowSecondsSuffix = "ShowSeconds";  // bool, default false
inline constexpr TTextKey FindDialogPos{Sections::WindowsInfo, "FindDialogPos", ""};
inline constexpr TTextKey ReplaceDialogPos{Sections::WindowsInfo, "ReplaceDialogPos", ""};
// The page setup dialog shows margins in centimetres.
inline constexpr TBoolKey UseCent{Sections::WindowsInfo, "UseCent", false};
// Size of the file dialogs, "%d,%d" (width, height); absent keeps the designed size.
inline constexpr TTextKey FileDlgSize{Sections::WindowsInfo, "FileDlgSize", ""};

// ---- Section "ImportExport" ----------------------------------------------------------
inline constexpr TIntKey InFileType{Sections::ImportExport, "InFileType", 1};
inline constexpr TIntKey ExFileType{Sections::ImportExport, "ExFileType", 1};
inline constexpr TIntKey ExResType{Sections::ImportExport, "ExResType", 1};
inline constexpr TIntKey ExGraphType{Sections::ImportExport, "ExGraphType", 1};
inline constexpr TIntKey ColumnName{Sections::ImportExport, "ColumnName", 0};
inline constexpr TIntKey TextColumnName{Sections::ImportExport, "TextColumnName", 0};
inline constexpr TIntKey ImportMaxPreview{Sections::ImportExport, "MaxPreview", 500};
inline constexpr TIntKey TxtDelim{Sections::ImportExport, "TxtDelim", 0};
inline constexpr TTextKey OtherDelim{Sections::ImportExport, "OtherDelim", "-"};
inline constexpr TTextKey QuoteChar{Sections::ImportExport, "QuoteChar", "\""};
// The default is the regional decimal separator (empty here: ask the locale).
inline constexpr TTextKey DecimalPoint{Sections::ImportExport, "DecimalPoint", ""};

// ---- Other sections -------------------------------------------------------------------
inline constexpr TIntKey NewSamps{Sections::NewFile, "NewSamps", 20};
inline constexpr TIntKey SummaryType{Sections::DateSummarize, "SummaryType", 0};
// The command bars' layout (binary block).
inline constexpr const char* BarConfigBinary = "Binary";
// Section "RecentFiles": "Num" and "File1", "File2", ...
inline constexpr TIntKey RecentFilesNum{Sections::RecentFiles, "Num", 0};
// Prefix of the numbered idents of "RecentFiles" and "RecentDir".
inline constexpr const char* FileIdentPrefix = "File";
// No section: the error report window's address.
inline constexpr TTextKey BugReportEmail{"", "BugReportEmail", ""};
}  // namespace Keys

// The optional warnings of section "Dialogs" (true, the default, means the
// warning is shown), with their captions in the preferences dialog, in order.
struct TWarningKey {
    const char* ident;
    const char* caption;
};
std::span<const TWarningKey> WarningKeys();
// Whether the warning of a "Dialogs" ident is shown.
bool WarningShown(const QString& ident);
void SetWarningShown(const QString& ident, bool shown);

// One row of the key table: every ident with a fixed section, its kind and
// its default as text (what the store would hold).
enum class TKeyKind { Bool, Integer, Text, Binary };
struct TKeyInfo {
    const char* section;
    const char* ident;
    TKeyKind kind;
    QString defaultText;
};
std::span<const TKeyInfo> SettingsKeyTable();

// "File" + n, the idents of "RecentFiles" and "RecentDir" (n from 1).
QString NumberedFileIdent(int n);
// A window class's key in "WindowsInfo": class name + suffix.
QString WindowKey(const QString& className, const char* suffix = "");

// The folder a file dialog opens in before "LastDir" was written: the sample
// data folder (SampleDataFolder: beside the program, or where it is installed).
QString DefaultLastDir();
// "LastDir", or DefaultLastDir() when it is absent or empty.
QString LastDir();
