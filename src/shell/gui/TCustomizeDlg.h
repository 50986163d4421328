#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QAction;
class QListWidget;
class QPushButton;

// Chooses the tool bar's buttons: the commands available on the left, the
// tool bar's buttons in order on the right, with Add, Remove, Move Up, Move
// Down, Separator and Reset.
class TCustomizeDlg : public QDialog {
    Q_OBJECT
public:
    // actions: every command that may go on the tool bar; current: the tool
    // bar's commands by name ("-" for a separator); defaults: what Reset
    // restores.
    TCustomizeDlg(const QList<QAction*>& actions, const QStringList& current,
                  const QStringList& defaults, QWidget* parent = nullptr);

    // The chosen tool-bar commands.
    QStringList ToolBarCommands() const;

    QListWidget* AvailableList() const { return available_; }
    QListWidget* ToolBarList() const { return toolBar_; }

private:
    void fill(const QStringList& commands);
    void addItem(const QString& name, int row);
    void updateButtons();

    QList<QAction*> actions_;
    QListWidget* available_;
    QListWidget* toolBar_;
    QPushButton* addBtn_;
    QPushButton* removeBtn_;
    QPushButton* upBtn_;
    QPushButton* downBtn_;
};
