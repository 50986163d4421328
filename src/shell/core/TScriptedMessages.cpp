#include "shell/core/TScriptedMessages.h"

#include <QByteArray>
#include <cstdio>

namespace {

QString typeName(TMsgDlgType type)
{
    switch (type) {
        case mtWarning:
            return QStringLiteral("Warning");
        case mtError:
            return QStringLiteral("Error");
        case mtInformation:
            return QStringLiteral("Information");
        case mtConfirmation:
            return QStringLiteral("Confirmation");
    }
    return QString();
}

QString buttonNames(int buttons)
{
    QStringList names;
    if (buttons & mbYes)
        names << QStringLiteral("Yes");
    if (buttons & mbNo)
        names << QStringLiteral("No");
    if (buttons & mbOK)
        names << QStringLiteral("OK");
    if (buttons & mbCancel)
        names << QStringLiteral("Cancel");
    return names.join(QLatin1Char('/'));
}

QString resultName(int result)
{
    switch (result) {
        case mrOK:
            return QStringLiteral("OK");
        case mrCancel:
            return QStringLiteral("Cancel");
        case mrYes:
            return QStringLiteral("Yes");
        case mrNo:
            return QStringLiteral("No");
        default:
            return QString::number(result);
    }
}

}  // namespace

void TScriptedMessages::Answer(int modalResult, bool tickDontShow)
{
    answers_.push_back({modalResult, tickDontShow});
}

TScriptedMessages::TAnswer TScriptedMessages::nextAnswer(int buttons)
{
    if (answers_.empty())
        return {DefaultButtonResult(buttons), false};
    const TAnswer a = answers_.front();
    answers_.pop_front();
    return a;
}

int TScriptedMessages::MessageBox(const QString& text, TMsgDlgType type, int buttons,
                                  int helpContext)
{
    TRecord r;
    r.kind = kMessageBox;
    r.text = text;
    r.type = type;
    r.buttons = buttons;
    r.helpContext = helpContext;
    r.result = nextAnswer(buttons).result;
    records_.push_back(r);
    echo(r);
    return r.result;
}

int TScriptedMessages::DontShowBox(const QString& text, const QString& ident, TMsgDlgType type,
                                   int buttons, bool& dontShowTicked)
{
    const TAnswer a = nextAnswer(buttons);
    TRecord r;
    r.kind = kDontShowBox;
    r.text = text;
    r.type = type;
    r.buttons = buttons;
    r.ident = ident;
    r.result = a.result;
    r.dontShowTicked = a.tick;
    records_.push_back(r);
    echo(r);
    dontShowTicked = a.tick;
    return r.result;
}

void TScriptedMessages::ErrorWindow(const QString& text, int helpContext,
                                    const QStringList& details)
{
    TRecord r;
    r.kind = kErrorWindow;
    r.text = text;
    r.type = mtError;
    r.helpContext = helpContext;
    r.details = details;
    records_.push_back(r);
    echo(r);
}

void TScriptedMessages::echo(const TRecord& r) const
{
    if (!echo_)
        return;
    QString line = QStringLiteral("[%1] %2").arg(typeName(r.type), r.text);
    if (r.kind != kErrorWindow)
        line += QStringLiteral(" (%1) -> %2").arg(buttonNames(r.buttons), resultName(r.result));
    if (r.dontShowTicked)
        line += QStringLiteral(" [Don't show this again]");
    for (const QString& d : r.details)
        line += QStringLiteral("\n  ") + d;
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}
