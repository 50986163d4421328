#pragma once

#include <QString>

class TPairTestList;
class TStatsRun;
struct TStatsChoices;

// The raw results of the analyses as JSON, numbers at full precision (17 significant digits);
// the markers −999 and −998 stay as they are. Results the choices did not ask for are null.

// {"samples":[{"variable", "subgroup", "type", "n", "grouped", "group_width", "mean", "r",
// "median", "kappa", "circ_variance", "circ_sd", "std_error", "ci95_half", "ci99_half",
// "ci_unreliable", "rayleigh_z", "rayleigh_p", "vtest_v", "vtest_u", "vtest_p", "rao_u", "rao_p",
// "rao_p_value", "rao_p_method", "rao_p_se", "watson_u2", "watson_u2_p", "watson_u2_p_value",
// "watson_u2_p_method", "watson_u2_p_se", "kuiper_v", "kuiper_p", "kuiper_p_value",
// "kuiper_p_method", "kuiper_p_se", "chisq", "chisq_p"}]}. The p-values ("asymptotic",
// "exact", "Monte Carlo" or "bootstrap"; the standard error for the last two) are null unless
// the choices ask for PValues and the test was computed.
QString StatsJson(const TStatsRun& run, const TStatsChoices& choices);

// {"test": name, "results":[{"samples":[{"label","n"}], "statistic", "p", "p_text", "df1",
// "df2", "est_mean", "u2_p_value", "u2_p_method", "u2_p_se", "status", "message", "note",
// "warning"}]}; the u2_ keys are null except for a computed two-sample U² test.
QString PairTestsJson(const TPairTestList& list, const QString& testName);

// {"kind": name, "results":[{"x", "y", "subgroup", "n", "r", "p", "p_text", "status",
// "message"}]}
QString CorrelationsJson(const TPairTestList& list, const QString& kindName);

// A number in JSON with 17 significant digits (null for NaN and infinities).
QString JsonNumber(double value);
// A JSON string literal.
QString JsonString(const QString& text);
