#pragma once

#include <QString>

class TAziVariable;
class TDataEditor;

// Find and replace in the data editor. A search begins at the active cell
// (rows above the first data row count as that row) and walks the searched
// area - the selected block, or every column from the first data row to the
// last grid row - column by column, wrapping from the last column to the
// first (or back when searching upwards). A found cell is shown with the
// data-cell colours swapped.
class TDataEditorSearch {
public:
    struct TOptions {
        QString Text;
        bool WholeWord = false;
        bool MatchCase = false;
        bool Down = true;
    };
    enum TResult { srFound, srNotFound, srWrapped };

    explicit TDataEditorSearch(TDataEditor& editor);

    // A dialog opened: the search begins at the active cell, nothing found yet.
    void Begin();
    // The next match; shows the not-found or the wrapped message.
    TResult FindNext(const TOptions& options);
    // Replaces every occurrence (letter case ignored) in the found cell's
    // text when the result suits the variable (committed as a typed edit),
    // then finds the next match. Without a found cell it only finds.
    TResult Replace(const TOptions& options, const QString& with);
    // Replaces in every match from the current position on, as one undo
    // item; returns the number of replacements made.
    int ReplaceAll(const TOptions& options, const QString& with);
    // A dialog closed: the found cell gets its colours back and becomes the
    // active cell; the search state is reset.
    void End();

    int FoundCol() const { return FFoundCol; }
    int FoundRow() const { return FFoundRow; }
    int StartCol() const { return FStartCol; }
    int StartRow() const { return FStartRow; }
    bool Wrapped() const { return FWrapped; }

    // Whether a cell's text matches: equal, or (without whole-word matching)
    // containing the text; letter case only with MatchCase.
    static bool Matches(const QString& cellText, const TOptions& options);
    // Whether a replacement text suits the variable; day and month names are
    // put in the list's spelling. An empty text is valid (it clears the cell).
    static bool ValidReplacement(const TAziVariable& variable, QString& text);

    static QString NotFoundText(const QString& text);
    static QString WrappedText(bool selection);

private:
    struct TArea {
        int Col1, Row1, Col2, Row2;
    };
    TArea Area() const;
    bool BlockSelected() const;
    bool Test(int col, int row, const TOptions& options) const;
    void Step(int& col, int& row, const TArea& area, bool down) const;
    TResult Seek(const TOptions& options, bool highlight);
    void Highlight(bool on);

    TDataEditor& FEditor;
    int FFoundCol = -1, FFoundRow = -1;
    int FStartCol = 1, FStartRow = 3;
    bool FWrapped = false;
    bool FHighlighted = false;
};
