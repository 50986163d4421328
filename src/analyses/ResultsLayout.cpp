/*
 * Lays the analysis results out in a TResultSheet. ShowBasicStats turns the chosen statistics into
 * a list of rows, each a label plus a writer lambda. It writes every label down column 1, then
 * fills one column per sample by moving the sheet's next row back to each row's index in turn.
 * ShowPairTests writes a header row, one block per test result and then a pairwise matrix section.
 * Both sheets clear the sheet's footnote flags before writing any values and call WriteFootnotes
 * afterwards, so a footnote appears only if its marker or struck style was written in between.
 */
#include "analyses/ResultsLayout.h"

#include <QLocale>
#include <cmath>
#include <functional>
#include <vector>

#include "analyses/ResultFormat.h"
#include "analyses/TResultSheet.h"
#include "analyses/TStatsChoices.h"
#include "analyses/TStatsRun.h"
#include "model/AngleMapping.h"
#include "model/AziConstants.h"
#include "model/AziText.h"
#include "stats/StatsMarkers.h"
#include "stats/TAziBasicStats.h"
#include "stats/TChiTestResult.h"
#include "stats/TCircLinCorrTestResult.h"
#include "stats/TFTestResult.h"
#include "stats/TPairTestList.h"
#include "stats/TWatsonU2TestResult.h"

