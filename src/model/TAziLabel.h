#pragma once

#include "model/TAziVariable.h"
#include "model/THugeStringArray.h"
#include "model/TTextPool.h"

// "Label" (type 11): free texts. Double quotes are stored as apostrophes; an
// empty text is missing. New cells hold EmptyLabel. Cells set to the same text
// share one copy of it (a label column usually repeats a few texts).
class TAziLabel : public TAziVariable {
public:
    explicit TAziLabel(const QString& name = QString(), int capacity = 20);

    std::unique_ptr<TAziVariable> Create(const QString& name, int capacity) const override;
    QString ClassName() const override { return QStringLiteral("TAziLabel"); }

    THugeStringArray& Values() { return values_; }
    const THugeStringArray& Values() const { return values_; }
    // The stored text (a marker for missing and empty cells); EmptyLabel outside the storage.
    QString GetLabelText(int i) const;

    THugeArray& GetStorage() override { return values_; }
    const THugeArray& GetStorage() const override { return values_; }
    void SetMissing(int i) override;
    void SetEmpty(int i) override;
    bool IsMissing(int i) const override { return IsMissingLabel(GetLabelText(i)); }
    bool IsEmpty(int i) const override { return IsEmptyLabel(GetLabelText(i)); }

    QString GetFileText(int i) const override;
    void SetFileText(int i, const QString& token) override;
    double GetAsFloat(int i) const override;
    void SetAsFloat(int i, double x) override;
    int GetAsInteger(int i) const override;
    void SetAsInteger(int i, int n) override;
    QString GetText(int i) const override;
    void SetText(int i, const QString& text) override;
    QVariant GetAsVariant(int i) const override { return QVariant(GetText(i)); }
    void SetAsVariant(int i, const QVariant& v) override { SetText(i, v.toString()); }
    QString GetCellValue(int i) const override { return GetText(i); }
    QString GetEditText(int i) const override { return GetText(i); }

protected:
    void FillCells(int from, int to, bool missing) override;
    bool CopySameKind(const TAziVariable& source) override;
    void ConvertCell(const TAziVariable& source, int i, TConversionLog& log) override;

    THugeStringArray values_;
    TTextPool pool_;
};
