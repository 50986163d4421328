#pragma once

#include <QDialog>

class QLineEdit;

// The data title dialog of Edit Title: DataTItle is preset with the title,
// focused and with nothing selected.
class TDataTitleDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 65007;

    explicit TDataTitleDlg(const QString& title, QWidget* parent = nullptr);

    QString Title() const;

    QLineEdit* DataTItle = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
