#include "shell/gui/TNotepad.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDataStream>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <memory>
#include <typeinfo>

#include "model/StreamIO.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TBusyBracket.h"
#include "shell/core/TSafeFile.h"
#include "shell/gui/HelpTopics.h"
#include "shell/gui/TAziWorkspace.h"
#include "shell/gui/TClearingUndoItem.h"
#include "shell/gui/TFontChangeUndoItem.h"
#include "shell/gui/TPastingUndoItem.h"
#include "shell/gui/TPylNewSaveDialog.h"
#include "shell/gui/TTypingUndoItem.h"
#include "worksheets/gui/FontStyles.h"
#include "worksheets/gui/PrinterSelection.h"

namespace {

constexpr QChar kBackspace(8);
constexpr QChar kTab(9);
constexpr QChar kReturn(13);

}  // namespace

TNotepad::TNotepad(TAziWorkspace& workspace, QWidget* parent)
    : TPylForm(QStringLiteral("TNotepad"), parent), FWorkspace(workspace)
{
    setWindowTitle(QStringLiteral("Notepad"));

    FMemo = new QPlainTextEdit(this);
    FMemo->setObjectName(QStringLiteral("Memo1"));
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The window keeps its own undo steps.
    FMemo->setUndoRedoEnabled(false);
    FMemo->setTabChangesFocus(false);
    // Drops would change the text without an undo step.
    FMemo->setAcceptDrops(false);
    // A fixed-pitch font of 10 points, under the name of the family it
    // resolves to.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    font.setFamily(QFontInfo(font).family());
    FMemo->setFont(font);
    FMemo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FMemo, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        EndSequences();
        if (FPopupActions.isEmpty())
            return;
        QMenu menu(this);
        menu.addActions(FPopupActions);
        menu.exec(FMemo->viewport()->mapToGlobal(pos));
    });
    FMemo->installEventFilter(this);
    FMemo->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FMemo);
    setFocusProxy(FMemo);

    FFontDialog = new QFontDialog(this);
    FFontDialog->setObjectName(QStringLiteral("FontDialog1"));
    FFontDialog->setOption(QFontDialog::DontUseNativeDialog);

    resize(480, 320);
    takeNotes();
    FWorkspace.Notepad = this;
}

TNotepad::~TNotepad()
{
    leaveWorkspace();
}

void TNotepad::leaveWorkspace()
{
    if (FLeft)
        return;
    FLeft = true;
    giveNotes();
    if (FWorkspace.Notepad == this)
        FWorkspace.Notepad = nullptr;
}

void TNotepad::closeEvent(QCloseEvent* event)
{
    TPylForm::closeEvent(event);
    if (event->isAccepted())
        leaveWorkspace();
}

void TNotepad::EndSequences()
{
    FTyping = false;
    FDeleting = false;
}

QStringList TNotepad::Lines() const
{
    const QString text = FMemo->toPlainText();
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

void TNotepad::SetLines(const QStringList& lines)
{
    FMemo->setPlainText(lines.join(QLatin1Char('\n')));
}

void TNotepad::takeNotes()
{
    SetLines(FWorkspace.NotesText);
}

void TNotepad::giveNotes()
{
    FWorkspace.NotesText = Lines();
}

void TNotepad::SetPopupActions(const QList<QAction*>& actions)
{
    FPopupActions = actions;
}

// ---- Recording the keys ----------------------------------------------------------------------

namespace {

// The item the next Undo reverses when it is the newest one and of class T
// (exactly T when exact is set).
template <class T>
T* TopItem(TUndoStack& stack, bool exact)
{
    if (stack.Count() == 0 || stack.Current() != stack.Count() - 1)
        return nullptr;
    TUndoItem* item = stack.Item(stack.Current());
    if (exact && typeid(*item) != typeid(T))
        return nullptr;
    return dynamic_cast<T*>(item);
}

}  // namespace

void TNotepad::recordKey(const QKeyEvent& event)
{
    const int key = event.key();
    const bool backspace = key == Qt::Key_Backspace;
    const bool del = key == Qt::Key_Delete;
    QTextCursor cursor = FMemo->textCursor();

    if (cursor.hasSelection() && (backspace || del)) {
        EndSequences();
        PushUndoItem(
            std::make_unique<TClearingUndoItem>(FMemo, cursor.selectionStart(),
                                                cursor.selectedText(), cursor.selectionEnd()),
            false);
        return;
    }

    if (del) {
        // A Delete also ends a run of typing: the next character typed
        // starts a step of its own.
        FTyping = false;
        const int p = cursor.position();
        const QTextDocument* doc = FMemo->document();
        // The document's last character is the end of its last line, which
        // cannot be deleted.
        const QString next =
            p < doc->characterCount() - 1 ? QString(doc->characterAt(p)) : QString();
        TClearingUndoItem* top = TopItem<TClearingUndoItem>(UndoStack(), true);
        if (FDeleting && top) {
            top->AppendRemoved(next);
        } else {
            PushUndoItem(std::make_unique<TClearingUndoItem>(FMemo, p, next, p), false);
            FDeleting = true;
        }
        return;
    }

    FDeleting = false;
    QChar c;
    if (backspace)
        c = kBackspace;
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        c = kReturn;
    else if (!event.text().isEmpty())
        c = event.text().front();
    // The text box types nothing while Control is held without Alt.
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool control = mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier);
    if (c.isNull() || c.unicode() == 127 || (control && !backspace) ||
        (c.unicode() < 32 && c != kBackspace && c != kTab && c != kReturn)) {
        FTyping = false;
        return;
    }

    const int p = cursor.selectionStart();
    TTypingUndoItem* top = TopItem<TTypingUndoItem>(UndoStack(), false);
    if (FTyping && top) {
        top->Extend(c, p);
        return;
    }
    auto item = std::make_unique<TTypingUndoItem>(
        FMemo, cursor.selectionStart(), cursor.selectedText(),
        cursor.hasSelection() ? cursor.selectionEnd() : cursor.position());
    TTypingUndoItem* typing = item.get();
    PushUndoItem(std::move(item), false);
    typing->Extend(c, p);
    FTyping = true;
}

