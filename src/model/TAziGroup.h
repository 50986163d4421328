#pragma once

#include <QHash>
#include <QStringList>

#include "model/TAziVariable.h"
#include "model/THugeIntArray.h"

// "Subgroup" (type 12): each case holds a code, the 0-based index of its
// label in Labels, or MissingInt. New cells hold EmptyInt.
class TAziGroup : public TAziVariable {
public:
    explicit TAziGroup(const QString& name = QString(), int capacity = 20);

    std::unique_ptr<TAziVariable> Create(const QString& name, int capacity) const override;
    QString ClassName() const override { return QStringLiteral("TAziGroup"); }

    THugeIntArray& Values() { return values_; }
    const THugeIntArray& Values() const { return values_; }
    QStringList& Labels() { return labels_; }
    const QStringList& Labels() const { return labels_; }

    int LabelCount() const { return static_cast<int>(labels_.size()); }
    // The label of a 0-based index; the empty text outside the list.
    QString GetLabel(int index) const;
    // Index of the last label equal to text (letter case counts); -1 if none.
    int FindLabel(const QString& text) const;
    // The stored code; EmptyInt outside the storage.
    int GetCode(int i) const;
    // Stores a code with growth and gap filling.
    void SetCode(int i, int code);
    // Deletes every label no case uses and renumbers the codes above it.
    void RemoveUnusedLabels();

    THugeArray& GetStorage() override { return values_; }
    const THugeArray& GetStorage() const override { return values_; }
    void SetMissing(int i) override { SetCode(i, MissingInt); }
    void SetEmpty(int i) override;
    bool IsMissing(int i) const override { return GetCode(i) == MissingInt; }
    bool IsEmpty(int i) const override { return GetCode(i) == EmptyInt; }

    QString GetFileText(int i) const override;
    // "." stores missing; else a whole number, missing when not a label's index.
    void SetFileText(int i, const QString& token) override;
    double GetAsFloat(int i) const override;
    void SetAsFloat(int i, double x) override;
    int GetAsInteger(int i) const override { return GetCode(i); }
    void SetAsInteger(int i, int n) override { SetCode(i, n); }
    QString GetText(int i) const override;
    // Finds the label (first match, letter case ignored) or appends it; empty text is missing.
    void SetText(int i, const QString& text) override;
    QVariant GetAsVariant(int i) const override { return QVariant(GetText(i)); }
    void SetAsVariant(int i, const QVariant& v) override { SetText(i, v.toString()); }
    // Code + 1 (the position in the drop-down list); empty for a missing cell.
    QString GetCellValue(int i) const override;
    QString GetEditText(int i) const override { return GetText(i); }

protected:
    TAziGroup(const QString& name, int capacity, TAziVarType type);

    void FillCells(int from, int to, bool missing) override;
    bool CopySameKind(const TAziVariable& source) override;
    void BeginConversion(const TAziVariable& source) override;
    void ConvertCell(const TAziVariable& source, int i, TConversionLog& log) override;
    void EndConversion(const TAziVariable& source) override;
    void SaveExtra(QDataStream& stream) const override;
    void LoadExtra(QDataStream& stream) override;

    THugeIntArray values_;
    QStringList labels_;

private:
    // The code of a label text during a conversion (found through the
    // case-folded index, or appended); keeps conversions of many cases linear.
    int ConversionCode(const QString& text);
    QHash<QString, int> conversionIndex_;
};
