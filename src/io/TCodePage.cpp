#include "io/TCodePage.h"

TCodePage::TCodePage(const char* name)
    : name_(QStringEncoder(name).isValid() ? name : "ISO-8859-1"), decoder_(name_.constData())
{
    // Made in place: a converter of the system's codec library keeps its own address for
    // reporting errors, so it must not move.
    encoder_.emplace(name_.constData());
}

QByteArray TCodePage::Encode(const QString& text)
{
    QByteArray whole = encoder_->encode(text);
    if (!encoder_->hasError())
        return whole;
    // One character at a time (a surrogate pair is one), each that fails written as "?". A
    // converter keeps its error once it has one, so each try takes a new converter.
    QByteArray out;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QStringEncoder one(name_.constData());
        const QByteArray bytes = one.encode(QStringView(text).mid(i, n));
        out += one.hasError() ? QByteArray("?") : bytes;
        i += n;
    }
    encoder_.emplace(name_.constData());
    ++changedTexts_;
    return out;
}

QString TCodePage::Decode(const QByteArray& bytes)
{
    decoder_.resetState();
    return decoder_.decode(bytes);
}
