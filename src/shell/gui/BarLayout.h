#pragma once

#include <QByteArray>
#include <QStringList>

// The command-bar layout kept as the binary value "Binary" of section
// "BarConfig": the tool bar's commands in order ("-" for a separator) and the
// main window's bar state (QMainWindow::saveState).
struct TBarLayout {
    QStringList ToolBarCommands;
    QByteArray WindowState;
};

QByteArray EncodeBarLayout(const TBarLayout& layout);
// False (layout unchanged) for a block that is not a bar layout.
bool DecodeBarLayout(const QByteArray& block, TBarLayout& layout);
// Layouts saved before the command ActGra2Vect existed get it right after
// ActGraHisto2, when that is on the bar.
void AddLaterCommands(QStringList& toolBarCommands);
