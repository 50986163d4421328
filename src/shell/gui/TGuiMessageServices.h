#pragma once

#include "shell/core/TMessageServices.h"

class QMessageBox;

// Message services with widgets: message boxes centred on the main window
// with the normal cursor while they are open, the "&Don't show this again"
// box, and the error window with its detail lines.
class TGuiMessageServices : public TMessageServices {
public:
    int MessageBox(const QString& text, TMsgDlgType type, int buttons, int helpContext) override;
    int DontShowBox(const QString& text, const QString& ident, TMsgDlgType type, int buttons,
                    bool& dontShowTicked) override;
    void ErrorWindow(const QString& text, int helpContext, const QStringList& details) override;

    // The caption of a box of the given type ("Warning", "Error",
    // "Information", "Confirm").
    static QString Caption(TMsgDlgType type);

private:
    static int run(QMessageBox& box, int buttons);
};
