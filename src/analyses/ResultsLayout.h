#pragma once

#include <QDateTime>
#include <QString>

#include "stats/StatsProgress.h"

class TPairTestList;
class TResultSheet;
class TStatsRun;
struct TStatsChoices;

// Laying the results of the analyses out in a results sheet, as the results window shows them.

// What the heading of a sheet names.
struct TSheetContext {
    QString FileName;   // the data file's name; empty for none
    QString DataTitle;  // the data set's title; empty for none
    QDateTime Begun;    // when the analysis began
    // Half the window's width in characters: the widest data column (0 for no limit).
    double MaxDataWidth = 0;
};

// The heading: column 1 three times as wide and the data columns three times the decimals
// wide; the title in capitals, "Data file - %s", the data set's title (all bold), "Analysis
// begun: %s" and an empty row.
void WriteSheetHeading(TResultSheet& sheet, const QString& title, const TSheetContext& context);

// The Statistics sheet: one column per sample, one row per chosen result, footnotes, fitted
// columns. tick is called every 25 samples.
void ShowBasicStats(TResultSheet& sheet, const TStatsChoices& choices, const TStatsRun& run,
                    const TSheetContext& context, TStatsProgress tick = {});

// The Multisample Tests or Correlations sheet: one row per result, footnotes, the matrix section
// and fitted columns. tick is called every 100 results. showPValues adds the column of the
// two-sample U² test's p-values with their methods.
void ShowPairTests(TResultSheet& sheet, const TPairTestList& list, const TSheetContext& context,
                   TStatsProgress tick = {}, bool showPValues = false);

// The title of a test list's sheet ("Watson-Williams F-Tests", ..., "Circular-Linear
// Correlation") and of its matrix section ("F scores", ...).
QString PairTestTitle(int testType);
QString MatrixTitle(int testType);
