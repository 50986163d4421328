#pragma once

#include "model/TAziClipboard.h"

// The system clipboard as the data set sees it: the text, and blocks of
// bytes under registered format names, each carried as the MIME type
// "application/x-azimara-" + the format name in lower case without its "CF_"
// prefix ("CF_AZIDATATYPES" -> "application/x-azimara-datatypes").
class TGuiClipboard : public TAziClipboard {
public:
    void Clear() override;
    void SetText(const QString& text) override;
    QString Text() const override;
    void SetData(const QString& format, const QByteArray& bytes) override;
    bool HasFormat(const QString& format) const override;
    QByteArray Data(const QString& format) const override;

    static QString MimeType(const QString& format);
};
