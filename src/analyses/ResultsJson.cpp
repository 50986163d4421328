#include "analyses/ResultsJson.h"

#include <QStringList>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "analyses/ResultFormat.h"
#include "analyses/TStatsChoices.h"
#include "analyses/TStatsRun.h"
#include "model/AziConstants.h"
#include "stats/TAziBasicStats.h"
#include "stats/TCircLinCorrTestResult.h"
#include "stats/TFTestResult.h"
#include "stats/TPValue.h"
#include "stats/TPairTestList.h"
#include "stats/TWatsonU2TestResult.h"

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

const QString kNull = QStringLiteral("null");

// One object's members in order.
class TObject {
public:
    TObject& Raw(const char* key, const QString& json)
    {
        FMembers.emplace_back(QString::fromLatin1(key), json);
        return *this;
    }
    TObject& Number(const char* key, double v) { return Raw(key, JsonNumber(v)); }
    TObject& Int(const char* key, long long n) { return Raw(key, QString::number(n)); }
    TObject& Bool(const char* key, bool b)
    {
        return Raw(key, b ? QStringLiteral("true") : QStringLiteral("false"));
    }
    TObject& String(const char* key, const QString& s) { return Raw(key, JsonString(s)); }
    // The value when asked for, else null.
    TObject& NumberIf(const char* key, bool asked, double v)
    {
        return Raw(key, asked ? JsonNumber(v) : kNull);
    }
    TObject& StringIf(const char* key, bool asked, const QString& s)
    {
        return Raw(key, asked ? JsonString(s) : kNull);
    }
    // "<prefix>_value", "<prefix>_method" and "<prefix>_se" of a p-value: null when not
    // asked for or not computed; the standard error null for the asymptotic and exact methods.
    TObject& PValue(const char* prefix, bool asked, const TPValue& p)
    {
        const bool shown = asked && p.Computed();
        const bool sampled =
            p.method == TPValue::Method::MonteCarlo || p.method == TPValue::Method::Bootstrap;
        const std::string name(prefix);
        FMembers.emplace_back(QString::fromStdString(name + "_value"),
                              shown ? JsonNumber(p.value) : kNull);
        FMembers.emplace_back(QString::fromStdString(name + "_method"),
                              shown ? JsonString(Q(p.MethodName())) : kNull);
        FMembers.emplace_back(QString::fromStdString(name + "_se"),
                              shown && sampled ? JsonNumber(p.stdError) : kNull);
        return *this;
    }
    QString Text() const
    {
        QStringList parts;
        for (const auto& [key, json] : FMembers)
            parts << JsonString(key) + QLatin1Char(':') + json;
        return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
    }

private:
    std::vector<std::pair<QString, QString>> FMembers;
};

QString Array(const QStringList& items)
{
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString OptionalGroup(const TAziBasicStats& s)
{
    return s.HasGroup() ? JsonString(Q(s.GroupLabel())) : kNull;
}

QString SampleLabel(const TAziBasicStats& s)
{
    return s.HasGroup() ? Q(s.VarLabel()) + QLatin1Char('-') + Q(s.GroupLabel()) : Q(s.VarLabel());
}

}  // namespace

QString JsonNumber(double value)
{
    if (!std::isfinite(value))
        return kNull;
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return QString::fromLatin1(text);
}

QString JsonString(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar ch : text) {
        switch (ch.unicode()) {
            case '"':
                out += QStringLiteral("\\\"");
                break;
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            case '\r':
                out += QStringLiteral("\\r");
                break;
            case '\t':
                out += QStringLiteral("\\t");
                break;
            default:
                if (ch.unicode() < 0x20)
                    out += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
                else
                    out += ch;
        }
    }
    return out + QLatin1Char('"');
}

