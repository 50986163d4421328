/*
 * Builds one field name per input name, in order. It keeps a set of upper-cased names already
 * given, so a clash is found whatever the letter case.
 */
#include "io/ExportFieldNames.h"

#include <QSet>

QStringList UniqueFieldNames(const QStringList& names, int maxLength, bool dBaseRules)
{
    QStringList result;
    QSet<QString> taken;
    for (int i = 0; i < names.size(); ++i) {
        QString n = names.at(i).trimmed();
        if (dBaseRules) {
            for (QChar& c : n) {
                const bool plain =
                    c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_'));
                if (!plain)
                    c = QLatin1Char('_');
            }
            n = n.toUpper();
        }
        if (n.isEmpty())
            n = QStringLiteral("FIELD%1").arg(i + 1);
        n = n.left(maxLength);
        const QString base = n;
        // Example: with maxLength 10, "TEMPERATURE" becomes "TEMPERATUR", and a second one becomes
        // "TEMPERAT_2". The suffix grows until the name is free.
        for (int k = 2; taken.contains(n.toUpper()); ++k) {
            const QString suffix = QStringLiteral("_%1").arg(k);
            n = base.left(maxLength - suffix.size()) + suffix;
        }
        taken.insert(n.toUpper());
        result << n;
    }
    return result;
}
