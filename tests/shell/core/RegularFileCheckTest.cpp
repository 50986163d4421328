#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/core/RegularFileCheck.h"

namespace {

TEST(RegularFileCheck, NamesWhatAFileThatCannotBeReadIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath("plain.txt");
    const QString fifo = dir.filePath("pipe");
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct TCase {
        QString name;
        const char* what;  // nullptr: nothing to say
    } cases[] = {
        {plain, nullptr},
        {dir.filePath("missing"), nullptr},
        {dir.path(), "a folder"},
        {fifo, "a named pipe (FIFO)"},
        {QStringLiteral("/dev/zero"), "a device"},
    };
    for (const TCase& c : cases) {
        const QString message = NotRegularFileMessage(c.name);
        if (!c.what) {
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        } else {
            EXPECT_EQ(message, QStringLiteral("%1 is %2, not a file that can be read.")
                                   .arg(c.name, QLatin1String(c.what)));
        }
    }
}

}  // namespace
