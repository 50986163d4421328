#include "shell/gui/TCustomizeDlg.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString plainCaption(const QAction* a)
{
    return a->text().remove('&').remove(QStringLiteral("..."));
}
const QString kSeparator = QStringLiteral("-");
const QString kSeparatorText = QStringLiteral("------ Separator ------");
}  // namespace

TCustomizeDlg::TCustomizeDlg(const QList<QAction*>& actions, const QStringList& current,
                             const QStringList& defaults, QWidget* parent)
    : QDialog(parent), actions_(actions)
{
    setObjectName(QStringLiteral("CustomizeDlg"));
    setWindowTitle(QStringLiteral("Customize"));

    available_ = new QListWidget;
    available_->setObjectName(QStringLiteral("AvailableCommands"));
    toolBar_ = new QListWidget;
    toolBar_->setObjectName(QStringLiteral("ToolBarCommands"));
    for (QAction* a : actions_) {
        auto* item = new QListWidgetItem(a->icon(), plainCaption(a), available_);
        item->setData(Qt::UserRole, a->objectName());
    }

    addBtn_ = new QPushButton(QStringLiteral("&Add >>"));
    removeBtn_ = new QPushButton(QStringLiteral("<< &Remove"));
    auto* sepBtn = new QPushButton(QStringLiteral("&Separator"));
    upBtn_ = new QPushButton(QStringLiteral("Move &Up"));
    downBtn_ = new QPushButton(QStringLiteral("Move &Down"));
    auto* resetBtn = new QPushButton(QStringLiteral("R&eset"));

    connect(addBtn_, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* it = available_->currentItem()) {
            const int row =
                toolBar_->currentRow() < 0 ? toolBar_->count() : toolBar_->currentRow() + 1;
            addItem(it->data(Qt::UserRole).toString(), row);
        }
    });
    connect(sepBtn, &QPushButton::clicked, this, [this] {
        const int row = toolBar_->currentRow() < 0 ? toolBar_->count() : toolBar_->currentRow() + 1;
        addItem(kSeparator, row);
    });
    connect(removeBtn_, &QPushButton::clicked, this, [this] {
        delete toolBar_->takeItem(toolBar_->currentRow());
        updateButtons();
    });
    const auto move = [this](int by) {
        const int row = toolBar_->currentRow();
        const int to = row + by;
        if (row < 0 || to < 0 || to >= toolBar_->count())
            return;
        QListWidgetItem* it = toolBar_->takeItem(row);
        toolBar_->insertItem(to, it);
        toolBar_->setCurrentRow(to);
    };
    connect(upBtn_, &QPushButton::clicked, this, [move] { move(-1); });
    connect(downBtn_, &QPushButton::clicked, this, [move] { move(1); });
    connect(resetBtn, &QPushButton::clicked, this, [this, defaults] { fill(defaults); });
    connect(available_, &QListWidget::currentRowChanged, this, &TCustomizeDlg::updateButtons);
    connect(toolBar_, &QListWidget::currentRowChanged, this, &TCustomizeDlg::updateButtons);
    connect(available_, &QListWidget::itemDoubleClicked, addBtn_, &QPushButton::click);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton* b : {addBtn_, removeBtn_, sepBtn, upBtn_, downBtn_, resetBtn})
        middle->addWidget(b);
    middle->addStretch();

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Co&mmands:")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("&Tool bar buttons:")), 0, 2);
    grid->addWidget(available_, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(toolBar_, 1, 2);
    grid->addWidget(buttons, 2, 0, 1, 3);
    static_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget())->setBuddy(available_);
    static_cast<QLabel*>(grid->itemAtPosition(0, 2)->widget())->setBuddy(toolBar_);

    fill(current);
    resize(560, 420);
}

void TCustomizeDlg::fill(const QStringList& commands)
{
    toolBar_->clear();
    for (const QString& name : commands)
        addItem(name, toolBar_->count());
    toolBar_->setCurrentRow(-1);
    updateButtons();
}

void TCustomizeDlg::addItem(const QString& name, int row)
{
    if (name == kSeparator) {
        auto* item = new QListWidgetItem(kSeparatorText);
        item->setData(Qt::UserRole, kSeparator);
        toolBar_->insertItem(row, item);
    } else {
        for (QAction* a : actions_)
            if (a->objectName() == name) {
                auto* item = new QListWidgetItem(a->icon(), plainCaption(a));
                item->setData(Qt::UserRole, name);
                toolBar_->insertItem(row, item);
                break;
            }
    }
    toolBar_->setCurrentRow(row);
    updateButtons();
}

void TCustomizeDlg::updateButtons()
{
    addBtn_->setEnabled(available_->currentItem() != nullptr);
    const int row = toolBar_->currentRow();
    removeBtn_->setEnabled(row >= 0);
    upBtn_->setEnabled(row > 0);
    downBtn_->setEnabled(row >= 0 && row < toolBar_->count() - 1);
}

QStringList TCustomizeDlg::ToolBarCommands() const
{
    QStringList names;
    for (int i = 0; i < toolBar_->count(); ++i)
        names << toolBar_->item(i)->data(Qt::UserRole).toString();
    return names;
}
