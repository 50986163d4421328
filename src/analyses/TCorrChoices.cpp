#include "analyses/TCorrChoices.h"

#include "shell/core/TPylIniFile.h"

namespace {
const QString kSection = QStringLiteral("PairwiseTests");
}

TCorrChoices TCorrChoices::Load()
{
    TCorrChoices c;
    const TPylIniFile& ini = IniFile();
    // Radio buttons preset in order: a later checked one wins.
    c.CircLin = ini.ReadBool(kSection, QStringLiteral("CircLin"), false);
    c.Jackknife = ini.ReadBool(kSection, QStringLiteral("CircCircProb"), false);
    return c;
}

void TCorrChoices::Save() const
{
    TPylIniFile& ini = IniFile();
    ini.WriteBool(kSection, QStringLiteral("CircCirc"), !CircLin);
    ini.WriteBool(kSection, QStringLiteral("CircLin"), CircLin);
    ini.WriteBool(kSection, QStringLiteral("CircCircProb"), Jackknife);
}
