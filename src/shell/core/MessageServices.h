#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include "shell/core/TMessageServices.h"

// Installs the implementation the functions below forward to; nullptr restores
// the built-in one, which answers every box with its default button and
// writes the text to stderr. The caller keeps ownership.
void SetMessageServices(TMessageServices* services);
TMessageServices& MessageServices();

// A message box; returns the TModalResult of the button pressed.
int ShowMessageDlg(const QString& text, TMsgDlgType type, int buttons, int helpContext = 0);
// An information box with an OK button.
void ShowInfo(const QString& text);
// When the boolean ident of section "Dialogs" is true (the default), shows the
// box with a "&Don't show this again" check box and returns the button
// pressed; when the box was ticked, writes false to that setting. When the
// setting is false, shows nothing and returns -1 (mrNoneShown).
int AskWithDontShow(const QString& text, const QString& ident, TMsgDlgType type, int buttons);
// Ends every wait cursor, shows the text (and detail lines) in the error
// window, then raises SilentAbort when abortAfter is set.
void ShowError(const QString& text, int helpContext = 0, bool abortAfter = false,
               const QStringList& details = {});

// Top-left corner for a form of formSize centred over the main window: the
// centre of mainRect, each coordinate at least 0 and moved back so that the
// form does not pass the right or bottom edge of screenRect. An invalid
// (empty) mainRect centres the form on screenRect.
QPoint CenterOnMainForm(const QRect& mainRect, const QSize& formSize, const QRect& screenRect);