namespace {

// Stats objects hand out labels as std::string; this converts them for the sheet.
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

constexpr TSheetStyle kPlain = TSheetStyle::Plain;

// ---- Statistics ------------------------------------------------------------------

bool HasNamedGroups(int type)
{
    // True for the types whose angles map to a named or numbered group. If any sample has such a
    // type, StatsRows adds the Mean Group and Median Group rows.
    return type == vtDayOfWeek || type == vtMonthOfYear || type == vtWeekOfYear ||
           type == vtDayOfYear || type == vtCompass;
}

// The day, month, week, day of year or compass point of an angle; empty for other types and
// a missing angle.
QString GroupName(int type, double angle, int periodCount)
{
    // Markers and angles outside 0..360 give empty text; 360 itself is accepted. Week and
    // day-of-year numbers depend on the source's periodCount, so the same angle can map to
    // different numbers.
    if (angle == StatsMarkers::kCannotCalc || angle == StatsMarkers::kNotForGrouped || angle < 0 ||
        angle > 360)
        return {};
    switch (type) {
        case vtDayOfWeek:
            return LongDayName(AngleToDay(angle));
        case vtMonthOfYear:
            return LongMonthName(AngleToMonth(angle));
        case vtWeekOfYear:
            return QString::number(AngleToWeek(periodCount, angle));
        case vtDayOfYear:
            return QString::number(AngleToYearDay(periodCount, angle));
        case vtCompass:
            return CompassName(AngleToCompass(angle));
        default:
            return {};
    }
}

// Wraps an angle into [0, 360), negative values included: 370 gives 370 − 360·1 = 10, and −15
// gives −15 − 360·(−1) = 345.
double Reduce360(double a)
{
    return a - 360.0 * std::floor(a / 360.0);
}

// Everything a row writer needs to fill one sample's cell. It is built once per sample in
// ShowBasicStats and holds references, so it is only valid during that loop. column is 1 + the
// sample index. strikeInterval makes the standard error and both interval ends struck.
struct TSampleCell {
    TResultSheet& sheet;
    int column;
    const TAziBasicStats& s;
    const TStatsRun::TSource& source;
    bool strikeInterval;
};

using TRowWriter = std::function<void(const TSampleCell&)>;

// One row of the Statistics sheet: its column-1 label and the writer for each sample's cell. The
// label is empty for the second line of a confidence interval.
struct TStatsRow {
    QString label;
    TRowWriter write;
};

// Writes one end of a confidence interval as mean + sign·halfWidth, wrapped into 0..360. For
// example, mean 350 with half-width 20 gives 330 for sign −1, and 370 → 10 for sign +1. If the
// standard error, the half-width or the mean is the cannot-calculate marker, the marker is written
// as a vtUnknown value instead.
void WriteInterval(const TSampleCell& c, double halfWidth, double sign)
{
    const TSheetStyle style = c.strikeInterval ? TSheetStyle::Struck : kPlain;
    if (c.s.StdError() == StatsMarkers::kCannotCalc || halfWidth == StatsMarkers::kCannotCalc ||
        c.s.MeanAngle() == StatsMarkers::kCannotCalc) {
        c.sheet.WriteValue(c.column, vtUnknown, false, StatsMarkers::kCannotCalc, style);
        return;
    }
    const double mean = static_cast<double>(c.s.MeanAngle());
    c.sheet.WriteValue(c.column, c.s.VarType(), false, Reduce360(mean + sign * halfWidth), style);
}

// Builds the rows in their sheet order from the choices. Whether the Subgroup and group-name rows
// appear is decided over all samples, so a sample without a group still gets those cells.
// run.Sample(1) must exist; ShowBasicStats returns early on an empty run.
std::vector<TStatsRow> StatsRows(const TStatsChoices& ch, const TStatsRun& run)
{
    bool subgroups = false;
    bool named = false;
    for (int i = 1; i <= run.Count(); ++i) {
        subgroups = subgroups || run.Sample(i).HasGroup();
        named = named || HasNamedGroups(run.Sample(i).VarType());
    }
    const TAziBasicStats& first = run.Sample(1);
    // Factories that wrap a getter into a row writer. number writes the value as vtUnknown and
    // probability writes it as vtLinear. text takes the whole cell and writes the getter's string
    // as-is.
    auto number = [](auto get) {
        return [get](const TSampleCell& c) {
            c.sheet.WriteValue(c.column, vtUnknown, false, static_cast<double>(get(c.s)));
        };
    };
    auto probability = [](auto get) {
        return [get](const TSampleCell& c) {
            c.sheet.WriteValue(c.column, vtLinear, false, static_cast<double>(get(c.s)));
        };
    };
    auto text = [](auto get) {
        return [get](const TSampleCell& c) { c.sheet.WriteText(c.column, get(c)); };
    };
    // A p-value with its method; the range row's marker where the test was not computed.
    auto pValue = [](auto get) {
        return [get](const TSampleCell& c) {
            // An uncomputed p-value shows the grouped-data marker text for grouped samples and the
            // cannot-calculate text otherwise.
            const TPValue& p = get(c.s);
            c.sheet.WriteText(
                c.column, p.Computed() ? PValueText(p, c.sheet.Decimals())
                                       : QString::fromLatin1(c.s.IsGrouped()
                                                                 ? StatsMarkers::kNotForGroupedText
                                                                 : StatsMarkers::kCannotCalcText));
        };
    };

    std::vector<TStatsRow> rows;
    // The Subgroup row must stay directly after Variable. ShowBasicStats finds it by looking at
    // rows[1] to decide how many rows to freeze.
    rows.push_back({QStringLiteral("Variable"), [](const TSampleCell& c) {
                        c.sheet.WriteText(c.column, Q(c.s.VarLabel()), false, TSheetStyle::Bold);
                    }});
    if (subgroups)
        rows.push_back({QStringLiteral("Subgroup"), [](const TSampleCell& c) {
                            c.sheet.WriteText(c.column, Q(c.s.GroupLabel()), false,
                                              TSheetStyle::Bold);
                        }});
    rows.push_back({QStringLiteral("Data Type"),
                    text([](const TSampleCell& c) { return AziTypeName(c.s.VarType()); })});
    rows.push_back({QStringLiteral("Number of Observations"),
                    [](const TSampleCell& c) { c.sheet.WriteInteger(c.column, c.s.Count()); }});
    rows.push_back({QStringLiteral("Data Grouped?"), text([](const TSampleCell& c) {
                        return c.s.IsGrouped() ? QStringLiteral("Yes") : QStringLiteral("No");
                    })});
    // Left empty for ungrouped samples. A grouped sample shows its class width, a degree sign and
    // the number of classes in brackets.
    rows.push_back({QStringLiteral("Group Width (& Number of Groups)"), [](const TSampleCell& c) {
                        if (!c.s.IsGrouped())
                            return;
                        c.sheet.WriteText(c.column,
                                          FormatResultNumber(c.s.ClassWidth(), c.sheet.Decimals()) +
                                              QStringLiteral("\u00B0 (") +
                                              QString::number(c.s.ClassCount()) + QLatin1Char(')'));
                    }});
    if (ch.MeanAng) {
        rows.push_back({QStringLiteral("Mean Vector (\u00B5)"), [](const TSampleCell& c) {
                            c.sheet.WriteValue(c.column, c.s.VarType(), false,
                                               static_cast<double>(c.s.MeanAngle()));
                        }});
        // With mixed types, columns whose type has no named groups get empty text here, because
        // GroupName returns nothing for them.
        if (named)
            rows.push_back({QStringLiteral("Mean Group"), text([](const TSampleCell& c) {
                                return GroupName(c.s.VarType(),
                                                 static_cast<double>(c.s.MeanAngle()),
                                                 c.source.PeriodCount);
                            })});
    }
    if (ch.LenVect)
        rows.push_back({QStringLiteral("Length of Mean Vector (r)"),
                        number([](const TAziBasicStats& s) { return s.VectorLength(); })});
    if (ch.MedianAng) {
        rows.push_back({QStringLiteral("Median"), [](const TSampleCell& c) {
                            c.sheet.WriteValue(c.column, c.s.VarType(), false,
                                               static_cast<double>(c.s.MedianAngle()));
                        }});
        if (named)
            rows.push_back({QStringLiteral("Median Group"), text([](const TSampleCell& c) {
                                return GroupName(c.s.VarType(),
                                                 static_cast<double>(c.s.MedianAngle()),
                                                 c.source.PeriodCount);
                            })});
    }
    if (ch.Conc)
        rows.push_back({QStringLiteral("Concentration"),
                        number([](const TAziBasicStats& s) { return s.Concentration(); })});
    if (ch.Variance)
        rows.push_back({QStringLiteral("Circular Variance"),
                        number([](const TAziBasicStats& s) { return s.CircVariance(); })});
    // The standard deviation is written as vtAngles whatever the sample's own type is, unlike the
    // mean and median, which use the sample's type.
    if (ch.StdDev)
        rows.push_back({QStringLiteral("Circular Standard Deviation"), [](const TSampleCell& c) {
                            c.sheet.WriteValue(c.column, vtAngles, false,
                                               static_cast<double>(c.s.CircStdDev()));
                        }});
    // Struck under the same condition as the confidence interval ends, since both derive from the
    // standard error.
    if (ch.StdErr)
        rows.push_back({QStringLiteral("Standard Error of Mean"), [](const TSampleCell& c) {
                            c.sheet.WriteValue(c.column, vtAngles, false,
                                               static_cast<double>(c.s.StdError()),
                                               c.strikeInterval ? TSheetStyle::Struck : kPlain);
                        }});
    // Each interval takes two rows: the lower end under the labelled row and the upper end under
    // an unlabelled row that follows it.
    if (ch.ConfInt) {
        rows.push_back(
            {QStringLiteral("95% Confidence Interval (-/+) for \u00B5"), [](const TSampleCell& c) {
                 WriteInterval(c, static_cast<double>(c.s.ConfInt95()), -1);
             }});
        rows.push_back({QString(), [](const TSampleCell& c) {
                            WriteInterval(c, static_cast<double>(c.s.ConfInt95()), +1);
                        }});
        rows.push_back(
            {QStringLiteral("99% Confidence Interval (-/+) for \u00B5"), [](const TSampleCell& c) {
                 WriteInterval(c, static_cast<double>(c.s.ConfInt99()), -1);
             }});
        rows.push_back({QString(), [](const TSampleCell& c) {
                            WriteInterval(c, static_cast<double>(c.s.ConfInt99()), +1);
                        }});
    }
    if (ch.Rayl) {
        rows.push_back({QStringLiteral("Rayleigh Test (Z)"),
                        number([](const TAziBasicStats& s) { return s.RayleighZ(); })});
        rows.push_back({QStringLiteral("Rayleigh Test (p)"),
                        probability([](const TAziBasicStats& s) { return s.RayleighP(); })});
    }
    if (ch.RaoSpace) {
        rows.push_back({QStringLiteral("Rao's Spacing Test (U)"),
                        number([](const TAziBasicStats& s) { return s.RaoU(); })});
        // The short p rows of the Rao, Watson and Kuiper tests are strings taken from the stats.
        // The detailed p-value rows are added only when PValues is chosen.
        rows.push_back({QStringLiteral("Rao's Spacing Test (p)"),
                        text([](const TSampleCell& c) { return Q(c.s.RaoP()); })});
        if (ch.PValues)
            rows.push_back({QStringLiteral("Rao's Spacing Test (p-value)"),
                            pValue([](const TAziBasicStats& s) { return s.RaoPValue(); })});
    }
    // The distribution name comes from the first sample only. It goes into the shared row labels,
    // so every column is labelled with that sample's name.
    const QString dist = Q(first.TestDistName());
    if (ch.WatsonsU2) {
        rows.push_back({QStringLiteral("Watson's U\u00B2 Test (%1, U\u00B2)").arg(dist),
                        number([](const TAziBasicStats& s) { return s.WatsonU2(); })});
        rows.push_back({QStringLiteral("Watson's U\u00B2 Test (p)"),
                        text([](const TSampleCell& c) { return Q(c.s.WatsonU2P()); })});
        if (ch.PValues)
            rows.push_back({QStringLiteral("Watson's U\u00B2 Test (p-value)"),
                            pValue([](const TAziBasicStats& s) { return s.WatsonU2PValue(); })});
    }
    if (ch.Kuipers) {
        rows.push_back({QStringLiteral("Kuiper's Test (%1, V)").arg(dist),
                        number([](const TAziBasicStats& s) { return s.KuiperV(); })});
        rows.push_back({QStringLiteral("Kuiper's Test (p)"),
                        text([](const TSampleCell& c) { return Q(c.s.KuiperP()); })});
        if (ch.PValues)
            rows.push_back({QStringLiteral("Kuiper's Test (p-value)"),
                            pValue([](const TAziBasicStats& s) { return s.KuiperPValue(); })});
    }
    if (ch.ChiSq) {
        rows.push_back({QStringLiteral("Chi-Squared Test (Uniform, X\u00B2)"),
                        number([](const TAziBasicStats& s) { return s.ChiSquare(); })});
        rows.push_back({QStringLiteral("Chi-Squared Test (p)"),
                        probability([](const TAziBasicStats& s) { return s.ChiSquareP(); })});
    }
    if (ch.VTest) {
        // The expected mean is inserted exactly as ExpMeanText holds it, not reformatted.
        rows.push_back({QStringLiteral("V Test (V; expected mean %1\u00B0)").arg(ch.ExpMeanText),
                        number([](const TAziBasicStats& s) { return s.VTestV(); })});
        rows.push_back({QStringLiteral("V Test (u)"),
                        number([](const TAziBasicStats& s) { return s.VTestU(); })});
        rows.push_back({QStringLiteral("V Test (p)"),
                        probability([](const TAziBasicStats& s) { return s.VTestP(); })});
    }
    return rows;
}

// Each footnote is written only if the sheet recorded writing that marker or style since
// ClearFootnoteFlags. The caller supplies the lines explaining struck values, so each sheet can
// give its own reason.
void WriteFootnotes(TResultSheet& sheet, const QStringList& struckLines)
{
    if (sheet.CannotCalcWritten())
        sheet.WriteLine(
            1, QStringLiteral("    ***** indicates that a result could not be calculated."));
    if (sheet.GroupedWritten())
        sheet.WriteLine(1, QStringLiteral("    ----- indicates that a result could not be "
                                          "calculated because the data are grouped."));
    if (sheet.StruckWritten())
        for (const QString& line : struckLines)
            sheet.WriteLine(1, line);
}

// Struck-value footnote lines shared by the Statistics sheet and the Watson-Williams sheet.
const QString kUnreliable =
    QStringLiteral("    Warning: values with a line through them may be unreliable");
const QString kLowConcentration =
    QStringLiteral("    because of low concentration (i.e. uniform distribution).");

// ---- Multisample tests and correlations ---------------------------------------------

QString SampleLabel(const TAziBasicStats& s)
{
    // "variable-subgroup" when the sample has a subgroup, otherwise just the variable label.
    return s.HasGroup() ? Q(s.VarLabel()) + QLatin1Char('-') + Q(s.GroupLabel()) : Q(s.VarLabel());
}

// Column-2 header of a test sheet. Both correlation types fall to the default "r".
QString StatisticName(int type)
{
    switch (type) {
        case TPairTestList::kWatsonWilliams:
            return QStringLiteral("F");
        case TPairTestList::kChiSquared:
            return QStringLiteral("Chi-Squared");
        case TPairTestList::kMardiaWatsonWheeler:
            return QStringLiteral("W");
        case TPairTestList::kWatsonU2:
            return QStringLiteral("U\u00B2");
        default:
            return QStringLiteral("r");
    }
}

// Column 1 of a result: its samples with their sizes. Returns the rows written below the first
// (one per sample of a multisample test).
QStringList ResultLabels(const TPairTestList& list, const TPairTestResult& r)
{
    // A correlation gives one line, "A & B (N)", using the result's total count. A multisample
    // test gives a heading line plus one "label (n)" line per sample. Otherwise the result is one
    // sample or a pair, such as "A & B (40 & 35)".
    const TStatsList& s = r.Samples();
    const bool correlation = list.TestType() == TPairTestList::kCircCircCorrelation ||
                             list.TestType() == TPairTestList::kCircLinCorrelation;
    if (correlation) {
        const TAziBasicStats& a = s.Items(1);
        QString second;
        if (list.TestType() == TPairTestList::kCircLinCorrelation) {
            // The cast relies on every result of a circular-linear list being a
            // TCircLinCorrTestResult. The linear variable borrows the circular sample's subgroup
            // label.
            const auto& lin = static_cast<const TCircLinCorrTestResult&>(r);
            second = a.HasGroup() ? Q(lin.LinearLabel()) + QLatin1Char('-') + Q(a.GroupLabel())
                                  : Q(lin.LinearLabel());
        } else {
            second = SampleLabel(s.Items(2));
        }
        return {QStringLiteral("%1 & %2 (%3)").arg(SampleLabel(a), second).arg(r.TotalN())};
    }
    if (r.Multisample()) {
        QStringList lines{QStringLiteral("Multi-sample test using:")};
        for (int i = 1; i <= s.Count(); ++i)
            lines << QStringLiteral("%1 (%2)").arg(SampleLabel(s.Items(i))).arg(s.Items(i).Count());
        return lines;
    }
    if (s.Count() < 2)
        return {QStringLiteral("%1 (%2)").arg(SampleLabel(s.Items(1))).arg(s.Items(1).Count())};
    return {QStringLiteral("%1 & %2 (%3 & %4)")
                .arg(SampleLabel(s.Items(1)), SampleLabel(s.Items(2)))
                .arg(s.Items(1).Count())
                .arg(s.Items(2).Count())};
}

void WriteResultNumbers(TResultSheet& sheet, const TPairTestList& list, const TPairTestResult& r,
                        bool showPValues)
{
    // A result that was not computed shows only its status message in column 2, leaving the
    // statistic, p and extra columns empty.
    if (r.Status() != TPairTestResult::kComputed) {
        sheet.WriteCell(2, Q(TPairTestResult::StatusMessage(r.Status())), kPlain,
                        TSheetCellKind::Text, TSheetAlign::Left);
        return;
    }
    const int type = list.TestType();
    // Only Watson-Williams and chi-squared results strike their statistic on a warning; these are
    // the two types that get struck-value footnotes.
    const bool warn =
        (type == TPairTestList::kWatsonWilliams || type == TPairTestList::kChiSquared) &&
        r.Warning();
    sheet.WriteValue(2, vtUnknown, false, r.Statistic(), warn ? TSheetStyle::Struck : kPlain);
    // A p of −1 means the result gives its probability as text (PText) rather than as a number.
    if (r.P() == -1)
        sheet.WriteText(3, Q(r.PText()));
    else
        sheet.WriteValue(3, vtLinear, false, r.P());
    // These column numbers must match the header built in ShowPairTests: Watson-Williams uses df,
    // df2 and Est. Mean in columns 4–6, chi-squared uses df and Class width in 4–5, and U² uses
    // df, df2 and the optional p-value in 4–6.
    if (type == TPairTestList::kWatsonWilliams) {
        sheet.WriteInteger(4, r.Df1());
        sheet.WriteInteger(5, r.Df2());
        sheet.WriteValue(6, vtAngles, false, static_cast<const TFTestResult&>(r).CommonMean());
    } else if (type == TPairTestList::kChiSquared) {
        // Rounds the class width to the sheet's decimals before writing. With 2 decimals, 12.346
        // becomes 1234.6, then 1235, then 12.35.
        const double scale = std::pow(10.0, sheet.Decimals());
        const double width = static_cast<const TChiTestResult&>(r).ClassWidth();
        sheet.WriteInteger(4, r.Df1());
        sheet.WriteValue(5, vtAngles, false, std::nearbyint(width * scale) / scale);
    } else if (type == TPairTestList::kWatsonU2) {
        sheet.WriteInteger(4, r.Df1());
        sheet.WriteInteger(5, r.Df2());
        // Written only when showPValues is set, matching the extra p-value header column.
        if (showPValues)
            sheet.WriteText(6, PValueText(static_cast<const TWatsonU2TestResult&>(r).PValue(),
                                          sheet.Decimals()));
    }
}

// Writes the pairwise matrix, skipped when it has at most one row or column. In a symmetric matrix
// the lower half holds statistics, the upper half probabilities, and the diagonal shows the
// grouped-data marker. Each page gets its own sheet row per matrix row, with the row label only on
// the first page.
void WriteMatrix(TResultSheet& sheet, const TPairTestList& list)
{
    const TPairwiseMatrix& m = list.Matrix();
    if (m.Rows() <= 1 || m.Columns() <= 1)
        return;
    sheet.WriteLine(1, QStringLiteral("Results in matrix format"), TSheetStyle::Bold);
    sheet.WriteLine(1, MatrixTitle(list.TestType()) +
                           (m.Symmetric() ? QStringLiteral(" (lower half) and probabilities "
                                                           "(upper half)")
                                          : QString()));
    const int top = sheet.NextRowIndex();
    for (int c = 0; c < m.Columns(); ++c)
        sheet.WriteCell(c + 2, Q(m.ColumnLabel(c)), kPlain, TSheetCellKind::Text,
                        TSheetAlign::Center);
    sheet.NextRow();
    const int d = sheet.Decimals();
    // Text for one cell, with struck set when that statistic carries a warning. An empty string
    // means nothing is written. In a non-symmetric matrix every cell holds a statistic.
    auto cellText = [&](int r, int c, int p, bool& struck) -> QString {
        struck = false;
        if (m.Symmetric() && r == c)
            return QString::fromLatin1(StatsMarkers::kNotForGroupedText);
        if (!m.HasEntry(r, c, p))
            return QString();
        if (!m.Symmetric() || r > c) {
            struck = m.Warning(r, c, p);
            const double v = m.Statistic(r, c, p);
            if (v == StatsMarkers::kCannotCalc)
                return QString::fromLatin1(StatsMarkers::kCannotCalcText);
            if (v == StatsMarkers::kNotForGrouped)
                return QString::fromLatin1(StatsMarkers::kNotForGroupedText);
            return FormatResultNumber(v, d);
        }
        // Upper half of a symmetric matrix: the probability for the pair, as ProbabilityText
        // formats it from the number and its text form.
        return ProbabilityText(m.P(r, c, p), m.PText(r, c, p), d);
    };
    for (int r = 0; r < m.Rows(); ++r)
        for (int p = 0; p < m.Pages(); ++p) {
            if (p == 0)
                sheet.WriteCell(1, Q(m.RowLabel(r)), kPlain, TSheetCellKind::Text,
                                TSheetAlign::Left);
            for (int c = 0; c < m.Columns(); ++c) {
                bool struck = false;
                QString text = cellText(r, c, p, struck);
                // With more than one page, each cell is prefixed by its page label, so the text is
                // never empty there and the skip below does not apply.
                if (m.Pages() > 1)
                    text = Q(m.PageLabel(p)) + QStringLiteral(": ") + text;
                if (text.isEmpty())
                    continue;
                sheet.WriteCell(c + 2, text, struck ? TSheetStyle::Struck : kPlain,
                                TSheetCellKind::Number, TSheetAlign::Right);
            }
            sheet.NextRow();
        }
    // The border spans columns 1 to Columns+1, from the column-label row down to the last matrix
    // row written.
    sheet.AddBorder({1, top, m.Columns() + 1, sheet.NextRowIndex() - 1});
}

}  // namespace

