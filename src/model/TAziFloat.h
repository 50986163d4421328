#pragma once

#include "model/TAziVariable.h"
#include "model/THugeDoubleArray.h"

// "Linear" variable (type 10), and the base of every numeric kind: the cells
// are doubles. New cells hold EmptyValue.
class TAziFloat : public TAziVariable {
public:
    explicit TAziFloat(const QString& name = QString(), int capacity = 20);

    std::unique_ptr<TAziVariable> Create(const QString& name, int capacity) const override;
    QString ClassName() const override { return QStringLiteral("TAziFloat"); }

    // Writing through Values() tells the variable its cells may change.
    THugeDoubleArray& Values()
    {
        ValuesChanged();
        return values_;
    }
    const THugeDoubleArray& Values() const { return values_; }

    // The stored raw value; EmptyValue for an index outside the storage.
    virtual double GetDat(int i) const;
    // Stores x with growth and gap filling; circular kinds range-check x first
    // (EConvertError "An invalid angle (%g) was encountered in procedure SetDat").
    virtual void SetDat(int i, double x);
    // Largest and smallest value present (-3.4E38 and 3.4E38 when none).
    double MaxValue() const;
    double MinValue() const;

    THugeArray& GetStorage() override
    {
        ValuesChanged();
        return values_;
    }
    const THugeArray& GetStorage() const override { return values_; }
    void SetMissing(int i) override { SetDat(i, MissingValue); }
    void SetEmpty(int i) override;
    bool IsMissing(int i) const override { return IsMissingDouble(GetDat(i)); }
    bool IsEmpty(int i) const override { return IsEmptyDouble(GetDat(i)); }

    QString GetFileText(int i) const override;
    void SetFileText(int i, const QString& token) override;
    double GetAsFloat(int i) const override { return GetDat(i); }
    void SetAsFloat(int i, double x) override { SetDat(i, x); }
    int GetAsInteger(int i) const override;
    void SetAsInteger(int i, int n) override;
    QString GetText(int i) const override;
    void SetText(int i, const QString& text) override;
    QVariant GetAsVariant(int i) const override { return QVariant(GetDat(i)); }
    void SetAsVariant(int i, const QVariant& v) override { SetDat(i, v.toDouble()); }
    QString GetCellValue(int i) const override;
    QString GetEditText(int i) const override;

protected:
    TAziFloat(const QString& name, int capacity, TAziVarType type);

    // Called whenever the cells may change (week and day of year drop the
    // number of weeks or days they keep for their angles).
    virtual void ValuesChanged() {}

    // Raises EConvertError when x may not be stored; nothing for Linear and Date.
    virtual void CheckValue(double x) const;
    // True when cell i holds a value (neither missing nor empty).
    bool HasValue(int i) const;
    // Stores x after the range check (the float-token parser ends here).
    void SetFloatToken(int i, const QString& token);
    // The float text forms shared by Linear, Angles and Axial.
    QString FloatText(int i) const;
    QString FloatFileText(int i) const;

    void FillCells(int from, int to, bool missing) override;
    bool CopySameKind(const TAziVariable& source) override;
    void ConvertCell(const TAziVariable& source, int i, TConversionLog& log) override;

    THugeDoubleArray values_;
};
