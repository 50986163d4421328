#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The find dialog, or with replacing the replace dialog, of the data editor:
// the text to find (and its replacement), whole-word and match-case choices,
// the direction (find only), and Find Next, Replace, Replace All and Cancel.
// It is not modal; the editor answers its signals.
class TFindReplaceDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFindReplaceDlg(bool replacing, QWidget* parent = nullptr);

    bool Replacing() const { return replacing_; }
    QString FindText() const;
    void SetFindText(const QString& text);
    QString ReplaceText() const;
    void SetReplaceText(const QString& text);
    bool WholeWord() const;
    bool MatchCase() const;
    // Replacing always searches downwards.
    bool Down() const;

    QLineEdit* FindEdit() const { return find_; }
    QLineEdit* ReplaceEdit() const { return replace_; }
    QCheckBox* WholeWordBox() const { return wholeWord_; }
    QCheckBox* MatchCaseBox() const { return matchCase_; }
    QRadioButton* UpButton() const { return up_; }
    QRadioButton* DownButton() const { return down_; }
    QPushButton* FindNextButton() const { return findNext_; }
    QPushButton* ReplaceButton() const { return replaceBtn_; }
    QPushButton* ReplaceAllButton() const { return replaceAll_; }

signals:
    void FindNext();
    void Replace();
    void ReplaceAll();
    // The dialog closed (Cancel, Esc or its close box, which rejects it).
    void Closed();

protected:
    void done(int result) override;

private:
    bool replacing_;
    QLineEdit* find_;
    QLineEdit* replace_ = nullptr;
    QCheckBox* wholeWord_;
    QCheckBox* matchCase_;
    QRadioButton* up_ = nullptr;
    QRadioButton* down_ = nullptr;
    QPushButton* findNext_;
    QPushButton* replaceBtn_ = nullptr;
    QPushButton* replaceAll_ = nullptr;
};
