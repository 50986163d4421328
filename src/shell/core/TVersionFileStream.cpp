#include "shell/core/TVersionFileStream.h"

quint16 TVersionFileStream::VersionOf(const QDataStream& stream, quint16 fallback)
{
    if (const auto* file = qobject_cast<const TVersionFileStream*>(stream.device()))
        return file->Version();
    return fallback;
}
