#include "shell/gui/BarLayout.h"

#include <QDataStream>
#include <QIODevice>

namespace {
constexpr quint32 kMagic = 0x415A4242;  // "AZBB"
constexpr quint16 kVersion = 1;
}  // namespace

QByteArray EncodeBarLayout(const TBarLayout& layout)
{
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kVersion << layout.ToolBarCommands << layout.WindowState;
    return block;
}

bool DecodeBarLayout(const QByteArray& block, TBarLayout& layout)
{
    QDataStream in(block);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion)
        return false;
    TBarLayout read;
    in >> read.ToolBarCommands >> read.WindowState;
    if (in.status() != QDataStream::Ok)
        return false;
    layout = read;
    return true;
}

void AddLaterCommands(QStringList& toolBarCommands)
{
    if (toolBarCommands.contains(QStringLiteral("ActGra2Vect")))
        return;
    const qsizetype at = toolBarCommands.indexOf(QStringLiteral("ActGraHisto2"));
    if (at >= 0)
        toolBarCommands.insert(at + 1, QStringLiteral("ActGra2Vect"));
}
