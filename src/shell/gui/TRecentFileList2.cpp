#include "shell/gui/TRecentFileList2.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "shell/core/KeyPathStore.h"
#include "shell/core/TPylIniFile.h"
#include "shell/gui/PathShortening.h"

namespace {

// Menu texts treat "&" as the mnemonic mark; a name shows its own "&" doubled.
QString menuText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

TRecentFileList2::TRecentFileList2(QObject* parent) : QObject(parent) {}

TRecentFileList2::~TRecentFileList2()
{
    RemoveMenuEntries();
    clearCommands();
}

void TRecentFileList2::SetReopenMenu(QMenu* menu)
{
    reopenMenu_ = menu;
    reopenCount_ = menu ? static_cast<int>(menu->actions().size()) : 0;
    if (menu)
        connect(menu, &QMenu::aboutToShow, this, &TRecentFileList2::UpdateCommands,
                Qt::UniqueConnection);
}

void TRecentFileList2::SetActReopenMenu(QMenu* menu)
{
    actReopenMenu_ = menu;
    actReopenCount_ = menu ? static_cast<int>(menu->actions().size()) : 0;
    if (menu)
        connect(menu, &QMenu::aboutToShow, this, &TRecentFileList2::UpdateCommands,
                Qt::UniqueConnection);
}

void TRecentFileList2::SetMaxRecFiles(int maxCount)
{
    maxRecFiles_ = maxCount;
    LoadList();
    SaveList();
}

QAction* TRecentFileList2::Command(int index) const
{
    return index >= 0 && index < commands_.size() ? commands_[index] : nullptr;
}

QAction* TRecentFileList2::newCommand()
{
    auto* a = new QAction(this);
    connect(a, &QAction::triggered, this, [this, a] {
        if (OnExecute)
            OnExecute(a);
    });
    return a;
}

void TRecentFileList2::renumber()
{
    for (int i = 0; i < commands_.size(); ++i)
        commands_[i]->setText(TRecentFileNames::Caption(
            i + 1, menuText(ShortenPath(names_.Names()[i], maxNameLength_))));
}

void TRecentFileList2::clearCommands()
{
    for (QAction* a : commands_)
        a->deleteLater();  // one of them may be running its own trigger
    commands_.clear();
}

void TRecentFileList2::LoadList()
{
    clearCommands();
    names_.Clear();
    if (!iniFileName_.isEmpty() && reopenMenu_) {
        names_.Load(*OpenKeyPath(iniFileName_), maxRecFiles_);
        for (int i = 0; i < names_.Count(); ++i)
            commands_ << newCommand();
        renumber();
    }
    RebuildMenus();
}

void TRecentFileList2::SaveList()
{
    if (iniFileName_.isEmpty())
        return;
    names_.Save(*OpenKeyPath(iniFileName_));
}

void TRecentFileList2::AddFile(const QString& name)
{
    if (!reopenMenu_ || maxRecFiles_ <= 0 || name.isEmpty())
        return;
    const int at = names_.IndexOf(name);
    if (at >= 0) {
        commands_.move(at, 0);
        names_.Add(name, maxRecFiles_);
    } else {
        commands_.prepend(newCommand());
        names_.Add(name, maxRecFiles_);
        while (commands_.size() > names_.Count())
            commands_.takeLast()->deleteLater();
    }
    renumber();
    RebuildMenus();
    SaveList();
}

QString TRecentFileList2::FileOfCommand(QAction* command)
{
    const int at = static_cast<int>(commands_.indexOf(command));
    if (at < 0)
        return QString();
    const QString name = names_.Names()[at];
    if (!QFileInfo::exists(name)) {
        names_.RemoveAt(at);
        commands_.takeAt(at)->deleteLater();
        renumber();
        RebuildMenus();
        SaveList();
    }
    return name;
}

void TRecentFileList2::trimMenu(QMenu* menu, int keep)
{
    if (!menu)
        return;
    const QList<QAction*> items = menu->actions();
    for (int i = keep; i < items.size(); ++i) {
        menu->removeAction(items[i]);
        if (items[i]->isSeparator() && items[i]->parent() == this)
            items[i]->deleteLater();
    }
}

void TRecentFileList2::fillMenu(QMenu* menu, int attachedCount)
{
    if (!menu)
        return;
    if (attachedCount > 0) {
        auto* separator = new QAction(this);
        separator->setSeparator(true);
        menu->addAction(separator);
    }
    menu->addActions(commands_);
}

void TRecentFileList2::RebuildMenus()
{
    // Entries of an earlier build come out even when the list is now empty,
    // so that no stale entry stays behind; the attached items always stay.
    trimMenu(reopenMenu_, reopenCount_);
    trimMenu(actReopenMenu_, actReopenCount_);
    if (maxRecFiles_ <= 0 || names_.IsEmpty())
        return;
    fillMenu(reopenMenu_, reopenCount_);
    if (actReopenMenu_ != reopenMenu_)
        fillMenu(actReopenMenu_, actReopenCount_);
}

void TRecentFileList2::UpdateCommands()
{
    if (!OnUpdate)
        return;
    for (QAction* a : commands_)
        OnUpdate(a);
}

void TRecentFileList2::RemoveMenuEntries()
{
    trimMenu(reopenMenu_, reopenCount_);
    trimMenu(actReopenMenu_, actReopenCount_);
}
