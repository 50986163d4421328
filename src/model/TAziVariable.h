#pragma once

#include <QDataStream>
#include <QIODevice>
#include <QString>
#include <QVariant>
#include <memory>

#include "model/AziConstants.h"

class THugeArray;
class THugeLongIntArray;
struct TConversionLog;

// One typed column of the data set: one value per case, addressed by a
// 1-based case index. Cells 1..Count hold values or missing markers; cells
// beyond Count (up to the capacity, the storage array's count) hold the
// empty marker. Writing beyond the capacity grows the storage; writing
// beyond Count turns the empty cells in between into missing cells.
class TAziVariable {
public:
    virtual ~TAziVariable() = default;
    TAziVariable(const TAziVariable&) = delete;
    TAziVariable& operator=(const TAziVariable&) = delete;

    // Virtual constructor: a new, empty variable of the same class.
    virtual std::unique_ptr<TAziVariable> Create(const QString& name, int capacity) const = 0;
    // Class name used for creation by name ("TAziAngles", ...).
    virtual QString ClassName() const = 0;

    // ---- Fields ---------------------------------------------------------------
    const QString& Name() const { return name_; }
    // Every double quote becomes an apostrophe.
    void SetName(const QString& name);
    int Count() const { return count_; }
    TAziVarType VarType() const { return varType_; }
    QString GetTypeName() const;
    int Decimals() const { return decimals_; }
    void SetDecimals(int decimals) { decimals_ = decimals; }
    bool Selected() const { return selected_; }
    void SetSelected(bool selected) { selected_ = selected; }
    // Number of cells allocated (the storage array's count).
    int Capacity() const;
    bool IsCircular() const { return IsCircularType(varType_); }

    // ---- Conversion -----------------------------------------------------------
    // Converts every case of `source` into this variable's type (see the
    // conversion rules of each class); a variable of the same class is copied.
    // Values that cannot be converted become missing and the type's message
    // is shown once under the do-not-show-again key "TypeConvMissing".
    virtual void Assign(const TAziVariable& source);

    // ---- Cells ----------------------------------------------------------------
    virtual int GetCount() const { return count_; }
    virtual THugeArray& GetStorage() = 0;
    virtual const THugeArray& GetStorage() const = 0;
    virtual void SetMissing(int i) = 0;
    // Stores the empty marker in cell i (growing the storage); Count unchanged.
    virtual void SetEmpty(int i) = 0;
    virtual bool IsMissing(int i) const = 0;
    virtual bool IsEmpty(int i) const = 0;
    // Raises EErrorReadingAziFile "Unexpected end of file encountered" for an empty token.
    virtual void CheckToken(const QString& text) const;
    // Always raise EAziInvalidVarAccess ("... as a boolean variable").
    virtual bool GetAsBoolean(int i) const;
    virtual void SetAsBoolean(int i, bool value);
    // Day fraction (circular) or date serial (date); raise EAziInvalidVarAccess elsewhere.
    virtual double GetAsDateTime(int i) const;
    virtual void SetAsDateTime(int i, double t);
    // Data-file token; "." for a missing cell.
    virtual QString GetFileText(int i) const = 0;
    // Parses a data-file token; raises EConvertError / EErrorReadingAziFile.
    virtual void SetFileText(int i, const QString& token) = 0;
    virtual double GetAsFloat(int i) const = 0;
    virtual void SetAsFloat(int i, double x) = 0;
    // Missing cells give MissingInt, empty cells EmptyInt.
    virtual int GetAsInteger(int i) const = 0;
    virtual void SetAsInteger(int i, int n) = 0;
    // Display and exchange text; empty for a missing cell.
    virtual QString GetText(int i) const = 0;
    // Parses user text; unreadable text stores missing.
    virtual void SetText(int i, const QString& text) = 0;
    virtual QVariant GetAsVariant(int i) const = 0;
    virtual void SetAsVariant(int i, const QVariant& v) = 0;
    // The value in the grid control's cell format.
    virtual QString GetCellValue(int i) const = 0;
    // True when every cell 1..Count is missing or empty.
    virtual bool IsAllMissing() const;
    // Text used by find and replace in the data editor.
    virtual QString GetEditText(int i) const;

    // ---- Snapshot -------------------------------------------------------------
    // Name (int32 byte length + UTF-8 bytes), Count (int32), VarType (byte),
    // Decimals (int32), the storage array's stream, then the class's own
    // fields (circular: GroupWidth as double; subgroup: the labels as int32
    // count + strings). Little-endian.
    virtual void SaveToStream(QDataStream& stream) const;
    // Reads the same layout into a variable already created with the right class.
    virtual void LoadFromStream(QDataStream& stream);
    void SaveToStream(QIODevice& device) const;
    void LoadFromStream(QIODevice& device);

