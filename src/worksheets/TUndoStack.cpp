#include "worksheets/TUndoStack.h"

#include <algorithm>

#include "shell/core/WaitCursor.h"

namespace {

TUndoStack::TRepaintSuspender& Suspender()
{
    static TUndoStack::TRepaintSuspender suspender;
    return suspender;
}

// Wait cursor and (optionally) suspended repainting for the life of one stack
// operation, restored also when an item raises.
class TRunBracket {
public:
    explicit TRunBracket(bool freeze) : FFreeze(freeze && Suspender())
    {
        BeginWait();
        if (FFreeze)
            Suspender()(true);
    }
    ~TRunBracket()
    {
        if (FFreeze)
            Suspender()(false);
        EndWait();
    }
    TRunBracket(const TRunBracket&) = delete;
    TRunBracket& operator=(const TRunBracket&) = delete;

private:
    bool FFreeze;
};

}  // namespace

void TUndoStack::SetRepaintSuspender(TRepaintSuspender suspender)
{
    Suspender() = std::move(suspender);
}

TUndoStack::TUndoStack(int capacity) : FCapacity(std::clamp(capacity, 1, MaxCapacity)) {}

TUndoStack::~TUndoStack()
{
    Clear();
}

bool TUndoStack::Push(std::unique_ptr<TUndoItem> item, bool freeze)
{
    if (CanRedo())
        FItems.erase(FItems.begin() + (FCurrent + 1), FItems.end());
    bool kept = true;
    if (Count() >= FCapacity) {
        FItems.erase(FItems.begin());
        kept = false;
    }
    TUndoItem* added = item.get();
    FItems.push_back(std::move(item));
    FCurrent = Count() - 1;
    ++FModified;

    TRunBracket bracket(freeze);
    added->SetFreeze(freeze);
    added->Do();
    return kept;
}

void TUndoStack::Undo(int n)
{
    if (!CanUndo())
        return;
    TRunBracket bracket(FItems[static_cast<size_t>(FCurrent)]->Freeze());
    for (int done = 0; done < n && CanUndo(); ++done) {
        FItems[static_cast<size_t>(FCurrent)]->Undo();
        --FCurrent;
        --FModified;
    }
}

void TUndoStack::Redo(int n)
{
    if (!CanRedo())
        return;
    TRunBracket bracket(FItems[static_cast<size_t>(FCurrent + 1)]->Freeze());
    for (int done = 0; done < n && CanRedo(); ++done) {
        FItems[static_cast<size_t>(FCurrent + 1)]->Redo();
        ++FCurrent;
        ++FModified;
    }
}

void TUndoStack::GetUndoState(TUndoActionState& state) const
{
    if (CanUndo()) {
        const TUndoItem& item = *FItems[static_cast<size_t>(FCurrent)];
        state.Caption = item.UndoCaption();
        state.Hint = item.UndoHint();
        state.Enabled = true;
    } else {
        state.Caption = QStringLiteral("&Undo");
        state.Hint = QStringLiteral("Command not available; nothing to undo.");
        state.Enabled = false;
    }
}

void TUndoStack::GetRedoState(TUndoActionState& state) const
{
    if (CanRedo()) {
        const TUndoItem& item = *FItems[static_cast<size_t>(FCurrent + 1)];
        state.Caption = item.RedoCaption();
        state.Hint = item.RedoHint();
        state.Enabled = true;
    } else {
        state.Caption = QStringLiteral("&Redo");
        state.Hint = QStringLiteral("Command not available; nothing to redo.");
        state.Enabled = false;
    }
}

void TUndoStack::SetModified(bool modified)
{
    if (!modified)
        FModified = 0;
}

void TUndoStack::Clear()
{
    FItems.clear();
    FCurrent = -1;
}
