#pragma once

#include <QDataStream>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "model/TAziClipVarTypes.h"
#include "model/TAziTempGroup.h"
#include "model/TAziVariable.h"

class TAziDataObserver;
class TAziClipboard;
struct TFillDataParams;

// The open data file in memory: a title, a file name, an ordered list of
// typed variables that all have the same number of cases, an optional
// subgrouping variable, the modification counter, the read-only state and the
// lock on the file. Named "Data" in the procedure-name traces. Variables and
// cases count from 1; 0 means none.
//
// Dialogs go through DataServices() (grouped data, save dialog), questions and
// messages through the shell's message services, the reader and writer
// through AziFileIO(), notices to the windows through the observers.
class TAzi2Dat {
public:
    TAzi2Dat();
    // A data set with one variable of type code `type` (named after its type)
    // sized to `capacity` cells, and a title.
    TAzi2Dat(int type, int capacity, const QString& title);
    ~TAzi2Dat();
    TAzi2Dat(const TAzi2Dat&) = delete;
    TAzi2Dat& operator=(const TAzi2Dat&) = delete;

    // ---- Fields -----------------------------------------------------------------
    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }
    int LastCaseCount() const { return lastCaseCount_; }
    int ModifiedCount() const { return modifiedCount_; }
    // File descriptor of the locked data file; 0 when none.
    int LockHandle() const { return lockHandle_; }
    const QString& Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool Prepared() const { return prepared_; }
    // The derived subgrouping variable; nullptr when none. Owned by the data set.
    TAziTempGroup* SubgroupingVar() const { return subgroupingVar_.get(); }
    const QStringList& SummaryLines() const { return summaryLines_; }
    TAziClipVarTypes& ClipTypes() { return clipTypes_; }
    const TAziClipVarTypes& ClipTypes() const { return clipTypes_; }
    // The variables last chosen in the two-variable graph dialogs; cleared
    // when the variable is deleted, moved along when it is replaced.
    TAziVariable* PairVariable1() const { return pairVariable1_; }
    TAziVariable* PairVariable2() const { return pairVariable2_; }
    void SetPairVariable1(TAziVariable* v) { pairVariable1_ = v; }
    void SetPairVariable2(TAziVariable* v) { pairVariable2_ = v; }

    // ---- Observers --------------------------------------------------------------
    // The caller keeps ownership and removes the observer before destroying it.
    void AddObserver(TAziDataObserver* observer);
    void RemoveObserver(TAziDataObserver* observer);
    // Data-file-changed notice to the main window (param 1 after a save, 0 after
    // a subgrouping change).
    void NotifyDataFileChanged(int param);
    // Data-changed notice to every document window.
    void NotifyDataChanged();

    // ---- Variables and cases ------------------------------------------------------
    int GetVarCount() const { return static_cast<int>(variables_.size()); }
    // nullptr outside 1..GetVarCount.
    TAziVariable* GetVariable(int i) const;
    // Index of a variable of this data set (0 when absent).
    int IndexOf(const TAziVariable* variable) const;
    QString GetVarName(int i) const;
    void SetVarName(int i, const QString& text);
    // 0 without variables, else the Count of variable 1 (kept in LastCaseCount);
    // raises EAziDataNotSynced when any variable's Count differs.
    int GetCaseCount() const;
    // Creates a variable of type code 1..12 (capacity 20; empty name: the type
    // name) at position `at`, or at the end when `at` is -1 (any value below 1)
    // or beyond the last variable. nullptr for an unknown code or a failed
    // creation.
    TAziVariable* AddVariable(int type, const QString& name = QString(), int at = -1);
    // Takes a variable made elsewhere (readers, undo items) into the list at
    // `at` as AddVariable does; returns it (nullptr for nullptr).
    TAziVariable* InsertVariable(std::unique_ptr<TAziVariable> variable, int at = -1);
    // n new variables at `at`, each with every case missing; raises
    // std::bad_alloc when one cannot be created.
    void AddVariables(int type, int at, int n);
    void DeleteVariables(int at, int n);
    // Adds Angles variables or deletes variables at the end until there are
    // `vars`, then inserts or deletes cases at the end until there are `cases`.
    void SetSize(int cases, int vars);
    // Inserts n missing cases before case `at` (1..cases+1; 0 counts as 1).
    // Raises ERangeError outside 0..cases+1. Works on copies: on failure the
    // data are unchanged.
    void InsertRows(int at, int n);
    // Deletes n cases from case `at` (cases past the end are ignored; 0 deletes
    // nothing). Raises ERangeError outside 0..cases+1.
    void DeleteRows(int at, int n);
    void ClearVariables();
    // Replaces variable `index` by a converted copy of type `type` (the
    // variable-level rules and questions of ::ChangeVarType). width -1 leaves
    // the grouping alone.
    void ChangeVarType(int index, int type, double width, bool grouped, bool warn);
    // Copies Title, ReadOnly and ModifiedCount, holds no lock, and assigns
    // each source variable to the variable at the same index (created with the
    // source's type and name when missing). Traced "Data.Assign".
    void Assign(const TAzi2Dat& source);
    // For undo items: clears `dest` and creates in it a variable of the same
    // type and name for each of firstVar..lastVar; firstRow <= 0 copies whole
    // variables, else cells firstRow..lastRow go to rows 1.. of `dest`.
    void CopyBlockTo(TAzi2Dat& dest, int firstVar, int lastVar, int firstRow, int lastRow) const;
    // For undo items: row > 0 copies every cell of `source` into variables
    // at.. from case `row` (at < 0: first InsertRows(row, source cases) and
    // paste from variable 1); row <= 0 inserts the source's variables as new
    // variables at positions at.. (at < 1: at the end).
    void PasteBlockFrom(const TAzi2Dat& source, int at, int row);
    // Storage sized to the cases for every variable.
    void TrimCapacity();

    // ---- File and state -----------------------------------------------------------
    // ReadAziFileHeader then ReadAziFile; on failure ClearVariables and pass it on.
    void LoadFromFile(const QString& name);
    // WriteAziFile of AziFileIO() on this data set.
    bool WriteAziFile(const QString& name, int mode);
    // Opens FileName for reading and writing and takes an advisory write lock
    // (an open-file-description fcntl lock, so it also holds against other data
    // sets of this process). False when the file cannot be opened or another
    // holder has a lock. An earlier lock of this data set is released first.
    bool LockFile();
    void UnlockFile();
    // True when some open file description (this process or another) holds a
    // lock on the file.
    static bool IsFileLocked(const QString& fileName);

    bool IsModified() const { return modifiedCount_ != 0; }
    // up: +1 and not prepared; down: -1.
    void ChangeModified(bool up);
    void ClearModified() { modifiedCount_ = 0; }
    // 0: SaveToOwnFile when modified; 1: save to FileName, asking before
    // replacing an existing file (No: SaveAs); 2: SaveAs.
    bool Save(int mode);
    // When modified asks to save (Yes/No/Cancel); Cancel raises SilentAbort.
    bool AskSave();
    bool SaveToOwnFile();
    // The save dialog; Cancel raises SilentAbort.
    bool SaveAs();
    // Grouped-data confirmation, unused labels, blank cases, subgroups and the
    // data-changed notice; does nothing when Prepared.
    void Prepare();

    // ---- Binary snapshot ------------------------------------------------------------
    // Title (int32 byte length + UTF-8 bytes), int32 number of variables, then
    // per variable its type code (1 byte) and its own snapshot. Little-endian.
    void SaveToStream(QDataStream& stream) const;
    // Replaces every variable by those read (the data are unchanged when the
    // read fails). A type code outside 1..12 raises EAziUnknownVariableType.
    // A subgrouping whose source index still exists is rebuilt, else dropped.
    void LoadFromStream(QDataStream& stream);
    void SaveToStream(QIODevice& device) const;
    void LoadFromStream(QIODevice& device);

    // ---- Subgrouping --------------------------------------------------------------
    // dateGrouping (Date variables only): 0 none, 1 day of week, 2 month,
    // 3 week of year, 4 day of year. More than 20 subgroups asks whether to go on.
    void SetSubgroupingVar(TAziVariable* variable, int dateGrouping = 0);
    void ClearSubgrouping();
    void RebuildSubgroups();
    // The variable the subgrouping was derived from, or nullptr.
    TAziVariable* SubgroupingSource() const;

    // ---- Copy and paste -------------------------------------------------------------
    // Clears the clipboard, puts the types of firstVar..lastVar (ClipTypes and
    // the "CF_AZIDATATYPES" block) and the rows firstRow..lastRow as
    // tab-separated text with CR LF line ends (row 0: the names). Returns the text.
    QString CopyText(TAziClipboard& clipboard, int firstVar, int lastVar, int firstRow,
                     int lastRow);
    // Pastes lines of tab-separated fields into firstVar..lastVar from row
    // firstRow (a first line at row 0 gives the names). When the clipboard
    // holds "CF_AZIDATATYPES", all-missing target variables take the copied
    // types; without it, all-missing Angles targets get the type guessed from
    // the pasted text. Every line is a row (empty lines are skipped but count).
    void PasteText(const QStringList& lines, int firstVar, int lastVar, int firstRow,
                   const TAziClipboard* clipboard = nullptr);
    // Clipboard text split at its line ends (CR LF, LF or CR); the empty piece
    // after a final line end is not a line.
    static QStringList SplitLines(const QString& text);

    // ---- Queries of the command-enabling rules ----------------------------------------
    bool CanCorrelate() const;
    bool HasSeveralVariables() const { return GetVarCount() > 1; }
    bool CanCompareSamples() const;
    bool CanCorrelateCircLin() const;
    bool HasDateVariable() const;
    bool HasSubgroupVariable() const;
    bool AllSameType() const;
    bool IsSubgroupLayout() const;
    int MaxNameLength() const;
    // Rebuilds and returns SummaryLines.
    const QStringList& GetSummary();

    // ---- Data manipulations -------------------------------------------------------------
    // Stable sort of all cases by `key` and, among equal keys, by `secondKey`
    // (0 or less: none); rearranges firstVar..lastVar (-1: first / last).
    void Sort(int key, int secondKey, int firstVar, int lastVar, bool keyAscending,
              bool secondAscending);
    // Samples in columns -> one "Data" column and a "Group" subgroup variable.
    void ConsolidateSamples();
    // The first Subgroup variable's samples -> one column per label and variable.
    void SeparateSubgroups();
    // Writes generated values into cases of one variable (see TAziFill); the
    // random kinds draw from a generator seeded from the clock.
    void Fill(const TFillDataParams& params);

