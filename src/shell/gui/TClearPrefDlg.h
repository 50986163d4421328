#pragma once

#include <QDialog>

class QPushButton;

// "Clear user preferences": erases the whole settings store and creates it
// again. Opened from the About box's "Fi&x problems" button.
class TClearPrefDlg : public QDialog {
    Q_OBJECT
public:
    explicit TClearPrefDlg(QWidget* parent = nullptr);

    QPushButton* ClearBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

public slots:
    // Erases the store, reports "Preferences reset." or the error text, and
    // recreates the store in both cases.
    void ClearPreferences();
};
