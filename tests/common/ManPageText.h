#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>

// Helpers of the tests that hold a program's usage text against its manual page.
namespace ManPageText {

// The source of a manual page under dist/man ("azimara-cli.1.in"); empty when unreadable.
inline QString Read(const char* name)
{
    QFile f(QStringLiteral(AZI_SOURCE_DIR "/dist/man/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The options a usage text names ("-h", "--class-width"); hyphens inside words do not count.
inline QSet<QString> OptionsOf(const QString& usage)
{
    QSet<QString> options;
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])(--?[a-z][a-z0-9-]*)"));
    for (const auto& m : option.globalMatch(usage))
        options.insert(m.captured(1));
    return options;
}

// An option as a manual page spells it: every hyphen "\-" so that it copies as a minus.
inline QString Roff(QString option)
{
    return option.replace(QLatin1Char('-'), QStringLiteral("\\-"));
}

// The text of a section, from ".SH NAME" to the next ".SH".
inline QString Section(const QString& page, const QString& name)
{
    const int at = page.indexOf(QStringLiteral(".SH ") + name);
    if (at < 0)
        return QString();
    const int next = page.indexOf(QStringLiteral("\n.SH "), at + 1);
    return page.mid(at, next < 0 ? -1 : next - at);
}

}  // namespace ManPageText
