#include "shell/gui/TStatusWin.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <exception>

#include "model/TAzi2Dat.h"
#include "model/TAziTempGroup.h"
#include "shell/core/MessageServices.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/TStatusCtrls.h"
#include "shell/gui/TAziWorkspace.h"

namespace {
constexpr int kClientWidth = 406;
constexpr int kLabelLeft = 16;
constexpr int kLineHeight = 18;
}  // namespace

TStatusWin::TStatusWin(TAziWorkspace& workspace, QWidget* parent)
    : TPylForm(QStringLiteral("TStatusWin"), parent), workspace_(workspace)
{
    setWindowTitle(QStringLiteral("Currently open file"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    setFont(f);

    groupBox_ = new QGroupBox(QStringLiteral("Data file"), this);
    groupBox_->setObjectName(QStringLiteral("GroupBox1"));
    const auto makeLabel = [this](const char* name, int top, int lines) {
        auto* label = new QLabel(groupBox_);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(kLabelLeft, top, kClientWidth - 2 * kLabelLeft, kLineHeight * lines);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    };
    dataFilename_ = makeLabel("DataFilename", 26, 1);
    dataRowsCols_ = makeLabel("DataRowsCols", 26 + kLineHeight + 4, 1);
    dataTitle_ = makeLabel("DataTitle", 26 + 2 * (kLineHeight + 4), 2);
    dataTitle_->setWordWrap(true);
    const int boxHeight = dataTitle_->geometry().bottom() + 10;
    groupBox_->setGeometry(0, 0, kClientWidth, boxHeight);

    // The window is exactly as high as its group box.
    resize(kClientWidth, boxHeight);
    setMinimumSize(160, boxHeight);
    workspace_.StatusWin = this;
}

TStatusWin::~TStatusWin() = default;

QString TStatusWin::ClosingWhileBusyQuestion()
{
    return QStringLiteral(
        " Warning - closing this window while calculations are being performed can cause "
        "program errors. \r\n\r\nContinue closing this window?");
}

QSize TStatusWin::sizeHint() const
{
    return QSize(kClientWidth, groupBox_->height());
}

void TStatusWin::Refresh()
{
    if (TAzi2Dat* data = workspace_.DataSet()) {
        QString name = data->FileName().isEmpty() ? QStringLiteral("Unnamed") : data->FileName();
        if (data->ReadOnly())
            name += QStringLiteral(" (read only)");
        dataFilename_->setText(name);
        int cases = 0;
        try {
            cases = data->GetCaseCount();
        } catch (const std::exception&) {
            cases = data->LastCaseCount();
        }
        QString size =
            QStringLiteral("%1 variables and %2 cases").arg(data->GetVarCount()).arg(cases);
        if (const TAziTempGroup* group = data->SubgroupingVar())
            size += QStringLiteral(", subgrouped by variable \"%1\"").arg(group->Name());
        dataRowsCols_->setText(size);
        dataTitle_->setText(data->Title());
    } else {
        dataFilename_->setText(QStringLiteral("None"));
        dataRowsCols_->clear();
        dataTitle_->clear();
    }
    UpdateStatus();
    if (workspace_.UpdateTitle)
        workspace_.UpdateTitle();
}

bool TStatusWin::GetModified() const
{
    const TAzi2Dat* data = workspace_.DataSet();
    return data && data->IsModified();
}

void TStatusWin::SetModified(bool flag)
{
    if (TAzi2Dat* data = workspace_.DataSet())
        data->ChangeModified(flag);
    UpdateStatus();
}

void TStatusWin::showEvent(QShowEvent* event)
{
    TPylForm::showEvent(event);
    Refresh();
}

void TStatusWin::resizeEvent(QResizeEvent* event)
{
    TPylForm::resizeEvent(event);
    layoutLabels();
}

void TStatusWin::layoutLabels()
{
    // Every group box takes the window's width; every label the group box's
    // width less twice its own left offset.
    for (QGroupBox* box : findChildren<QGroupBox*>()) {
        box->resize(width(), box->height());
        for (QLabel* label : box->findChildren<QLabel*>())
            label->resize(box->width() - 2 * label->x(), label->height());
    }
}

void TStatusWin::closeEvent(QCloseEvent* event)
{
    if (StatusCtrls().ClosingAll()) {
        // Asked by the close-all: a calculation in progress asks, otherwise
        // the data set's save question decides.
        bool allow = true;
        if (StatusCtrls().IsBusy()) {
            allow = ShowMessageDlg(ClosingWhileBusyQuestion(), mtWarning, mbYes | mbNo) == mrYes;
        } else if (TAzi2Dat* data = workspace_.DataSet()) {
            try {
                allow = data->AskSave();
            } catch (const SilentAbort&) {
                allow = false;
            }
        }
        if (allow)
            event->accept();
        else
            event->ignore();
        return;
    }
    if (!CloseEnabled()) {
        event->ignore();
        return;
    }
    // The close command never closes this window alone: it closes the data
    // file with every window.
    event->ignore();
    if (StatusCtrls().IsBusy() &&
        ShowMessageDlg(ClosingWhileBusyQuestion(), mtWarning, mbYes | mbNo) != mrNo)
        StatusCtrls().RequestAbort();
    QTimer::singleShot(0, this, &TStatusWin::runCloseAll);
}

void TStatusWin::runCloseAll()
{
    if (!workspace_.CloseAll)
        return;
    try {
        workspace_.CloseAll();
    } catch (const SilentAbort&) {
    }
}
