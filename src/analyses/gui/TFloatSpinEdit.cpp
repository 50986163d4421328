#include "analyses/gui/TFloatSpinEdit.h"

#include "model/AziText.h"
#include "model/TRegional.h"

TFloatSpinEdit::TFloatSpinEdit(QWidget* parent) : QDoubleSpinBox(parent)
{
    setDecimals(10);
}

QString TFloatSpinEdit::textFromValue(double value) const
{
    return FormatG(value);
}

double TFloatSpinEdit::valueFromText(const QString& text) const
{
    double v = 0;
    return TextToFloat(text, v) ? v : value();
}

QValidator::State TFloatSpinEdit::validate(QString& input, int&) const
{
    const QString t = input.trimmed();
    const QChar decimal = TRegional::Current().DecimalSeparator;
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("+") || t.endsWith(decimal))
        return QValidator::Intermediate;
    double v = 0;
    if (!TextToFloat(t, v))
        return QValidator::Invalid;
    return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}
