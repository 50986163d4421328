#include "shell/core/TPylIniFile.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QSettings>
#include <limits>

namespace {

std::unique_ptr<QSettings> openStore(const QString& iniPath)
{
    if (iniPath.isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           QStringLiteral("Quorvane"), QStringLiteral("Azimara"));
    return std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

QString key(const QString& section, const QString& ident)
{
    return section.isEmpty() ? ident : section + QLatin1Char('/') + ident;
}

bool isIntegerKind(const QVariant& v)
{
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

bool isBinaryKind(const QVariant& v)
{
    return v.typeId() == QMetaType::QByteArray;
}

// Text of a value that is stored as text (a hand-written value with commas
// comes back from the INI reader as a list). Returns false for other kinds.
bool valueText(const QVariant& v, QString& text)
{
    switch (v.typeId()) {
        case QMetaType::QString:
            text = v.toString();
            return true;
        case QMetaType::QStringList:
            text = v.toStringList().join(QLatin1Char(','));
            return true;
        default:
            if (isIntegerKind(v) || v.typeId() == QMetaType::Bool) {
                text = QString::number(v.toLongLong());
                return true;
            }
            return false;
    }
}

// A decimal 32-bit integer with optional sign, surrounding blanks allowed.
bool parseInt32(const QString& text, int& n)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!pattern.match(text).hasMatch())
        return false;
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok, 10);
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    n = static_cast<int>(v);
    return true;
}

struct TStyleName {
    const char* name;
    bool TFontSpec::*flag;
};
const TStyleName styleNames[] = {{"fsBold", &TFontSpec::bold},
                                 {"fsItalic", &TFontSpec::italic},
                                 {"fsUnderline", &TFontSpec::underline},
                                 {"fsStrikeOut", &TFontSpec::strikeOut}};

std::unique_ptr<TPylIniFile>& globalStore()
{
    static std::unique_ptr<TPylIniFile> store;
    return store;
}

}  // namespace

TPylIniFile::TPylIniFile(const QString& keyPath, const QString& iniPath)
    : keyPath_(keyPath), settings_(openStore(iniPath))
{
}

TPylIniFile::~TPylIniFile()
{
    if (settings_)
        settings_->sync();
}

void TPylIniFile::SetStorePath(const QString& iniPath)
{
    // Re-point the existing store so that references to it stay valid.
    TPylIniFile& store = IniFile();
    store.settings_->sync();
    store.settings_ = openStore(iniPath);
}

QString TPylIniFile::FileName() const
{
    return settings_->fileName();
}

QVariant TPylIniFile::raw(const QString& section, const QString& ident) const
{
    return settings_->value(key(section, ident));
}

QString TPylIniFile::ReadString(const QString& section, const QString& ident,
                                const QString& def) const
{
    QString text;
    if (valueText(raw(section, ident), text))
        return text;
    return def;
}

void TPylIniFile::WriteString(const QString& section, const QString& ident, const QString& text)
{
    settings_->setValue(key(section, ident), text);
}

int TPylIniFile::ReadInteger(const QString& section, const QString& ident, int def) const
{
    const QVariant v = raw(section, ident);
    if (!v.isValid())
        return def;
    if (isIntegerKind(v)) {
        const qlonglong n = v.toLongLong();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return static_cast<int>(n);
    }
    QString text;
    if (!valueText(v, text))
        text = v.toString();
    int n = 0;
    if (!parseInt32(text, n))
        throw EIniConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return n;
}

void TPylIniFile::WriteInteger(const QString& section, const QString& ident, int n)
{
    settings_->setValue(key(section, ident), QString::number(n));
}

bool TPylIniFile::ReadBool(const QString& section, const QString& ident, bool def) const
{
    const QVariant v = raw(section, ident);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isIntegerKind(v))
        return v.toLongLong() != 0;
    QString text;
    if (!valueText(v, text))
        return def;
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    int n = 0;
    if (parseInt32(t, n))
        return n != 0;
    return def;
}

void TPylIniFile::WriteBool(const QString& section, const QString& ident, bool b)
{
    settings_->setValue(key(section, ident), b ? 1 : 0);
}

