#pragma once

#include <QDialog>

class QPushButton;
class QSpinBox;

// "New data file": how many variables the new, empty data file gets. The
// count starts at "NewSamps" (section "NewFile", default 20) and is written
// back on OK. "Switch to wizard mode" closes the dialog with SwitchResult.
class TNewFileDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 65005;
    // The result of exec() after the switch button.
    static constexpr int SwitchResult = 2;

    explicit TNewFileDlg(QWidget* parent = nullptr);

    int NewVarsValue() const;

    QSpinBox* NewVars = nullptr;
    QPushButton* SwitchButton = nullptr;
    QPushButton* OkButton = nullptr;

public slots:
    void accept() override;
};