    // ---- Size and layout ------------------------------------------------------
    // Resizes the storage to `capacity`; when count != -1, Count becomes count.
    // Cells added by growing get the empty marker when count == -1, else the
    // missing marker.
    virtual void SetCapacity(int capacity, int count = -1);
    // Makes room in the storage for the growth that a write to cell i brings, so that filling
    // cells 1..i one by one, with or without a SetCapacity(i) first, moves no cell; the
    // capacity stays.
    void ReserveForCell(int i);
    // Store at Count + 1 and return the new index.
    virtual int AppendFloat(double x);
    virtual int AppendInteger(int n);
    virtual int AppendText(const QString& text);
    // Inserts n missing cells before `at` (1..Count+1); Count += n.
    virtual void InsertValues(int at, int n);
    // Removes n cells from `at`; Count shrinks by the cells removed below it.
    virtual void DeleteValues(int at, int n);
    virtual void ClearValue(int i) { SetMissing(i); }
    // Removes every missing or empty cell among 1..Count.
    virtual void Pack();
    virtual void ClearAll();

    // ---- Queries and sorting --------------------------------------------------
    // Copies a missing or empty cell i of `source` and returns true; else false.
    bool CopySpecial(const TAziVariable& source, int i);
    bool HasMissing() const;
    // Largest i <= Count that is neither missing nor empty; 0 if none.
    int LastValueIndex() const;
    // Ascending sort of cells 1..Count.
    void SortValues();
    // Stable sort of cells from..to; `perm` (when given) is rearranged in step
    // (with initPerm it first becomes the 0-based identity of the capacity).
    // Labels compare as text, letter case ignored unless caseSensitive.
    void SortValues(int from, int to, THugeLongIntArray* perm, bool ascending, bool initPerm,
                    bool caseSensitive = false);
    // Cell i (from..to) takes the old cell perm[i] + 1.
    void ApplyPermutation(const THugeLongIntArray& perm, int from, int to);
    // Longest GetText over cases 1..Count.
    int MaxTextLength() const;

protected:
    TAziVariable(const QString& name, TAziVarType type);

    // Sets cells from..to (within the capacity) to the missing or empty marker.
    virtual void FillCells(int from, int to, bool missing) = 0;
    // Called before writing cell i: grows the storage when i >= capacity and
    // turns empty cells between Count+1 and i-1 into missing; Count becomes i
    // when i lies beyond it. Raises EAziError for i < 1.
    void PrepareWrite(int i);
    // Grows the storage (when needed) so that cell i exists; Count unchanged.
    void EnsureCell(int i);
    // Capacity after one growth step from c.
    static int NextCapacity(int c);
    // Called by the constructors of the concrete classes once storage exists.
    void InitCells(int capacity);

    // Assign hooks. CopySameKind copies a variable whose storage and fields
    // match exactly (returns false when it cannot); BeginConversion runs once
    // before the cells, ConvertCell converts one non-missing, non-empty cell,
    // EndConversion runs after Count is set.
    virtual bool CopySameKind(const TAziVariable& source);
    virtual void BeginConversion(const TAziVariable& source);
    virtual void ConvertCell(const TAziVariable& source, int i, TConversionLog& log) = 0;
    virtual void EndConversion(const TAziVariable& source);
    // Copies the base fields of a same-class copy.
    void CopyBaseFields(const TAziVariable& source);

    virtual void SaveExtra(QDataStream& stream) const;
    virtual void LoadExtra(QDataStream& stream);

    void SetCountField(int count) { count_ = count; }

    QString name_;
    int count_ = 0;
    TAziVarType varType_;
    int decimals_ = 3;
    bool selected_ = true;
};

// Collects which values a conversion could not carry over.
struct TConversionLog {
    // Message letter: 'N', 'R', 'T', 'W', 'K', 'Y', 'C' or 'D'; 0 for none yet.
    char letter = 0;
    bool lost = false;
    void Lose(char messageLetter)
    {
        lost = true;
        if (!letter)
            letter = messageLetter;
    }
};

// The conversion message of a letter with the source variable's name filled in.
QString ConversionMessage(char letter, const QString& sourceName);
// The decimals of the data editor: "TDataEditor_Deci" of section "WindowsInfo" (default 3).
int DataEditorDecimals();
// Whether the data editor shows seconds: "TDataEditorShowSeconds" of section "WindowsInfo".
bool DataEditorShowsSeconds();
