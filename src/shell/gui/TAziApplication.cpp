#include "shell/gui/TAziApplication.h"

#include <exception>

#include "shell/core/MessageServices.h"
#include "shell/core/ShellErrors.h"
#include "shell/core/SilentAbort.h"

TAziApplication::TAziApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TAziApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort&) {
    } catch (const EShellError& e) {
        ShowError(e.message());
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    return false;
}
