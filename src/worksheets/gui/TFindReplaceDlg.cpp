/*
 * Builds the find dialog, or with replacing the replace dialog, entirely in the constructor. The
 * replace field and the Replace and Replace All buttons exist only when replacing, and the Up/Down
 * group only when finding. The getters test those pointers and fall back when a widget is absent.
 * Button clicks are only re-emitted as the FindNext, Replace and ReplaceAll signals, and Cancel
 * rejects. done emits Closed only when the dialog was visible before it closed.
 */
#include "worksheets/gui/TFindReplaceDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFindReplaceDlg::TFindReplaceDlg(bool replacing, QWidget* parent)
    : QDialog(parent), replacing_(replacing)
{
    setObjectName(replacing ? QStringLiteral("ReplaceDialog1") : QStringLiteral("FindDialog1"));
    setWindowTitle(replacing ? QStringLiteral("Replace") : QStringLiteral("Find"));
    // Not modal, so the editor behind it stays usable while it is open.
    setModal(false);

    auto* fields = new QGridLayout;
    find_ = new QLineEdit;
    find_->setObjectName(QStringLiteral("FindText"));
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"));
    // The buddy lets the label's mnemonic move the focus into the field.
    findLabel->setBuddy(find_);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(find_, 0, 1);
    // When finding, replace_ stays nullptr; ReplaceText and SetReplaceText test it.
    if (replacing) {
        replace_ = new QLineEdit;
        replace_->setObjectName(QStringLiteral("ReplaceText"));
        auto* replaceLabel = new QLabel(QStringLiteral("Re&place with:"));
        replaceLabel->setBuddy(replace_);
        fields->addWidget(replaceLabel, 1, 0);
        fields->addWidget(replace_, 1, 1);
    }

    wholeWord_ = new QCheckBox(QStringLiteral("Match &whole word only"));
    matchCase_ = new QCheckBox(QStringLiteral("Match &case"));
    auto* options = new QVBoxLayout;
    options->addWidget(wholeWord_);
    options->addWidget(matchCase_);
    auto* lower = new QHBoxLayout;
    lower->addLayout(options);
    // When replacing, up_ and down_ stay nullptr, which Down reads as downward.
    if (!replacing) {
        auto* direction = new QGroupBox(QStringLiteral("Direction"));
        up_ = new QRadioButton(QStringLiteral("&Up"));
        down_ = new QRadioButton(QStringLiteral("&Down"));
        // A new find dialog starts searching downward.
        down_->setChecked(true);
        auto* dirLayout = new QHBoxLayout(direction);
        dirLayout->addWidget(up_);
        dirLayout->addWidget(down_);
        lower->addWidget(direction);
    }

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(lower);
    left->addStretch();

    auto* buttons = new QVBoxLayout;
    findNext_ = new QPushButton(QStringLiteral("&Find Next"));
    // As the default button, Find Next answers Enter pressed in a field.
    findNext_->setDefault(true);
    buttons->addWidget(findNext_);
    // No search happens here; the click only becomes the FindNext signal.
    connect(findNext_, &QPushButton::clicked, this, &TFindReplaceDlg::FindNext);
    if (replacing) {
        replaceBtn_ = new QPushButton(QStringLiteral("&Replace"));
        replaceAll_ = new QPushButton(QStringLiteral("Replace &All"));
        buttons->addWidget(replaceBtn_);
        buttons->addWidget(replaceAll_);
        connect(replaceBtn_, &QPushButton::clicked, this, &TFindReplaceDlg::Replace);
        connect(replaceAll_, &QPushButton::clicked, this, &TFindReplaceDlg::ReplaceAll);
    }
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    // Cancel goes through reject and so through done, which emits Closed.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    // The stretch factor gives extra width to the fields and options rather than the buttons.
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    // The buttons wait for a text to find.
    const auto enable = [this] {
        const bool any = !find_->text().isEmpty();
        findNext_->setEnabled(any);
        // replaceAll_ is created together with replaceBtn_, so one test covers both.
        if (replaceBtn_) {
            replaceBtn_->setEnabled(any);
            replaceAll_->setEnabled(any);
        }
    };
    connect(find_, &QLineEdit::textChanged, this, enable);
    // Called once so that an empty initial text starts with the buttons disabled.
    enable();
}

QString TFindReplaceDlg::FindText() const
{
    return find_->text();
}

void TFindReplaceDlg::SetFindText(const QString& text)
{
    find_->setText(text);
}

QString TFindReplaceDlg::ReplaceText() const
{
    // Without a replace field the text is an empty string.
    return replace_ ? replace_->text() : QString();
}

void TFindReplaceDlg::SetReplaceText(const QString& text)
{
    if (replace_)
        replace_->setText(text);
}

bool TFindReplaceDlg::WholeWord() const
{
    return wholeWord_->isChecked();
}

bool TFindReplaceDlg::MatchCase() const
{
    return matchCase_->isChecked();
}

bool TFindReplaceDlg::Down() const
{
    // No up_ (the replace dialog) counts as downward; otherwise only a checked Up searches upward.
    return !up_ || !up_->isChecked();
}

void TFindReplaceDlg::done(int result)
{
    // Visibility is read before QDialog::done hides the dialog, so a dialog that was already
    // hidden emits no Closed.
    const bool wasVisible = isVisible();
    QDialog::done(result);
    if (wasVisible)
        emit Closed();
}
