#include "worksheets/gui/TPylForm.h"

#include <QCloseEvent>
#include <QDataStream>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMetaObject>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>

#include "model/StreamIO.h"
#include "shell/core/MessageServices.h"
#include "shell/core/ShellErrors.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TStatusCtrls.h"
#include "worksheets/gui/FontStyles.h"
#include "worksheets/gui/PrinterSelection.h"

namespace {

const QString Section = QString::fromLatin1(TPylForm::SettingsSection);

std::function<bool()>& DesktopLoadingQuery()
{
    static std::function<bool()> query;
    return query;
}

// An unreadable value counts as absent.
int ReadIntSetting(const QString& ident, int def)
{
    try {
        return IniFile().ReadInteger(Section, ident, def);
    } catch (const std::exception&) {
        return def;
    }
}

}  // namespace

TPylForm::TPylForm(const QString& className, QWidget* parent)
    : QWidget(parent), FClassName(className.left(80)), FUndoStack(std::make_unique<TUndoStack>())
{
    setObjectName(FClassName);
    FDecimals = ReadIntSetting(FClassName + QStringLiteral("_Deci"), 3);
    attachPlacedWindow();
}

TPylForm::~TPylForm() = default;

void TPylForm::Undo()
{
    FUndoStack->Undo(1);
}

void TPylForm::Redo()
{
    FUndoStack->Redo(1);
}

void TPylForm::UpdateStatus()
{
    StatusCtrls().SetModifiedText(GetModified() ? QStringLiteral("Modified") : QString());
}

void TPylForm::SetCloseEnabled(bool enable)
{
    FCloseEnabled = enable;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub)
        return;
    // The caption's close button and the window menu's Close entry.
    if (sub->windowFlags().testFlag(Qt::WindowCloseButtonHint) != enable) {
        const bool visible = sub->isVisible();
        sub->setWindowFlag(Qt::WindowCloseButtonHint, enable);
        if (visible)
            sub->show();
    }
    if (QMenu* menu = sub->systemMenu())
        for (QAction* a : menu->actions())
            if (a->shortcut() == QKeySequence(QKeySequence::Close) ||
                a->text().remove('&').startsWith(QStringLiteral("Close")))
                a->setEnabled(enable);
}

void TPylForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && StatusCtrls().IsBusy()) {
        StatusCtrls().RequestAbort();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TPylForm::closeEvent(QCloseEvent* event)
{
    if (!FCloseEnabled && !StatusCtrls().ClosingAll()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    if (event->isAccepted())
        SaveSettings();
}

// ---- Settings and desktop record ------------------------------------------------------------

void TPylForm::SetDesktopLoadingQuery(std::function<bool()> query)
{
    DesktopLoadingQuery() = std::move(query);
}

bool TPylForm::DesktopLoading()
{
    return DesktopLoadingQuery() && DesktopLoadingQuery()();
}

void TPylForm::SetDecimals(int n)
{
    FDecimals = n;
    IniFile().WriteInteger(Section, FClassName + QStringLiteral("_Deci"), n);
}

void TPylForm::SetPageMargins(double left, double right, double top, double bottom)
{
    FMarginLeft = left;
    FMarginRight = right;
    FMarginTop = top;
    FMarginBottom = bottom;
    QStringList parts;
    for (double m : {left, right, top, bottom})
        parts << QString::number(m, 'f', 2);
    IniFile().WriteString(Section, FClassName + QStringLiteral("PageMarg"),
                          parts.join(QLatin1Char(',')));
}

void TPylForm::SetPrintBorder(bool on)
{
    FPrintBorder = on;
    IniFile().WriteBool(Section, FClassName + QStringLiteral("PrintBorder"), on);
}

void TPylForm::PrinterChanged()
{
    if (!PrintersExist())
        return;
    const int current = CurrentPrinterIndex();
    if (current == FPrinterIndex)
        return;
    FPrinterIndex = current;
    FPrinterName = PrinterNameAt(current).left(255);
    if (!DesktopLoading())
        SavePrinterSetting();
}

void TPylForm::SavePrinterSetting()
{
    IniFile().WriteString(Section, FClassName + QStringLiteral("_Printer"),
                          QStringLiteral("%1,%2").arg(FPrinterIndex).arg(FPrinterName));
}

void TPylForm::LoadPrinterSettings()
{
    if (PrintersExist()) {
        const QString text = IniFile().ReadString(Section, FClassName + QStringLiteral("_Printer"));
        if (text.isEmpty()) {
            FPrinterIndex = -1;
            SelectPrinter(-1);
        } else {
            // The name may hold commas: only the first one ends the index.
            const qsizetype comma = text.indexOf(QLatin1Char(','));
            bool ok = false;
            const int index = text.left(comma < 0 ? text.size() : comma).trimmed().toInt(&ok);
            const QString name = comma < 0 ? QString() : text.mid(comma + 1);
            const QStringList names = PrinterNames();
            if (!ok || index >= names.size())
                SelectPrinter(-1);
            else if (index >= 0 && names[index] == name)
                SelectPrinter(index);
            else
                SelectPrinter(static_cast<int>(names.indexOf(name)));
        }
        PrinterChanged();
    }
    // Margins and border also count for printing to files when no printer
    // is installed.
    loadPageSettings();
}

void TPylForm::loadPageSettings()
{
    FMarginLeft = FMarginRight = FMarginTop = FMarginBottom = 1;
    const QStringList margins =
        IniFile()
            .ReadString(Section, FClassName + QStringLiteral("PageMarg"), QStringLiteral("1,1,1,1"))
            .split(QLatin1Char(','));
    if (margins.size() == 4) {
        double v[4];
        bool all = true;
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            v[i] = margins[i].trimmed().toDouble(&ok);
            all = all && ok && v[i] >= 0;
        }
        if (all) {
            FMarginLeft = v[0];
            FMarginRight = v[1];
            FMarginTop = v[2];
            FMarginBottom = v[3];
        }
    }
    FPrintBorder = IniFile().ReadBool(Section, FClassName + QStringLiteral("PrintBorder"), false);
}

void TPylForm::WritePrinter(QDataStream& stream)
{
    AziStream::WriteString(stream, FPrinterName);
}

void TPylForm::ReadPrinter(QDataStream& stream)
{
    const QString name = AziStream::ReadString(stream);
    const int index = static_cast<int>(PrinterNames().indexOf(name));
    if (!name.isEmpty() && index >= 0) {
        SelectPrinter(index);
        FPrinterIndex = index;
        FPrinterName = name.left(255);
    }
    loadPageSettings();
}

void TPylForm::SaveFontSetting(const QFont& font)
{
    IniFile().WriteString(Section, FClassName + QStringLiteral("_Font"), FontToSettingText(font));
}

void TPylForm::LoadFontSetting(QFont& font)
{
    FontFromSettingText(IniFile().ReadString(Section, FClassName + QStringLiteral("_Font")), font);
}

void TPylForm::SaveSettings()
{
    SavePlacement();
    SavePrinterSetting();
    IniFile().WriteInteger(Section, FClassName + QStringLiteral("_Deci"), FDecimals);
}

void TPylForm::LoadSettings()
{
    LoadPrinterSettings();
    FDecimals = ReadIntSetting(FClassName + QStringLiteral("_Deci"), 3);
    if (DesktopLoading())
        return;
    const TWindowPlacement placement = StoredPlacement();
    if (!placement.IsValid())
        return;
    ApplyPlacement(placement);
    // Minimized and maximized windows get their placement once more after
    // the window has settled.
    if (placement.IsMinimized() || placement.IsMaximized())
        QMetaObject::invokeMethod(
            this, [this, placement] { ApplyPlacement(placement); }, Qt::QueuedConnection);
}

void TPylForm::SaveToStream(QDataStream& stream)
{
    Placement().Write(stream);
    WritePrinter(stream);
    const quint16 d = static_cast<quint16>(static_cast<qint16>(FDecimals));
    AziStream::WriteByte(stream, static_cast<quint8>(d & 0xFF));
    AziStream::WriteByte(stream, static_cast<quint8>(d >> 8));
}

void TPylForm::LoadFromStream(QDataStream& stream)
{
    const TWindowPlacement placement = TWindowPlacement::Read(stream);
    if (placement.IsValid())
        ApplyPlacement(placement);
    ReadPrinter(stream);
    const quint8 lo = AziStream::ReadByte(stream);
    const quint8 hi = AziStream::ReadByte(stream);
    FDecimals = static_cast<qint16>(static_cast<quint16>(lo | (hi << 8)));
}

// ---- Placement -----------------------------------------------------------------------------

QWidget* TPylForm::PlacedWindow() const
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub;
    return const_cast<TPylForm*>(this);
}

