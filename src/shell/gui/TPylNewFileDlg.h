#pragma once

#include <QDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <functional>

#include "shell/core/TInfoStrings.h"

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QSplitter;
class QToolButton;
class QTreeView;
class TPylNewFileDlg;

// Fills the information panel's six texts for a file of the list: the
// dialog, the file, the folder the list shows, and the texts to fill.
using TPylShowFileInfoEvent = std::function<void(TPylNewFileDlg* sender, const QFileInfo& item,
                                                 const QString& folder, TInfoStrings& info)>;

// What a run of the open or save dialog is given.
struct TFileDlgOptions {
    enum TMode { Open, Save };
    TMode Mode = Open;
    QString Title;
    // "Description|*.a;*.b|Description|*.c"
    QString Filter;
    // The chosen file type, from 1.
    int FilterIndex = 1;
    // The folder to open in; the current folder when empty.
    QString InitialDir;
    // Without its dot ("azi").
    QString DefaultExt;
    // Preset text of the file name box.
    QString FileName;
    // The key path the dialog keeps its size and recent folders under;
    // "Software\Quorvane" when empty.
    QString RegKey;
    TPylShowFileInfoEvent OnShowFileInfo;
    bool HideFileInfo = false;
};

// The program's explorer-style file dialog: a look-in box, a folder tree, a
// file list, the file name and file type boxes, the recent folders
// (HistCombo, "Recent &directories", at most 10, kept in section
// "RecentDir") and the file-information panel. It reads its recent folders
// and size ("FileDlgSize" of "WindowsInfo") when first shown and writes them
// when destroyed, also after Cancel.
class TPylNewFileDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPylNewFileDlg(const TFileDlgOptions& options, QWidget* parent = nullptr);
    ~TPylNewFileDlg() override;

    // ---- State ---------------------------------------------------------------------
    QString CurrentFolder() const { return currentFolder_; }
    // Shows a folder in the tree, the look-in box and the file list; the
    // text of the file name box stays as it was.
    void SetCurrentFolder(const QString& folder);
    QString FileNameText() const;
    void SetFileNameText(const QString& text);
    // The chosen type, from 1; choosing one applies the save dialog's
    // extension rule.
    int FilterIndex() const;
    void SetFilterIndex(int index);
    // The save dialog's default extension (without dot) in force.
    QString DefaultExt() const { return defaultExt_; }
    QStringList RecentFolders() const { return recentFolders_; }
    // Chooses an entry of HistCombo: the folder is added to the recent
    // folders and shown.
    void ChooseRecentFolder(int index);
    // Selects a file of the list (as a click does) and shows its
    // information; false when the list does not hold it.
    bool SelectFile(const QString& path);
    // The file chosen with OK (full path).
    QString FileName() const { return fileName_; }
    bool ReadOnlyChecked() const;
    const TFileDlgOptions& Options() const { return options_; }

    // ---- Controls ------------------------------------------------------------------
    QComboBox* HistCombo = nullptr;
    QComboBox* LookIn = nullptr;
    QToolButton* UpButton = nullptr;
    QTreeView* FolderTree = nullptr;
    QListView* FileList = nullptr;
    QLineEdit* FileNameEdit = nullptr;
    QComboBox* FileTypeCombo = nullptr;
    QCheckBox* ReadOnlyCheck = nullptr;
    QFrame* FileInfoPanel = nullptr;
    QLabel* TitleLabel = nullptr;
    QLabel* FileTitle = nullptr;
    QLabel* VarLab = nullptr;
    QLabel* Vars = nullptr;
    QLabel* CaseLab = nullptr;
    QLabel* Cases = nullptr;

public slots:
    // OK: checks the path of the file name box (and, for opening, that the
    // file exists; for saving, read-only and overwriting), adds the current
    // folder to the recent folders and closes. A folder name enters it.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void prepare();
    void fillHistCombo();
    void fillLookIn();
    void applyTypeFilter();
    void applyExtensionRule();
    void clearInfo();
    void showInfo(const QModelIndex& index);
    void listActivated(const QModelIndex& index);
    void treeClicked(const QModelIndex& index);
    void stretchFileTitle();
    void revealInTree();
    bool finishFileName(QString& path);

    QFileIconProvider iconProvider_;  // declared before the models that use it
    TFileDlgOptions options_;
    QStringList extensions_;  // save dialog: one per file type
    QString defaultExt_;
    QString currentFolder_;
    QStringList recentFolders_;
    QString fileName_;
    QFileSystemModel* treeModel_ = nullptr;
    QFileSystemModel* listModel_ = nullptr;
    QSplitter* splitter_ = nullptr;
    bool prepared_ = false;
};
