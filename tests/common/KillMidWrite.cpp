/*
 * The forked child repeats the write until it is killed or the write throws. The parent checks the
 * folder every 200 microseconds, for up to ten seconds, for a matching file with content. It then
 * kills and reaps the child.
 */
#include "common/KillMidWrite.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

bool KillMidWrite(const QString& folder, const QString& tempPattern,
                  const std::function<void()>& write)
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        try {
            for (;;)
                write();
        } catch (...) {
        }
        // _exit skips the atexit handlers and static destructors the child inherited through the
        // fork.
        _exit(3);
    }
    QElapsedTimer timer;
    timer.start();
    bool caught = false;
    while (!caught && timer.elapsed() < 10000) {
        const QFileInfoList temps =
            QDir(folder).entryInfoList({tempPattern}, QDir::Files | QDir::Hidden);
        for (const QFileInfo& t : temps)
            caught = caught || t.size() > 0;
        if (!caught)
            QThread::usleep(200);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return caught;
}
