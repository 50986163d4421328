#include "worksheets/gui/TInsDelRowColDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <climits>

TInsDelRowColDlg::TInsDelRowColDlg(bool deleting, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InsDelRowColDlg"));
    setWindowTitle(deleting ? QStringLiteral("Delete Rows/Columns")
                            : QStringLiteral("Insert Rows/Columns"));

    actionGroup_ = new QGroupBox(deleting ? QStringLiteral("Delete") : QStringLiteral("Insert"));
    actionGroup_->setObjectName(QStringLiteral("InsertType"));
    rows_ = new QRadioButton(QStringLiteral("&Rows"));
    cols_ = new QRadioButton(QStringLiteral("&Columns"));
    rows_->setChecked(true);
    auto* typeLayout = new QVBoxLayout(actionGroup_);
    typeLayout->addWidget(rows_);
    typeLayout->addWidget(cols_);

    auto* whereGroup = new QGroupBox(QStringLiteral("Where"));
    whereGroup->setObjectName(QStringLiteral("InsertWhere"));
    atCursor_ = new QRadioButton(QStringLiteral("At Cur&sor"));
    atEnd_ = new QRadioButton(QStringLiteral("At &End"));
    atCursor_->setChecked(true);
    auto* whereLayout = new QVBoxLayout(whereGroup);
    whereLayout->addWidget(atCursor_);
    whereLayout->addWidget(atEnd_);

    countLabel_ = new QLabel(deleting ? QStringLiteral("Number to Delete:")
                                      : QStringLiteral("Number to Add:"));
    numAdd_ = new QSpinBox;
    numAdd_->setObjectName(QStringLiteral("NumAdd"));
    numAdd_->setRange(1, INT_MAX);
    numAdd_->setValue(1);
    countLabel_->setBuddy(numAdd_);

    auto* groups = new QHBoxLayout;
    groups->addWidget(actionGroup_);
    groups->addWidget(whereGroup);
    auto* count = new QHBoxLayout;
    count->addWidget(countLabel_);
    count->addWidget(numAdd_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(count);
    layout->addWidget(buttons);
}

bool TInsDelRowColDlg::Rows() const
{
    return rows_->isChecked();
}

bool TInsDelRowColDlg::AtEnd() const
{
    return atEnd_->isChecked();
}

int TInsDelRowColDlg::Count() const
{
    return numAdd_->value();
}

void TInsDelRowColDlg::SetRows(bool rows)
{
    (rows ? rows_ : cols_)->setChecked(true);
}

void TInsDelRowColDlg::SetAtEnd(bool atEnd)
{
    (atEnd ? atEnd_ : atCursor_)->setChecked(true);
}

void TInsDelRowColDlg::SetCount(int n)
{
    numAdd_->setValue(n);
}