bool TNotepad::takeEditingKey(QKeyEvent& event)
{
    const std::pair<QKeySequence::StandardKey, void (TNotepad::*)()> routed[] = {
        {QKeySequence::Undo, &TNotepad::Undo},   {QKeySequence::Redo, &TNotepad::Redo},
        {QKeySequence::Cut, &TNotepad::Cut},     {QKeySequence::Copy, &TNotepad::Copy},
        {QKeySequence::Paste, &TNotepad::Paste}, {QKeySequence::SelectAll, &TNotepad::SelectAll},
    };
    for (const auto& [sequence, op] : routed)
        if (event.matches(sequence)) {
            (this->*op)();
            return true;
        }
    // Whole-word and whole-line deletions are not recorded: the box does
    // not get them.
    for (QKeySequence::StandardKey dropped :
         {QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine})
        if (event.matches(dropped))
            return true;
    if (event.key() == Qt::Key_Backspace &&
        (event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
        return true;
    return false;
}

bool TNotepad::eventFilter(QObject* watched, QEvent* event)
{
    // The base watches the window from its construction on, before the
    // text box exists.
    if (!FMemo)
        return TPylForm::eventFilter(watched, event);
    if (watched == FMemo && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1) {
            ShowHelpTopic(HelpTopic::Notepad);
            return true;
        }
        if (key->key() == Qt::Key_Escape)
            return TPylForm::eventFilter(watched, event);
        if (takeEditingKey(*key))
            return true;
        recordKey(*key);
    } else if (watched == FMemo->viewport()) {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            EndSequences();
            // The middle button would paste the selection without a step.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
                return true;
        }
    }
    return TPylForm::eventFilter(watched, event);
}

void TNotepad::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(HelpTopic::Notepad);
        event->accept();
        return;
    }
    TPylForm::keyPressEvent(event);
}

void TNotepad::showEvent(QShowEvent* event)
{
    const bool first = !Shown();
    TPylForm::showEvent(event);
    if (!first)
        return;
    takeNotes();
    SetModified(false);
}

// ---- The generic operations ------------------------------------------------------------------

bool TNotepad::GetModified() const
{
    return UndoStack().IsModified();
}

void TNotepad::SetModified(bool flag)
{
    UndoStack().SetModified(flag);
}

bool TNotepad::HasSelectedText() const
{
    return FMemo->textCursor().hasSelection();
}

void TNotepad::Cut()
{
    EndSequences();
    const QTextCursor cursor = FMemo->textCursor();
    if (!cursor.hasSelection())
        return;
    PushUndoItem(std::make_unique<TClearingUndoItem>(FMemo, cursor.selectionStart(),
                                                     cursor.selectedText(), cursor.selectionEnd()),
                 false);
    FMemo->cut();
}

void TNotepad::Copy()
{
    EndSequences();
    FMemo->copy();
}

void TNotepad::Paste()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasText())
        return;
    const QString text = mime->text();
    EndSequences();
    QTextCursor cursor = FMemo->textCursor();
    PushUndoItem(std::make_unique<TPastingUndoItem>(
                     FMemo, cursor.selectionStart(), cursor.selectedText(), text,
                     cursor.hasSelection() ? cursor.selectionEnd() : cursor.position()),
                 false);
    cursor.insertText(TClearingUndoItem::DocumentForm(TClearingUndoItem::StoredForm(text)));
    FMemo->setTextCursor(cursor);
    FMemo->ensureCursorVisible();
}

