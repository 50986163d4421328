#include "shell/gui/TErrorWindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "shell/core/TProcStack.h"
#include "shell/gui/HelpTopics.h"
#include "shell/gui/MainFormAccess.h"

TErrorWindow::TErrorWindow(const QString& text, const QStringList& details, int helpContext,
                           QWidget* parent)
    : QDialog(parent), text_(text), details_(details)
{
    setObjectName(QStringLiteral("ErrorWindow"));
    setWindowTitle(QStringLiteral("Azimara - Error"));

    auto* icon = new QLabel;
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);
    auto* label = new QLabel(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    label->setObjectName(QStringLiteral("ErrorText"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(320);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(8);
    top->addWidget(label, 1);

    detailView_ = new QPlainTextEdit;
    detailView_->setObjectName(QStringLiteral("ErrorDetails"));
    detailView_->setReadOnly(true);
    QStringList lines = details_;
    if (!ProcStack().Current().isEmpty())
        lines << QStringLiteral("Operation: ") + ProcStack().Current();
    detailView_->setPlainText(lines.join('\n'));
    detailView_->setVisible(false);
    detailView_->setMinimumHeight(110);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    if (!lines.isEmpty()) {
        detailButton_ =
            buttons->addButton(QStringLiteral("&Details >>"), QDialogButtonBox::ActionRole);
        connect(detailButton_, &QPushButton::clicked, this, &TErrorWindow::toggleDetails);
    }
    if (helpContext != 0) {
        QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
        connect(help, &QPushButton::clicked, this, [helpContext] { ShowHelpTopic(helpContext); });
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(detailView_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TErrorWindow::DetailsShown() const
{
    return !detailView_->isHidden();
}

void TErrorWindow::toggleDetails()
{
    const bool show = detailView_->isHidden();
    detailView_->setVisible(show);
    detailButton_->setText(show ? QStringLiteral("<< &Details") : QStringLiteral("&Details >>"));
}

void TErrorWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterWidgetOnMainForm(this);
}