QString TPylIniFile::FontToText(const TFontSpec& font)
{
    QStringList styles;
    for (const TStyleName& s : styleNames)
        if (font.*(s.flag))
            styles << QLatin1String(s.name);
    return QStringLiteral("%1,%2,%3,[%4]")
        .arg(font.name)
        .arg(font.size)
        .arg(font.color)
        .arg(styles.join(QLatin1Char(',')));
}

bool TPylIniFile::FontFromText(const QString& text, TFontSpec& font)
{
    const int c1 = text.indexOf(QLatin1Char(','));
    const int c2 = c1 < 0 ? -1 : text.indexOf(QLatin1Char(','), c1 + 1);
    const int c3 = c2 < 0 ? -1 : text.indexOf(QLatin1Char(','), c2 + 1);
    if (c3 < 0)
        return false;
    TFontSpec read;
    read.name = text.left(c1);
    if (!parseInt32(text.mid(c1 + 1, c2 - c1 - 1), read.size) ||
        !parseInt32(text.mid(c2 + 1, c3 - c2 - 1), read.color))
        return false;
    const QString set = text.mid(c3 + 1).trimmed();
    if (!set.startsWith(QLatin1Char('[')) || !set.endsWith(QLatin1Char(']')))
        return false;
    const QStringList names = set.mid(1, set.size() - 2).split(QLatin1Char(','));
    for (const QString& raw : names) {
        const QString name = raw.trimmed();
        if (name.isEmpty())
            continue;
        bool known = false;
        for (const TStyleName& s : styleNames)
            if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) {
                read.*(s.flag) = true;
                known = true;
            }
        if (!known)
            return false;
    }
    font = read;
    return true;
}

bool TPylIniFile::ReadFont(const QString& section, const QString& ident, TFontSpec& font) const
{
    QString text;
    if (!valueText(raw(section, ident), text))
        return false;
    return FontFromText(text, font);
}

void TPylIniFile::WriteFont(const QString& section, const QString& ident, const TFontSpec& font)
{
    WriteString(section, ident, FontToText(font));
}

QStringList TPylIniFile::ReadSections() const
{
    return settings_->childGroups();
}

QStringList TPylIniFile::ReadSection(const QString& section) const
{
    settings_->beginGroup(section);
    QStringList idents = settings_->childKeys();
    settings_->endGroup();
    return idents;
}

QStringList TPylIniFile::ReadSectionValues(const QString& section) const
{
    QStringList lines;
    for (const QString& ident : ReadSection(section)) {
        QString text;
        if (valueText(raw(section, ident), text))
            lines << ident + QLatin1Char('=') + text;
    }
    return lines;
}

void TPylIniFile::WriteBinaryStream(const QString& section, const QString& ident,
                                    const QByteArray& data)
{
    settings_->setValue(key(section, ident), data);
}

void TPylIniFile::WriteBinaryStream(const QString& section, const QString& ident, QIODevice& stream)
{
    WriteBinaryStream(section, ident, stream.readAll());
}

QByteArray TPylIniFile::ReadBinaryStream(const QString& section, const QString& ident) const
{
    const QVariant v = raw(section, ident);
    if (isBinaryKind(v))
        return v.toByteArray();
    QString text;
    if (valueText(v, text))
        return text.toUtf8();
    return QByteArray();
}

qint64 TPylIniFile::ReadBinaryStream(const QString& section, const QString& ident,
                                     QIODevice& stream) const
{
    const QByteArray data = ReadBinaryStream(section, ident);
    return data.isEmpty() ? 0 : stream.write(data);
}

bool TPylIniFile::SectionExists(const QString& section) const
{
    return settings_->childGroups().contains(section);
}

bool TPylIniFile::ValueExists(const QString& section, const QString& ident) const
{
    return settings_->contains(key(section, ident));
}

void TPylIniFile::EraseSection(const QString& section)
{
    settings_->remove(section);
}

void TPylIniFile::DeleteKey(const QString& section, const QString& ident)
{
    settings_->remove(key(section, ident));
}

void TPylIniFile::Clear()
{
    settings_->clear();
}

void TPylIniFile::UpdateFile()
{
    settings_->sync();
}

TPylIniFile& IniFile()
{
    std::unique_ptr<TPylIniFile>& store = globalStore();
    if (!store)
        store = std::make_unique<TPylIniFile>();
    return *store;
}
