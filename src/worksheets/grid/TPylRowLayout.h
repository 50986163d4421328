#pragma once

#include <QtGlobal>
#include <map>

// The vertical layout of a grid pane: every row has the default height
// except the few stored with a height of their own or hidden, so the
// bookkeeping grows with the rows changed, never with the number of rows.
// Rows are counted from 0; positions are pixels from the top of row 0.
class TPylRowLayout {
public:
    void SetDefaultSize(int pixels) { FDefault = qMax(0, pixels); }
    int DefaultSize() const { return FDefault; }
    // Replaces every row's own height (rows not named take the default).
    void SetSizes(const std::map<int, int>& sizes);
    void SetSize(int row, int pixels);
    void SetHidden(int row, bool hidden);
    bool IsHidden(int row) const;
    // Forgets rows from count on (after rows were removed).
    void Truncate(int count);

    // Height of a row (0 when hidden).
    int Size(int row) const;
    // Top of a row: the heights of the rows above it added up.
    qint64 Position(int row) const;
    // The row at a position, or -1 outside rows 0 to count - 1.
    int RowAt(qint64 position, int count) const;
    // Rows shown above a row, and the row with that many shown rows above it.
    int VisibleIndex(int row) const;
    int RowOfVisibleIndex(int index) const;
    int HiddenCount(int count) const;

    // Rows stored with a height of their own or hidden.
    int EntryCount() const { return static_cast<int>(FEntries.size()); }

private:
    struct TEntry {
        int Size = -1;  // -1: the default
        bool Hidden = false;
    };
    void Tidy(std::map<int, TEntry>::iterator it);

    int FDefault = 20;
    std::map<int, TEntry> FEntries;
};