private:
    using TVarPtr = std::unique_ptr<TAziVariable>;
    enum class TRowOp { Insert, Delete };

    void CheckRowIndex(int at, int cases) const;
    void ReplaceRows(TRowOp op, int at, int n);
    // Puts the copies in place of the variables (and the subgrouping variable);
    // a failure here raises EAziDataCorrupt.
    void SwapInCopies(std::vector<TVarPtr>& copies, std::unique_ptr<TAziTempGroup>& groupCopy);
    // Replaces the variables by copies with only the cases whose keep flag is set.
    void KeepCases(const std::vector<char>& keep, int kept);
    void ConfirmGrouping();
    void RemoveBlankCases();
    void EqualizeCounts();
    void ForgetVariable(const TAziVariable* v);
    void ReplaceVariable(int index, TVarPtr replacement);
    void InstallLookup();
    int MaxCount() const;

    QString fileName_;
    mutable int lastCaseCount_ = 0;
    int modifiedCount_ = 0;
    int lockHandle_ = 0;
    QString title_;
    std::vector<TVarPtr> variables_;  // variables 1..n at [0..n-1]
    bool readOnly_ = false;
    bool prepared_ = false;
    std::unique_ptr<TAziTempGroup> subgroupingVar_;
    QStringList summaryLines_;
    TAziClipVarTypes clipTypes_;
    TAziVariable* pairVariable1_ = nullptr;
    TAziVariable* pairVariable2_ = nullptr;
    std::vector<TAziDataObserver*> observers_;
};
