#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

// The program's error window: the error text, and, behind a "&Details >>"
// button, the detail lines (for example the operation that was running).
class TErrorWindow : public QDialog {
    Q_OBJECT
public:
    TErrorWindow(const QString& text, const QStringList& details, int helpContext,
                 QWidget* parent = nullptr);

    QString Text() const { return text_; }
    QStringList Details() const { return details_; }
    bool DetailsShown() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void toggleDetails();

    QString text_;
    QStringList details_;
    QPlainTextEdit* detailView_ = nullptr;
    QPushButton* detailButton_ = nullptr;
};
