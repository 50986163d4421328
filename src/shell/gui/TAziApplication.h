#pragma once

#include <QApplication>

// The application object of the desktop program. Its event delivery swallows
// SilentAbort (an operation ended without a message) and shows any other
// error that escapes an event handler in the error window, so that no
// exception crosses the toolkit's event loop.
class TAziApplication : public QApplication {
    Q_OBJECT
public:
    TAziApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
