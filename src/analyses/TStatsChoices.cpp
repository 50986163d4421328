#include "analyses/TStatsChoices.h"

#include "model/AziText.h"
#include "shell/core/TPylIniFile.h"

namespace {

const QString kSection = QStringLiteral("Stats");

struct TBox {
    const char* key;
    bool TStatsChoices::*field;
};

constexpr TBox kBoxes[] = {
    {"MeanAng", &TStatsChoices::MeanAng},     {"LenVect", &TStatsChoices::LenVect},
    {"MedianAng", &TStatsChoices::MedianAng}, {"Conc", &TStatsChoices::Conc},
    {"Variance", &TStatsChoices::Variance},   {"StdDev", &TStatsChoices::StdDev},
    {"StdErr", &TStatsChoices::StdErr},       {"ConfInt", &TStatsChoices::ConfInt},
    {"Rayl", &TStatsChoices::Rayl},           {"VTest", &TStatsChoices::VTest},
    {"RaoSpace", &TStatsChoices::RaoSpace},   {"WatsonsU2", &TStatsChoices::WatsonsU2},
    {"Kuipers", &TStatsChoices::Kuipers},     {"PValues", &TStatsChoices::PValues},
};

}  // namespace

TAziStatsOptions TStatsChoices::Options() const
{
    TAziStatsOptions o;
    o.MedianAng = MedianAng;
    o.Rayl = Rayl;
    o.VTest = VTest;
    o.RaoSpace = RaoSpace;
    o.WatsonsU2 = WatsonsU2;
    o.Kuipers = Kuipers;
    o.ChiSq = ChiSq;
    o.PValues = PValues;
    return o;
}

TStatsChoices TStatsChoices::Load()
{
    TStatsChoices c;
    const TPylIniFile& ini = IniFile();
    for (const TBox& box : kBoxes)
        c.*box.field = ini.ReadBool(kSection, QLatin1String(box.key), c.*box.field);
    c.ChiSq = ini.ReadBool(kSection, QStringLiteral("ChiSqDist"), c.ChiSq);
    c.ExpMeanText = ini.ReadString(kSection, QStringLiteral("ExpectedMean"), c.ExpMeanText);
    double mean = 0;
    if (TextToFloat(c.ExpMeanText, mean))
        c.ExpMean = mean;
    const int dist = ini.ReadInteger(kSection, QStringLiteral("WatsonsU2T"), 0);
    if (dist >= 0 && dist <= 1)
        c.WatsonDist = dist;
    return c;
}

void TStatsChoices::Save(bool chiSqEnabled) const
{
    TPylIniFile& ini = IniFile();
    for (const TBox& box : kBoxes)
        ini.WriteBool(kSection, QLatin1String(box.key), this->*box.field);
    if (chiSqEnabled)
        ini.WriteBool(kSection, QStringLiteral("ChiSqDist"), ChiSq);
    ini.WriteString(kSection, QStringLiteral("ExpectedMean"), ExpMeanText);
    ini.WriteInteger(kSection, QStringLiteral("WatsonsU2T"), WatsonDist);
}
