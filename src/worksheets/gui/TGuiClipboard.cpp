#include "worksheets/gui/TGuiClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// A copy of what the clipboard holds now, to add one more part to.
QMimeData* CurrentCopy()
{
    auto* copy = new QMimeData;
    if (const QMimeData* now = QGuiApplication::clipboard()->mimeData())
        for (const QString& format : now->formats())
            copy->setData(format, now->data(format));
    return copy;
}

}  // namespace

QString TGuiClipboard::MimeType(const QString& format)
{
    QString name = format.toLower();
    if (name.startsWith(QLatin1String("cf_")))
        name = name.mid(3);
    if (name.startsWith(QLatin1String("azi")))
        name = name.mid(3);
    return QStringLiteral("application/x-azimara-") + name;
}

void TGuiClipboard::Clear()
{
    QGuiApplication::clipboard()->clear();
}

void TGuiClipboard::SetText(const QString& text)
{
    QMimeData* data = CurrentCopy();
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
}

QString TGuiClipboard::Text() const
{
    return QGuiApplication::clipboard()->text();
}

void TGuiClipboard::SetData(const QString& format, const QByteArray& bytes)
{
    QMimeData* data = CurrentCopy();
    data->setData(MimeType(format), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

bool TGuiClipboard::HasFormat(const QString& format) const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(MimeType(format));
}

QByteArray TGuiClipboard::Data(const QString& format) const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->data(MimeType(format)) : QByteArray();
}
