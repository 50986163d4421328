#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

// A single-byte code page of a foreign table format ("windows-1252", "IBM437", ...). Encoding
// keeps every character the code page has and writes "?" for each one it lacks, counting the
// texts so changed, so that an export can say once how many were.
class TCodePage {
public:
    explicit TCodePage(const char* name);

    QByteArray Encode(const QString& text);
    QString Decode(const QByteArray& bytes);
    // Texts Encode had to change.
    int ChangedTexts() const { return changedTexts_; }

private:
    QByteArray name_;
    std::optional<QStringEncoder> encoder_;
    QStringDecoder decoder_;
    int changedTexts_ = 0;
};