// ---- Public --------------------------------------------------------------------------

void WriteSheetHeading(TResultSheet& sheet, const QString& title, const TSheetContext& context)
{
    // Both widths are set from the sheet's current settings, so they scale whatever first-column
    // width and decimals the sheet already has.
    sheet.SetFirstColWidth(3 * sheet.FirstColWidth());
    sheet.SetDataColWidth(3.0 * sheet.Decimals());
    sheet.WriteLine(1, title.toUpper(), TSheetStyle::Bold);
    if (!context.FileName.isEmpty())
        sheet.WriteLine(1, QStringLiteral("Data file - %1").arg(context.FileName),
                        TSheetStyle::Bold);
    if (!context.DataTitle.isEmpty())
        sheet.WriteLine(1, context.DataTitle, TSheetStyle::Bold);
    sheet.WriteLine(1, QStringLiteral("Analysis begun: %1")
                           .arg(QLocale().toString(context.Begun, QLocale::ShortFormat)));
    sheet.NextRow();
}

void ShowBasicStats(TResultSheet& sheet, const TStatsChoices& choices, const TStatsRun& run,
                    const TSheetContext& context, TStatsProgress tick)
{
    WriteSheetHeading(sheet, QStringLiteral("Basic statistics"), context);
    // An empty run gets only a message. Returning here also keeps StatsRows from reading a first
    // sample that does not exist.
    if (run.Count() == 0) {
        sheet.WriteLine(1, QStringLiteral("No statistics were calculated"));
        sheet.FitColumns(context.MaxDataWidth);
        return;
    }
    // One note per source whose data did not fit the requested group width, naming the suggested
    // width. An empty row follows only if at least one note was written.
    bool misfits = false;
    for (int i = 1; i <= run.Count(); ++i) {
        const TStatsRun::TSource& src = run.Source(i);
        if (!src.MisfitWidth)
            continue;
        misfits = true;
        sheet.WriteLine(
            1, QStringLiteral("The data in variable \"%1\" do not appear to fit the requested "
                              "group width of %2. A value of %3 seems to be a better fit.")
                   .arg(Q(run.Sample(i).VarLabel()), FormatG(run.Sample(i).ClassWidth()),
                        FormatG(src.SuggestedWidth)));
    }
    if (misfits)
        sheet.NextRow();

    // Cleared after the heading and notes so that the footnotes reflect only the table written
    // below.
    sheet.ClearFootnoteFlags();
    const std::vector<TStatsRow> rows = StatsRows(choices, run);
    const int top = sheet.NextRowIndex();
    for (const TStatsRow& row : rows)
        sheet.WriteText(1, row.label, true);
    // rows[1] is Subgroup only when some sample has a group. The frozen row index is then top + 1
    // instead of top, and column 1 stays frozen.
    const bool subgroups = rows.size() > 1 && rows[1].label == QLatin1String("Subgroup");
    sheet.SetFrozen(top + (subgroups ? 1 : 0), 1);
    sheet.FitFirstColumn();

    // Striking needs both a shown standard error or interval and the sample's own
    // unreliable-interval flag.
    const bool intervalsShown = choices.StdErr || choices.ConfInt;
    for (int i = 1; i <= run.Count(); ++i) {
        const TAziBasicStats& s = run.Sample(i);
        const TSampleCell cell{sheet, 1 + i, s, run.Source(i),
                               intervalsShown && s.ConfIntUnreliable()};
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // The table is filled column by column. For every sample the next row is set back to
            // each row's index, because the writers write into the current row.
            sheet.SetNextRow(top + static_cast<int>(k));
            rows[k].write(cell);
        }
        // With 60 samples, tick is called after samples 25 and 50.
        if (tick && i % 25 == 0)
            tick();
    }
    // Moves below the whole table, whose height is the row count, before writing the footnotes.
    sheet.SetNextRow(top + static_cast<int>(rows.size()));
    WriteFootnotes(sheet, {kUnreliable, kLowConcentration});
    sheet.FitColumns(context.MaxDataWidth);
}

