#include "worksheets/gui/TWindowPlacement.h"

#include <QStringList>

#include "model/StreamIO.h"

void TWindowPlacement::SetNormalRect(const QRect& r)
{
    Left = r.left();
    Top = r.top();
    Right = r.left() + r.width();
    Bottom = r.top() + r.height();
}

QString TWindowPlacement::ToText() const
{
    const qint32 fields[] = {Length, Flags, ShowCmd, MinX,  MinY,  MaxX,
                             MaxY,   Left,  Top,     Right, Bottom};
    QStringList parts;
    for (qint32 f : fields)
        parts << QString::number(f);
    return parts.join(QLatin1Char(','));
}

TWindowPlacement TWindowPlacement::FromText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 11)
        return {};
    qint32 v[11];
    for (int i = 0; i < 11; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    TWindowPlacement p;
    p.Length = v[0];
    p.Flags = v[1];
    p.ShowCmd = v[2];
    p.MinX = v[3];
    p.MinY = v[4];
    p.MaxX = v[5];
    p.MaxY = v[6];
    p.Left = v[7];
    p.Top = v[8];
    p.Right = v[9];
    p.Bottom = v[10];
    return p;
}

void TWindowPlacement::Write(QDataStream& stream) const
{
    for (qint32 f : {Flags, ShowCmd, MinX, MinY, MaxX, MaxY, Left, Top, Right, Bottom})
        AziStream::WriteInt32(stream, f);
}

TWindowPlacement TWindowPlacement::Read(QDataStream& stream)
{
    TWindowPlacement p;
    qint32* fields[] = {&p.Flags, &p.ShowCmd, &p.MinX, &p.MinY,  &p.MaxX,
                        &p.MaxY,  &p.Left,    &p.Top,  &p.Right, &p.Bottom};
    bool any = false;
    for (qint32* f : fields) {
        *f = AziStream::ReadInt32(stream);
        any = any || *f != 0;
    }
    p.Length = any ? RecordLength : 0;
    return p;
}
