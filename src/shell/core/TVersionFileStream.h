#pragma once

#include <QDataStream>
#include <QFile>
#include <QtGlobal>

// A desktop file while it is read or written: a file with the format version
// of the desktop header, so that the window records can read older layouts.
// A record reads the version of the stream it is given with VersionOf.
class TVersionFileStream : public QFile {
    Q_OBJECT
public:
    explicit TVersionFileStream(const QString& name, quint16 version = 0)
        : QFile(name), version_(version)
    {
    }

    quint16 Version() const { return version_; }
    void SetVersion(quint16 version) { version_ = version; }

    // The version of the desktop file a stream reads or writes; `fallback`
    // when the stream's device is not a desktop file (a record copied to
    // memory, for example).
    static quint16 VersionOf(const QDataStream& stream, quint16 fallback);

private:
    quint16 version_;
};
