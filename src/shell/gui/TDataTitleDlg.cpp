#include "shell/gui/TDataTitleDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/gui/HelpTopics.h"

TDataTitleDlg::TDataTitleDlg(const QString& title, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TDataTitleDlg"));
    setWindowTitle(QStringLiteral("Data File Title"));
    auto* label = new QLabel(QStringLiteral("&Title of the data file:"), this);
    DataTItle = new QLineEdit(title, this);
    DataTItle->setObjectName(QStringLiteral("DataTItle"));
    DataTItle->setMinimumWidth(360);
    label->setBuddy(DataTItle);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowHelpTopic(HelpContext); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(DataTItle);
    layout->addStretch(1);
    layout->addWidget(buttons);
}

QString TDataTitleDlg::Title() const
{
    return DataTItle->text();
}

void TDataTitleDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // After the window's own first focus, which would select the whole text.
    QTimer::singleShot(0, this, [this] {
        DataTItle->setFocus(Qt::OtherFocusReason);
        DataTItle->deselect();
        DataTItle->end(false);
    });
}
