#include "worksheets/gui/FontStyles.h"

#include <QFont>
#include <QStringList>

int FontStyleBits(const QFont& font)
{
    return (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
           (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0);
}

void SetFontStyleBits(QFont& font, int bits)
{
    font.setBold(bits & fsBold);
    font.setItalic(bits & fsItalic);
    font.setUnderline(bits & fsUnderline);
    font.setStrikeOut(bits & fsStrikeOut);
}

QString FontToSettingText(const QFont& font)
{
    return QStringLiteral("%1,%2,%3")
        .arg(font.family())
        .arg(font.pointSize())
        .arg(FontStyleBits(font));
}

bool FontFromSettingText(const QString& text, QFont& font)
{
    if (text.isEmpty())
        return false;
    QStringList parts = text.split(QLatin1Char(','));
    int size = 10, style = 0;
    if (parts.size() >= 3) {
        bool ok = false;
        const int s = parts.takeLast().trimmed().toInt(&ok);
        if (ok)
            style = s;
        const int z = parts.takeLast().trimmed().toInt(&ok);
        if (ok && z > 0)
            size = z;
    } else if (parts.size() == 2) {
        bool ok = false;
        const int z = parts.takeLast().trimmed().toInt(&ok);
        if (ok && z > 0)
            size = z;
    }
    font.setFamily(parts.join(QLatin1Char(',')));
    font.setPointSize(size);
    SetFontStyleBits(font, style);
    return true;
}
