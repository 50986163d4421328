#pragma once

#include <QByteArray>
#include <QString>

// The clipboard as the data set sees it: one text and blocks of bytes under
// registered format names ("CF_AZIDATATYPES"). The GUI adapts the system
// clipboard (the format name maps to a MIME type); TMemoryClipboard keeps
// everything in memory for tests and the command line.
class TAziClipboard {
public:
    virtual ~TAziClipboard() = default;

    // Empties the clipboard (text and every format).
    virtual void Clear() = 0;
    virtual void SetText(const QString& text) = 0;
    virtual QString Text() const = 0;
    virtual void SetData(const QString& format, const QByteArray& bytes) = 0;
    virtual bool HasFormat(const QString& format) const = 0;
    virtual QByteArray Data(const QString& format) const = 0;
};
