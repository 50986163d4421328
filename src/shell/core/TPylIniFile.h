#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "shell/core/ShellErrors.h"
#include "shell/core/TFontSpec.h"

class QIODevice;
class QSettings;

// The program's per-user settings store: a file of sections and idents in INI
// format (organisation "Quorvane", application "Azimara"). A section is an INI
// group, an ident a key in it. Texts, integers, booleans and binary blocks.
//
// Idents must not contain "/" or "\" (the store would read them as nested
// sections). Booleans are stored as the integers 1 and 0; ReadBool also
// accepts "true"/"false".
class TPylIniFile {
public:
    // The key path every component uses to name the store.
    static constexpr const char* DefaultKeyPath = "Software\\Quorvane\\Azimara";

    // The default per-user store when iniPath is empty, else the given file.
    explicit TPylIniFile(const QString& keyPath = QString::fromLatin1(DefaultKeyPath),
                         const QString& iniPath = QString());
    ~TPylIniFile();
    TPylIniFile(const TPylIniFile&) = delete;
    TPylIniFile& operator=(const TPylIniFile&) = delete;

    // Points the program's single store (IniFile()) at another file (tests,
    // the command line's --settings FILE). Written values are flushed first.
    // An empty path returns to the default per-user store.
    static void SetStorePath(const QString& iniPath);

    QString GetKeyPath() const { return keyPath_; }
    // The file behind the store.
    QString FileName() const;

    QString ReadString(const QString& section, const QString& ident,
                       const QString& def = QString()) const;
    void WriteString(const QString& section, const QString& ident, const QString& text);

    // An integer value is returned unchanged; text is converted; an absent
    // ident gives def. Text that is not a 32-bit integer raises
    // EIniConvertError "'%s' is not a valid integer value".
    int ReadInteger(const QString& section, const QString& ident, int def) const;
    void WriteInteger(const QString& section, const QString& ident, int n);

    // Absent or unreadable values give def.
    bool ReadBool(const QString& section, const QString& ident, bool def) const;
    void WriteBool(const QString& section, const QString& ident, bool b);

    // Reads "name,size,colour,[fsBold,fsItalic,fsUnderline,fsStrikeOut]" into
    // font and returns true. An absent ident, or text that does not have this
    // form, leaves font unchanged and returns false.
    bool ReadFont(const QString& section, const QString& ident, TFontSpec& font) const;
    void WriteFont(const QString& section, const QString& ident, const TFontSpec& font);
    // The text forms used by ReadFont/WriteFont.
    static QString FontToText(const TFontSpec& font);
    static bool FontFromText(const QString& text, TFontSpec& font);

    // Names of all sections.
    QStringList ReadSections() const;
    void ReadSections(QStringList& list) const { list = ReadSections(); }
    // Names of the section's idents.
    QStringList ReadSection(const QString& section) const;
    void ReadSection(const QString& section, QStringList& list) const
    {
        list = ReadSection(section);
    }
    // "ident=value" per ident; binary blocks are left out.
    QStringList ReadSectionValues(const QString& section) const;
    void ReadSectionValues(const QString& section, QStringList& list) const
    {
        list = ReadSectionValues(section);
    }

    // Binary blocks. The stream form writes everything from the stream's
    // current position; the read form appends the block to the stream and
    // returns its size (0 when absent).
    void WriteBinaryStream(const QString& section, const QString& ident, const QByteArray& data);
    void WriteBinaryStream(const QString& section, const QString& ident, QIODevice& stream);
    QByteArray ReadBinaryStream(const QString& section, const QString& ident) const;
    qint64 ReadBinaryStream(const QString& section, const QString& ident, QIODevice& stream) const;

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& ident);
    // Removes every section and ident.
    void Clear();
    // Writes pending changes to the file.
    void UpdateFile();

private:
    QVariant raw(const QString& section, const QString& ident) const;

    QString keyPath_;
    std::unique_ptr<QSettings> settings_;
};

// The program's single settings store, created on first use.
TPylIniFile& IniFile();
