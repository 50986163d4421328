/*
 * Gives every fuzz run one process-wide temporary folder, a settings file inside it, scripted
 * message and data services, and a file there that holds the input bytes. Prepare installs the
 * services on its first call and on later calls only clears the recorded questions. InputFile
 * writes into the same folder that the settings store uses.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "model/DataServices.h"
#include "model/TScriptedDataServices.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TScriptedMessages.h"

namespace FuzzSupport {

namespace {

QTemporaryDir& folder()
{
    // Created on first use and shared by every run, so the input file and the settings file lie
    // side by side.
    static QTemporaryDir dir;
    return dir;
}

// Answers every question with its default and forgets what was asked, so
// that a long run does not grow.
class TForgetfulMessages : public TScriptedMessages {
public:
    void Forget() { ClearRecords(); }
};

TForgetfulMessages& messages()
{
    static TForgetfulMessages m;
    return m;
}

}  // namespace

void Prepare()
{
    // The services stay installed for the rest of the process, so only the first call sets them
    // up.
    static bool done = false;
    if (done) {
        messages().Forget();
        return;
    }
    done = true;
    TPylIniFile::SetStorePath(folder().filePath(QStringLiteral("settings.ini")));
    SetMessageServices(&messages());
    // Static so that the pointer handed to SetDataServices stays valid after Prepare returns.
    static TScriptedDataServices data;
    SetDataServices(&data);
}

QString InputFile(const uint8_t* data, size_t size, const char* suffix)
{
    const QString name = folder().filePath(QStringLiteral("input") + QLatin1String(suffix));
    QFile f(name);
    // A failed open is not reported; the name is returned either way.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return name;
}

}  // namespace FuzzSupport
