#pragma once

#include <QString>
#include <QStringList>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };
// Button flags, combined with |.
enum TMsgDlgBtn { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
// The button pressed; -1 (mrNoneShown) when nothing was shown.
enum TModalResult { mrNone = 0, mrOK = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };
constexpr int mrNoneShown = -1;

// What shows messages to the user. The GUI installs an implementation with
// message boxes (centred on the main window with CenterOnMainForm, with the
// normal cursor while open); tests and the command line install
// TScriptedMessages. The free functions of MessageServices.h forward here.
class TMessageServices {
public:
    virtual ~TMessageServices() = default;

    // A message box of the given type and buttons; returns the TModalResult
    // of the button pressed.
    virtual int MessageBox(const QString& text, TMsgDlgType type, int buttons, int helpContext) = 0;
    // The same box with the check box "&Don't show this again"; sets
    // dontShowTicked when the user ticked it. ident is the "Dialogs" setting
    // the caller will update (for recording only).
    virtual int DontShowBox(const QString& text, const QString& ident, TMsgDlgType type,
                            int buttons, bool& dontShowTicked) = 0;
    // The program's error window with the text and optional detail lines.
    virtual void ErrorWindow(const QString& text, int helpContext, const QStringList& details) = 0;
};

// The result of the default button of a box with the given buttons: the first
// of Yes, OK, No, Cancel that the box has (OK for no buttons).
int DefaultButtonResult(int buttons);