void ShowPairTests(TResultSheet& sheet, const TPairTestList& list, const TSheetContext& context,
                   TStatsProgress tick, bool showPValues)
{
    const int type = list.TestType();
    WriteSheetHeading(sheet, PairTestTitle(type), context);
    if (list.Count() == 0) {
        sheet.WriteLine(1, QStringLiteral("No statistics were calculated"));
        sheet.FitColumns(context.MaxDataWidth);
        return;
    }
    // Only chi-squared lists print this note, and only when empty classes are dropped.
    if (type == TPairTestList::kChiSquared && list.DropEmpty()) {
        sheet.WriteLine(
            1, QStringLiteral("Any classes with no data will be dropped from the analysis."));
        sheet.NextRow();
    }
    sheet.ClearFootnoteFlags();
    QStringList header{QStringLiteral("Variables (& observations)"), StatisticName(type),
                       QStringLiteral("p")};
    if (type == TPairTestList::kWatsonWilliams)
        header << QStringLiteral("df") << QStringLiteral("df2") << QStringLiteral("Est. Mean");
    else if (type == TPairTestList::kChiSquared)
        header << QStringLiteral("df") << QStringLiteral("Class width");
    else if (type == TPairTestList::kWatsonU2)
        header << QStringLiteral("df") << QStringLiteral("df2");
    if (type == TPairTestList::kWatsonU2 && showPValues)
        header << QStringLiteral("p-value");
    // Column 1 is left-aligned and the numeric columns right-aligned. The header has as many
    // columns as the extras for the list's type.
    for (int c = 0; c < header.size(); ++c)
        sheet.WriteCell(c + 1, header[c], kPlain, TSheetCellKind::Text,
                        c == 0 ? TSheetAlign::Left : TSheetAlign::Right);
    sheet.NextRow();
    // Freezes through the header row just written, together with column 1.
    sheet.SetFrozen(sheet.NextRowIndex() - 1, 1);

    // The first label shares its row with the numbers. Any further labels (the samples of a
    // multisample test) are stacked in column 1 on the following rows, followed by the result's
    // note if it has one.
    for (int i = 1; i <= list.Count(); ++i) {
        const TPairTestResult& r = list.Items(i);
        const QStringList labels = ResultLabels(list, r);
        sheet.WriteText(1, labels.first());
        WriteResultNumbers(sheet, list, r, showPValues);
        sheet.NextRow();
        for (int k = 1; k < labels.size(); ++k)
            sheet.WriteText(1, labels[k], true);
        if (!r.Note().empty())
            sheet.WriteLine(1, Q(r.Note()));
        // With 250 results, tick is called after results 100 and 200.
        if (tick && i % 100 == 0)
            tick();
    }
    // Only Watson-Williams and chi-squared lists have struck-value explanations; other types pass
    // an empty list.
    QStringList struck;
    if (type == TPairTestList::kWatsonWilliams)
        struck << kUnreliable << kLowConcentration;
    else if (type == TPairTestList::kChiSquared)
        struck << kUnreliable
               << QStringLiteral("    because >20% of classes have frequencies less than 5.")
               << QStringLiteral("    Try using larger sample sizes, increasing class width, or ")
               << QStringLiteral("    dropping classes with no observations.");
    WriteFootnotes(sheet, struck);
    // Leaves a gap before the matrix section, which WriteMatrix may skip entirely.
    sheet.NextRow(2);
    WriteMatrix(sheet, list);
    sheet.FitColumns(context.MaxDataWidth);
}

