#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "worksheets/TUndoActionState.h"
#include "worksheets/TUndoItem.h"

// The undo history of one document window. It owns its items, performs them
// when they are pushed and walks them on Undo and Redo. Its modified counter
// is the net number of changes since the last save: +1 for every push and
// redo, -1 for every undo.
class TUndoStack {
public:
    static constexpr int MaxCapacity = 0x7FFFFFF;  // 134217727

    // Called with true before and false after an item with the freeze flag
    // runs; the main window suspends repainting of its document area.
    using TRepaintSuspender = std::function<void(bool suspend)>;
    static void SetRepaintSuspender(TRepaintSuspender suspender);

    // Capacities above MaxCapacity are cut to it; below 1 they become 1.
    explicit TUndoStack(int capacity = MaxCapacity);
    ~TUndoStack();
    TUndoStack(const TUndoStack&) = delete;
    TUndoStack& operator=(const TUndoStack&) = delete;

    // Ends the redo history, appends the item (dropping the oldest one when
    // the stack is full) and performs it. False when an item was dropped; the
    // action has been performed all the same. An exception from Do
    // propagates, with the item already on the stack and counted.
    bool Push(std::unique_ptr<TUndoItem> item, bool freeze);
    bool Push(TUndoItem* item, bool freeze)
    {
        return Push(std::unique_ptr<TUndoItem>(item), freeze);
    }

    // Reverse or repeat up to n actions. A failing step leaves the index and
    // the counter as they were before that step.
    void Undo(int n = 1);
    void Redo(int n = 1);

    bool CanUndo() const { return FCurrent >= 0; }
    bool CanRedo() const { return !FItems.empty() && FCurrent < Count() - 1; }

    void GetUndoState(TUndoActionState& state) const;
    void GetRedoState(TUndoActionState& state) const;

    bool IsModified() const { return FModified != 0; }
    // false marks the save point; true changes nothing.
    void SetModified(bool modified);

    // Frees every item.
    void Clear();

    int Count() const { return static_cast<int>(FItems.size()); }
    int Capacity() const { return FCapacity; }
    // The item the next Undo reverses; -1 when there is nothing to undo.
    int Current() const { return FCurrent; }
    int ModifiedCount() const { return FModified; }
    TUndoItem* Item(int index) const { return FItems.at(static_cast<size_t>(index)).get(); }

private:
    std::vector<std::unique_ptr<TUndoItem>> FItems;
    int FModified = 0;
    int FCapacity = MaxCapacity;
    int FCurrent = -1;
};