void TNotepad::Delete()
{
    FTyping = false;
    // Recorded like the key itself.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(FMemo, &press);
    QCoreApplication::sendEvent(FMemo, &release);
}

void TNotepad::SelectAll()
{
    EndSequences();
    FMemo->selectAll();
}

void TNotepad::Undo()
{
    EndSequences();
    TPylForm::Undo();
}

void TNotepad::Redo()
{
    EndSequences();
    TPylForm::Redo();
}

void TNotepad::UpdateStatus()
{
    TPylForm::UpdateStatus();
    giveNotes();
}

void TNotepad::ChooseFont()
{
    EndSequences();
    FFontDialog->setCurrentFont(FMemo->font());
    if (FFontDialog->exec() != QDialog::Accepted)
        return;
    PushUndoItem(std::make_unique<TFontChangeUndoItem>(FMemo, this, FFontDialog->selectedFont()),
                 false);
}

void TNotepad::Save()
{
    EndSequences();
    const QString name = ExportFileName();
    if (name.isEmpty()) {
        Export();
        return;
    }
    // Written through a temporary file that replaces the old one only when complete.
    TSafeFile file(name);
    bool written = file.Open();
    for (const QString& line : Lines()) {
        if (!written)
            break;
        written = file.Write((line + QLatin1Char('\n')).toUtf8());
    }
    if (!written || !file.Commit()) {
        ShowError(file.ErrorText());
        return;
    }
    SetModified(false);
}

void TNotepad::Export()
{
    TPylNewSaveDialog dialog;
    dialog.HideFileInfo = true;
    dialog.Title = QStringLiteral("Export notes");
    dialog.FileName = ExportFileName();
    dialog.Filter = QStringLiteral("Text files (*.txt)|*.txt");
    dialog.OnDialogShown = OnFileDialogShown;
    if (!dialog.Execute(this))
        return;
    SetExportFileName(dialog.FileName);
    Save();
}

// ---- Printing ----------------------------------------------------------------------------------

void TNotepad::Print()
{
    EndSequences();
    QPrinter& printer = CurrentPrinter();
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SyncPrinterSelection();
    PrintTo(printer);
}

int TNotepad::PrintTo(QPrinter& printer)
{
    EndSequences();
    PrinterChanged();
    TBusyBracket busy(QStringLiteral("Printing..."));
    FLinePrinter.Lines = Lines();
    FLinePrinter.Font = FMemo->font();
    FLinePrinter.MarginLeft = MarginLeft();
    FLinePrinter.MarginRight = MarginRight();
    FLinePrinter.MarginTop = MarginTop();
    FLinePrinter.MarginBottom = MarginBottom();
    FLinePrinter.SetBorders(PrintBorder());
    // One column as wide as the printable width centres header and footer.
    const double paperWidth = printer.pageLayout().fullRect(QPageLayout::Inch).width();
    const QString column =
        QStringLiteral("^%1").arg(paperWidth - MarginLeft() - MarginRight(), 0, 'f', 2);
    FLinePrinter.HeaderFormat = column;
    FLinePrinter.HeaderText = QStringLiteral("Notes for %1").arg(FTitleText);
    FLinePrinter.FooterFormat = column;
    FLinePrinter.FooterText = QStringLiteral("{$PAGE}");
    return FLinePrinter.Print(printer);
}

// ---- Settings and desktop record ---------------------------------------------------------------

void TNotepad::SaveSettings()
{
    TPylForm::SaveSettings();
    SaveFontSetting(FMemo->font());
}

void TNotepad::LoadSettings()
{
    TPylForm::LoadSettings();
    QFont font = FMemo->font();
    LoadFontSetting(font);
    FMemo->setFont(font);
}

void TNotepad::SaveToStream(QDataStream& stream)
{
    TPylForm::SaveToStream(stream);
    const QFont font = FMemo->font();
    AziStream::WriteString(stream, font.family());
    AziStream::WriteInt32(stream,
                          font.pointSize() > 0 ? font.pointSize() : qRound(font.pointSizeF()));
    AziStream::WriteByte(stream, static_cast<quint8>(FontStyleBits(font)));
    SetModified(false);
}

void TNotepad::LoadFromStream(QDataStream& stream)
{
    TPylForm::LoadFromStream(stream);
    QFont font = FMemo->font();
    font.setFamily(AziStream::ReadString(stream));
    const qint32 size = AziStream::ReadInt32(stream);
    if (size > 0)
        font.setPointSize(size);
    SetFontStyleBits(font, AziStream::ReadByte(stream));
    FMemo->setFont(font);
}
