#include "shell/gui/TGuiMessageServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QShowEvent>

#include "shell/gui/MainFormAccess.h"
#include "shell/gui/TErrorWindow.h"

namespace {

// A message box that places itself over the centre of the main window once
// its final size is known.
class TCenteredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        CenterWidgetOnMainForm(this);
    }
};

QMessageBox::Icon iconOf(TMsgDlgType type)
{
    switch (type) {
        case mtWarning:
            return QMessageBox::Warning;
        case mtError:
            return QMessageBox::Critical;
        case mtInformation:
            return QMessageBox::Information;
        case mtConfirmation:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

struct TButtonMap {
    int flag;
    QMessageBox::StandardButton button;
    int result;
};
constexpr TButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOK},
    {mbCancel, QMessageBox::Cancel, mrCancel},
};

void prepare(QMessageBox& box, const QString& text, TMsgDlgType type, int buttons)
{
    box.setIcon(iconOf(type));
    box.setWindowTitle(TGuiMessageServices::Caption(type));
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if ((buttons & (mbYes | mbNo | mbOK | mbCancel)) == 0)
        buttons = mbOK;
    for (const TButtonMap& b : kButtons)
        if (buttons & b.flag)
            box.addButton(b.button);
    const int def = DefaultButtonResult(buttons);
    for (const TButtonMap& b : kButtons)
        if (b.result == def)
            box.setDefaultButton(b.button);
    // Esc answers Cancel, else No, else OK.
    for (const int flag : {int(mbCancel), int(mbNo), int(mbOK)})
        if (buttons & flag) {
            for (const TButtonMap& b : kButtons)
                if (b.flag == flag)
                    box.setEscapeButton(b.button);
            break;
        }
}

}  // namespace

QString TGuiMessageServices::Caption(TMsgDlgType type)
{
    switch (type) {
        case mtWarning:
            return QStringLiteral("Warning");
        case mtError:
            return QStringLiteral("Error");
        case mtInformation:
            return QStringLiteral("Information");
        case mtConfirmation:
            return QStringLiteral("Confirm");
    }
    return QString();
}

int TGuiMessageServices::run(QMessageBox& box, int buttons)
{
    // The normal cursor while the box is open, the previous one afterwards.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    QApplication::restoreOverrideCursor();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const TButtonMap& b : kButtons)
        if (b.button == pressed)
            return b.result;
    return buttons & mbCancel ? mrCancel : mrNone;
}

int TGuiMessageServices::MessageBox(const QString& text, TMsgDlgType type, int buttons, int)
{
    TCenteredMessageBox box(MainForm());
    prepare(box, text, type, buttons);
    return run(box, buttons);
}

int TGuiMessageServices::DontShowBox(const QString& text, const QString& ident, TMsgDlgType type,
                                     int buttons, bool& dontShowTicked)
{
    TCenteredMessageBox box(MainForm());
    box.setObjectName(QStringLiteral("DontShow_") + ident);
    prepare(box, text, type, buttons);
    auto* check = new QCheckBox(QStringLiteral("&Don't show this again"));
    box.setCheckBox(check);
    const int result = run(box, buttons);
    dontShowTicked = check->isChecked();
    return result;
}

void TGuiMessageServices::ErrorWindow(const QString& text, int helpContext,
                                      const QStringList& details)
{
    TErrorWindow window(text, details, helpContext, MainForm());
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    window.exec();
    QApplication::restoreOverrideCursor();
}
