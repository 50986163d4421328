#include "shell/core/MessageServices.h"

#include <QByteArray>
#include <algorithm>
#include <cstdio>

#include "shell/core/SilentAbort.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/WaitCursor.h"

namespace {

// Used until an implementation is installed: no user to ask, so every box
// gets its default button and the text goes to stderr.
class TStderrMessages : public TMessageServices {
public:
    int MessageBox(const QString& text, TMsgDlgType, int buttons, int) override
    {
        print(text);
        return DefaultButtonResult(buttons);
    }
    int DontShowBox(const QString& text, const QString&, TMsgDlgType, int buttons,
                    bool& dontShowTicked) override
    {
        dontShowTicked = false;
        print(text);
        return DefaultButtonResult(buttons);
    }
    void ErrorWindow(const QString& text, int, const QStringList& details) override
    {
        print(text);
        for (const QString& line : details)
            print(QStringLiteral("  ") + line);
    }

private:
    static void print(const QString& text)
    {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    }
};

TMessageServices* g_services = nullptr;

}  // namespace

int DefaultButtonResult(int buttons)
{
    if (buttons & mbYes)
        return mrYes;
    if (buttons & mbOK)
        return mrOK;
    if (buttons & mbNo)
        return mrNo;
    if (buttons & mbCancel)
        return mrCancel;
    return mrNone;
}

void SetMessageServices(TMessageServices* services)
{
    g_services = services;
}

TMessageServices& MessageServices()
{
    static TStderrMessages fallback;
    return g_services ? *g_services : fallback;
}

int ShowMessageDlg(const QString& text, TMsgDlgType type, int buttons, int helpContext)
{
    return MessageServices().MessageBox(text, type, buttons, helpContext);
}

void ShowInfo(const QString& text)
{
    ShowMessageDlg(text, mtInformation, mbOK);
}

int AskWithDontShow(const QString& text, const QString& ident, TMsgDlgType type, int buttons)
{
    const QString section = QStringLiteral("Dialogs");
    if (!IniFile().ReadBool(section, ident, true))
        return mrNoneShown;
    bool ticked = false;
    const int result = MessageServices().DontShowBox(text, ident, type, buttons, ticked);
    if (ticked)
        IniFile().WriteBool(section, ident, false);
    return result;
}

void ShowError(const QString& text, int helpContext, bool abortAfter, const QStringList& details)
{
    ForceEndWait();
    MessageServices().ErrorWindow(text, helpContext, details);
    if (abortAfter)
        throw SilentAbort();
}

QPoint CenterOnMainForm(const QRect& mainRect, const QSize& formSize, const QRect& screenRect)
{
    const QRect& around = mainRect.isValid() ? mainRect : screenRect;
    int left = around.left() + around.width() / 2 - formSize.width() / 2;
    int top = around.top() + around.height() / 2 - formSize.height() / 2;
    const auto fit = [](int pos, int size, int screenStart, int screenSize) {
        pos = std::max(pos, screenStart);
        if (pos + size > screenStart + screenSize)
            pos = screenStart + screenSize - size;
        // A form larger than the screen keeps its top-left corner (and so
        // its title bar) on the screen.
        return std::max(pos, screenStart);
    };
    left = fit(left, formSize.width(), screenRect.left(), screenRect.width());
    top = fit(top, formSize.height(), screenRect.top(), screenRect.height());
    return QPoint(left, top);
}
