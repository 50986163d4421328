#include "model/TAziLabel.h"

#include "model/AziText.h"
#include "model/VariableHelpers.h"

TAziLabel::TAziLabel(const QString& name, int capacity) : TAziVariable(name, vtLabel)
{
    InitCells(capacity);
}

std::unique_ptr<TAziVariable> TAziLabel::Create(const QString& name, int capacity) const
{
    return std::make_unique<TAziLabel>(name, capacity);
}

QString TAziLabel::GetLabelText(int i) const
{
    if (i < 1 || i > values_.Count())
        return EmptyLabel;
    return values_.Get(i);
}

void TAziLabel::SetMissing(int i)
{
    PrepareWrite(i);
    values_.Set(i, MissingLabel);
}

void TAziLabel::SetEmpty(int i)
{
    EnsureCell(i);
    values_.Set(i, EmptyLabel);
}

void TAziLabel::FillCells(int from, int to, bool missing)
{
    if (from < 1)
        from = 1;
    if (to > values_.Count())
        to = values_.Count();
    const QString& marker = missing ? MissingLabel : EmptyLabel;
    for (int i = from; i <= to; ++i)
        values_.Set(i, marker);
}

QString TAziLabel::GetText(int i) const
{
    const QString t = GetLabelText(i);
    return (IsMissingLabel(t) || IsEmptyLabel(t)) ? QString() : t;
}

void TAziLabel::SetText(int i, const QString& text)
{
    if (text.isEmpty()) {
        SetMissing(i);
        return;
    }
    PrepareWrite(i);
    if (text.contains(QChar('"'))) {
        QString t = text;
        t.replace(QChar('"'), QChar('\''));
        values_.Set(i, pool_.Intern(t));
    } else {
        values_.Set(i, pool_.Intern(text));
    }
}

QString TAziLabel::GetFileText(int i) const
{
    const QString t = GetLabelText(i);
    if (IsMissingLabel(t) || IsEmptyLabel(t))
        return QStringLiteral(".");
    return QLatin1Char('"') + t + QLatin1Char('"');
}

void TAziLabel::SetFileText(int i, const QString& token)
{
    CheckToken(token);
    if (token == QLatin1String("."))
        SetMissing(i);
    else
        SetText(i, token);
}

double TAziLabel::GetAsFloat(int i) const
{
    const QString t = GetLabelText(i);
    if (IsMissingLabel(t))
        return MissingValue;
    if (IsEmptyLabel(t))
        return EmptyValue;
    double x;
    return TextToFloat(t, x) ? x : NotNumberValue;
}

void TAziLabel::SetAsFloat(int i, double x)
{
    if (IsMissingDouble(x))
        SetMissing(i);
    else if (IsEmptyDouble(x))
        SetEmpty(i);
    else
        SetText(i, FormatG(x));
}

int TAziLabel::GetAsInteger(int i) const
{
    int n;
    return TextToInt(GetLabelText(i), n) ? n : EmptyInt;
}

void TAziLabel::SetAsInteger(int i, int n)
{
    SetText(i, QString::number(n));
}

bool TAziLabel::CopySameKind(const TAziVariable& source)
{
    const auto* src = dynamic_cast<const TAziLabel*>(&source);
    if (!src)
        return false;
    values_.Assign(src->values_);
    CopyBaseFields(source);
    return true;
}

void TAziLabel::ConvertCell(const TAziVariable& source, int i, TConversionLog&)
{
    SetText(i, source.GetText(i));
}