QString StatsJson(const TStatsRun& run, const TStatsChoices& c)
{
    QStringList samples;
    for (int i = 1; i <= run.Count(); ++i) {
        const TAziBasicStats& s = run.Sample(i);
        TObject o;
        o.String("variable", Q(s.VarLabel()))
            .Raw("subgroup", OptionalGroup(s))
            .String("type", AziTypeName(s.VarType()))
            .Int("n", s.Count())
            .Bool("grouped", s.IsGrouped())
            .Number("group_width", s.ClassWidth())
            .Number("mean", static_cast<double>(s.MeanAngle()))
            .Number("r", static_cast<double>(s.VectorLength()))
            .NumberIf("median", c.MedianAng, static_cast<double>(s.MedianAngle()))
            .Number("kappa", static_cast<double>(s.Concentration()))
            .Number("circ_variance", static_cast<double>(s.CircVariance()))
            .Number("circ_sd", static_cast<double>(s.CircStdDev()))
            .Number("std_error", static_cast<double>(s.StdError()))
            .Number("ci95_half", static_cast<double>(s.ConfInt95()))
            .Number("ci99_half", static_cast<double>(s.ConfInt99()))
            .Bool("ci_unreliable", s.ConfIntUnreliable())
            .NumberIf("rayleigh_z", c.Rayl, s.RayleighZ())
            .NumberIf("rayleigh_p", c.Rayl, static_cast<double>(s.RayleighP()))
            .NumberIf("vtest_v", c.VTest, s.VTestV())
            .NumberIf("vtest_u", c.VTest, s.VTestU())
            .NumberIf("vtest_p", c.VTest, s.VTestP())
            .NumberIf("rao_u", c.RaoSpace, s.RaoU())
            .StringIf("rao_p", c.RaoSpace, Q(s.RaoP()))
            .PValue("rao_p", c.RaoSpace, s.RaoPValue())
            .NumberIf("watson_u2", c.WatsonsU2, s.WatsonU2())
            .StringIf("watson_u2_p", c.WatsonsU2, Q(s.WatsonU2P()))
            .PValue("watson_u2_p", c.WatsonsU2, s.WatsonU2PValue())
            .NumberIf("kuiper_v", c.Kuipers, s.KuiperV())
            .StringIf("kuiper_p", c.Kuipers, Q(s.KuiperP()))
            .PValue("kuiper_p", c.Kuipers, s.KuiperPValue())
            .NumberIf("chisq", c.ChiSq, s.ChiSquare())
            .NumberIf("chisq_p", c.ChiSq, s.ChiSquareP());
        samples << o.Text();
    }
    return TObject().Raw("samples", Array(samples)).Text();
}

QString PairTestsJson(const TPairTestList& list, const QString& testName)
{
    QStringList results;
    for (int i = 1; i <= list.Count(); ++i) {
        const TPairTestResult& r = list.Items(i);
        QStringList samples;
        for (int k = 1; k <= r.Samples().Count(); ++k) {
            const TAziBasicStats& s = r.Samples().Items(k);
            samples << TObject().String("label", SampleLabel(s)).Int("n", s.Count()).Text();
        }
        const auto* f = dynamic_cast<const TFTestResult*>(&r);
        const auto* u2 = dynamic_cast<const TWatsonU2TestResult*>(&r);
        TObject o;
        o.Raw("samples", Array(samples))
            .Number("statistic", r.Statistic())
            .Number("p", r.P())
            .String("p_text", ProbabilityText(r.P(), r.PText(), list.Decimals()))
            .Int("df1", r.Df1())
            .Int("df2", r.Df2())
            .Raw("est_mean", f ? JsonNumber(f->CommonMean()) : kNull)
            .PValue("u2_p", u2 != nullptr, u2 ? u2->PValue() : TPValue{})
            .Int("status", r.Status())
            .String("message", Q(TPairTestResult::StatusMessage(r.Status())))
            .String("note", Q(r.Note()))
            .Bool("warning", r.Warning());
        results << o.Text();
    }
    return TObject().String("test", testName).Raw("results", Array(results)).Text();
}

QString CorrelationsJson(const TPairTestList& list, const QString& kindName)
{
    QStringList results;
    for (int i = 1; i <= list.Count(); ++i) {
        const TPairTestResult& r = list.Items(i);
        const TAziBasicStats& x = r.Samples().Items(1);
        const auto* lin = dynamic_cast<const TCircLinCorrTestResult*>(&r);
        const QString y = lin ? Q(lin->LinearLabel()) : Q(r.Samples().Items(2).VarLabel());
        TObject o;
        o.String("x", Q(x.VarLabel()))
            .String("y", y)
            .Raw("subgroup", OptionalGroup(x))
            .Int("n", r.TotalN())
            .Number("r", r.Statistic())
            .Number("p", r.P())
            .String("p_text", ProbabilityText(r.P(), r.PText(), list.Decimals()))
            .Int("status", r.Status())
            .String("message", Q(TPairTestResult::StatusMessage(r.Status())));
        results << o.Text();
    }
    return TObject().String("kind", kindName).Raw("results", Array(results)).Text();
}
