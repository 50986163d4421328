#pragma once

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TRecentFileList2;

// The "Program Preferences" dialog: the program's options on the General
// page and the optional warnings of section "Dialogs" on the Warnings page.
// OK writes every setting (and sets the recent-file list's maximum, which
// reloads and rewrites it); Cancel writes nothing.
//
// The main window runs it as
//   TAziPreferences dlg(frame.AutoRest(), frame.ShowLogo(), &recentFiles, &frame);
//   if (dlg.exec() == QDialog::Accepted) {
//       frame.SetAutoRest(dlg.AutoRestoreChosen());
//       frame.SetShowLogo(dlg.ShowLogoChosen());
//       frame.ApplyPreferences();   // grid lines, logo, menu style
//   }
class TAziPreferences : public QDialog {
    Q_OBJECT
public:
    // autoRestInForce and showLogoInForce preset their boxes when the
    // settings have no value yet; recentFiles may be null.
    TAziPreferences(bool autoRestInForce, bool showLogoInForce, TRecentFileList2* recentFiles,
                    QWidget* parent = nullptr);

    // The choices, read after OK.
    bool AutoRestoreChosen() const;
    bool ShowLogoChosen() const;

    // Writes every setting from the controls (what OK does).
    void SaveSettings();

    // Controls, named as the dialog's parts.
    QTabWidget* PageControl = nullptr;
    QWidget* GeneralPage = nullptr;
    QWidget* WarningsPage = nullptr;
    QCheckBox* AutoRestore = nullptr;
    QCheckBox* CreateBAKFiles = nullptr;
    QCheckBox* ShowLogo = nullptr;
    QCheckBox* GroupVer1 = nullptr;
    QCheckBox* XPMenus = nullptr;
    QSpinBox* RecentFiles = nullptr;
    QCheckBox* GridDataEditor = nullptr;
    QCheckBox* GridResWin = nullptr;
    QListWidget* OptWarnings = nullptr;
    QPushButton* EnableAllBtn = nullptr;
    QPushButton* DisableAllBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // The help topic of the page shown.
    int HelpTopicOfPage() const;

public slots:
    void accept() override;
    void EnableAll();
    void DisableAll();

private:
    void buildGeneralPage();
    void buildWarningsPage();
    void loadSettings(bool autoRestInForce, bool showLogoInForce);
    void setAllWarnings(bool on);

    TRecentFileList2* recentFiles_;
};