QString PairTestTitle(int testType)
{
    // Used as the sheet heading; any unknown type gives an empty title.
    switch (testType) {
        case TPairTestList::kWatsonWilliams:
            return QStringLiteral("Watson-Williams F-Tests");
        case TPairTestList::kChiSquared:
            return QStringLiteral("Chi-squared Tests");
        case TPairTestList::kMardiaWatsonWheeler:
            return QStringLiteral("Mardia-Watson-Wheeler Tests");
        case TPairTestList::kWatsonU2:
            return QStringLiteral("Watson's U\u00B2 Tests");
        case TPairTestList::kCircCircCorrelation:
            return QStringLiteral("Circular-Circular Correlation");
        case TPairTestList::kCircLinCorrelation:
            return QStringLiteral("Circular-Linear Correlation");
        default:
            return QString();
    }
}

QString MatrixTitle(int testType)
{
    // Heading of the matrix section. WriteMatrix appends the lower/upper half explanation for
    // symmetric matrices.
    switch (testType) {
        case TPairTestList::kWatsonWilliams:
            return QStringLiteral("F scores");
        case TPairTestList::kChiSquared:
            return QStringLiteral("Chi-Squared scores");
        case TPairTestList::kMardiaWatsonWheeler:
            return QStringLiteral("W scores");
        case TPairTestList::kWatsonU2:
            return QStringLiteral("U\u00B2 scores");
        case TPairTestList::kCircCircCorrelation:
            return QStringLiteral("Circular-Circular correlation");
        case TPairTestList::kCircLinCorrelation:
            return QStringLiteral("Circular-Linear correlation");
        default:
            return QString();
    }
}