TWindowPlacement TPylForm::Placement() const
{
    const QWidget* w = PlacedWindow();
    TWindowPlacement p;
    p.Length = TWindowPlacement::RecordLength;
    const bool normal = !w->isMinimized() && !w->isMaximized();
    if (w->isMinimized()) {
        p.ShowCmd = TWindowPlacement::swShowMinimized;
        p.MinX = w->x();
        p.MinY = w->y();
    } else if (w->isMaximized()) {
        p.ShowCmd = TWindowPlacement::swShowMaximized;
    }
    p.SetNormalRect(normal || FNormalRect.isNull() ? w->geometry() : FNormalRect);
    return p;
}

void TPylForm::ApplyPlacement(const TWindowPlacement& placement)
{
    if (!placement.IsValid())
        return;
    QWidget* w = PlacedWindow();
    if (w->isMinimized() || w->isMaximized())
        w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    const QRect r = placement.NormalRect();
    FNormalRect = r;
    w->setGeometry(r);
    if (placement.IsMinimized())
        w->setWindowState((w->windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
    else if (placement.IsMaximized())
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void TPylForm::SavePlacement()
{
    IniFile().WriteString(Section, FClassName, Placement().ToText());
}

TWindowPlacement TPylForm::StoredPlacement() const
{
    return TWindowPlacement::FromText(IniFile().ReadString(Section, FClassName));
}

bool TPylForm::PushUndoItem(std::unique_ptr<TUndoItem> item, bool freeze)
{
    const bool kept = FUndoStack->Push(std::move(item), freeze);
    if (!kept)
        ShowMessageDlg(QStringLiteral("Undo Stack is full; only the last %1 actions can be undone")
                           .arg(FUndoStack->Capacity()),
                       mtInformation, mbOK);
    return kept;
}

void TPylForm::PageSetup()
{
    QPrinter& printer = CurrentPrinter();
    printer.setPageMargins(QMarginsF(FMarginLeft, FMarginTop, FMarginRight, FMarginBottom),
                           QPageLayout::Inch);
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QMarginsF m = printer.pageLayout().margins(QPageLayout::Inch);
    SetPageMargins(m.left(), m.right(), m.top(), m.bottom());
}

void TPylForm::Activated()
{
    if (PrintersExist())
        SelectPrinter(FPrinterIndex);
    UpdateStatus();
}

void TPylForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    if (!DesktopLoading())
        LoadSettings();
}

bool TPylForm::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        attachPlacedWindow();
    else if (event->type() == QEvent::WindowActivate && PlacedWindow() == this)
        Activated();
    return QWidget::event(event);
}

void TPylForm::attachPlacedWindow()
{
    QWidget* placed = PlacedWindow();
    if (placed == FWatched)
        return;
    if (FWatched) {
        FWatched->removeEventFilter(this);
        if (auto* old = qobject_cast<QMdiSubWindow*>(FWatched))
            disconnect(old, nullptr, this, nullptr);
    }
    FWatched = placed;
    FWatched->installEventFilter(this);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(placed))
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
                    if (newState.testFlag(Qt::WindowActive) && !oldState.testFlag(Qt::WindowActive))
                        Activated();
                });
}

bool TPylForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FWatched && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        QWidget* w = FWatched;
        if (!w->isMinimized() && !w->isMaximized()) {
            FNormalRect = w->geometry();
            // Moving or resizing a shown window in the normal state writes
            // its placement at once.
            if (FShown && w->isVisible() && !DesktopLoading())
                SavePlacement();
        }
    }
    return QWidget::eventFilter(watched, event);
}
