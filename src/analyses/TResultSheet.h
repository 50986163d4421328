#pragma once

#include <QString>
#include <map>
#include <vector>

#include "analyses/TSheetCell.h"

// One sheet of the results window as a model without widgets: the cells with their text, style,
// kind and alignment, the frozen rows and columns, the borders, the column widths and the
// writing position. The layouts of the analyses write into it; the results window shows it and
// exports it as tab- or comma-separated text. Columns and rows count from 1.
class TResultSheet {
public:
    // Analysis types of a sheet and the captions of new sheets.
    enum : int {
        kUnknown = 0,
        kStatistics = 1,
        kFTest = 2,
        kChiSquared = 3,
        kMardiaWatsonWheeler = 4,
        kWatsonU2 = 5,
        kCircCirc = 6,
        kCircLin = 7,
    };
    static QString Caption(int analysisType);

    // A rectangle with a black border (the matrix section).
    struct TBorder {
        int Col1, Row1, Col2, Row2;
    };

    // decimals: the window's decimal places; showSeconds: time cells show seconds.
    explicit TResultSheet(int analysisType = kUnknown, int decimals = 3, bool showSeconds = true);

    // ---- The sheet's record (TSheetInfo) ------------------------------------------
    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    int AnalysisType() const { return FAnalysisType; }
    int NextRowIndex() const { return FNextRow; }
    // Moves the writing position (a layout that fills a table column by column).
    void SetNextRow(int row);
    int Decimals() const { return FDecimals; }
    bool ShowSeconds() const { return FShowSeconds; }

    // ---- Writing at the next output row --------------------------------------------
    // Grows the column count when needed. A Number cell whose text holds "E" but not "E-" stays
    // a number cell, any other Number text becomes a text cell; Angle cells get "°" appended;
    // Time and Date cells take their value ("hhmmss", "MMDDYYYY") and show it regionally.
    void WriteCell(int column, const QString& text, TSheetStyle style, TSheetCellKind kind,
                   TSheetAlign align = TSheetAlign::Default);
    // A text cell; "*****" and "-----" raise their footnote flags.
    void WriteText(int column, const QString& text, bool advance = false,
                   TSheetStyle style = TSheetStyle::Plain);
    // A text that runs over the cells to its right (headings, footnotes, notes).
    void WriteLine(int column, const QString& text, TSheetStyle style = TSheetStyle::Plain,
                   bool advance = true);
    void WriteInteger(int column, long long n, bool advance = false);
    // A result by the variable type of its sample: −999 "*****" and −998 "-----" (raising their
    // footnote flags); Unknown, Label, Subgroup: the number format; Time: a time cell; Date: a
    // date cell; Linear: the number format with the probability rule; the circular types: the
    // number format in an angle cell.
    void WriteValue(int column, int varType, bool advance, double value,
                    TSheetStyle style = TSheetStyle::Plain);
    // Advances the next output row by n; the row count grows by 50 whenever it is reached.
    void NextRow(int n = 1);

    // Footnote flags raised by the writers.
    bool CannotCalcWritten() const { return FCannotCalc; }
    bool GroupedWritten() const { return FGrouped; }
    bool StruckWritten() const { return FStruck; }
    void ClearFootnoteFlags() { FCannotCalc = FGrouped = FStruck = false; }
    // True once anything was written.
    bool ResultsAdded() const { return FResultsAdded; }

    // ---- Contents --------------------------------------------------------------------
    int ColCount() const { return FColCount; }
    int RowCount() const { return FRowCount; }
    // The last column and row holding a cell (0 for an empty sheet).
    int DataColCount() const;
    int DataRowCount() const;
    // nullptr for an empty cell.
    const TSheetCell* Cell(int column, int row) const;
    QString Text(int column, int row) const;

    int FrozenRows() const { return FFrozenRows; }
    int FrozenCols() const { return FFrozenCols; }
    void SetFrozen(int rows, int cols)
    {
        FFrozenRows = rows;
        FFrozenCols = cols;
    }
    const std::vector<TBorder>& Borders() const { return FBorders; }
    void AddBorder(const TBorder& border) { FBorders.push_back(border); }

    // ---- Column widths (in characters) ----------------------------------------------
    double FirstColWidth() const { return FFirstColWidth; }
    void SetFirstColWidth(double w) { FFirstColWidth = w; }
    // The one width of the data columns (2 onwards).
    double DataColWidth() const { return FDataColWidth; }
    void SetDataColWidth(double w) { FDataColWidth = w; }
    // The row-header column: 0 for the grid's own width, else 6..12 characters for long sheets.
    int RowHeaderWidth() const { return FRowHeaderWidth; }
    // Column 1 to its longest text (heading and footnote lines aside); the data columns to the
    // widest text among columns 2..100, rows 1..300, times 1.25, but at most maxDataWidth
    // (half the window's width; 0 for no limit); the row-header column by the row count.
    void FitColumns(double maxDataWidth = 0);
    // Widens column 1 to its longest text (heading and footnote lines aside).
    void FitFirstColumn();

    // ---- Export ----------------------------------------------------------------------
    // Rows 1..DataRowCount of columns 1..DataColCount, each line ending in "\n": tab-separated,
    // or comma-separated with every non-numeric cell (and a numeric one holding a comma) in
    // double quotes, its quotes doubled.
    QString TabText() const;
    QString CommaText() const;

    static constexpr double kDefaultColWidth = 9.0;

private:
    QString RangeText(bool comma) const;
    void Put(int column, TSheetCell cell);
    void Grow(int column);

    QString FName;
    int FAnalysisType;
    int FDecimals;
    bool FShowSeconds;
    int FNextRow = 1;
    int FColCount = 20;
    int FRowCount = 20;
    std::map<int, std::map<int, TSheetCell>> FRows;  // row -> column -> cell
    int FFrozenRows = 0;
    int FFrozenCols = 0;
    std::vector<TBorder> FBorders;
    double FFirstColWidth = kDefaultColWidth;
    double FDataColWidth = kDefaultColWidth;
    int FRowHeaderWidth = 0;
    bool FCannotCalc = false;
    bool FGrouped = false;
    bool FStruck = false;
    bool FResultsAdded = false;
};
