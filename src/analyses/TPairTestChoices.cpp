#include "analyses/TPairTestChoices.h"

#include "shell/core/TPylIniFile.h"

namespace {

const QString kSection = QStringLiteral("PairwiseTests");

struct TButton {
    const char* key;
    int type;
};

constexpr TButton kButtons[] = {{"FTest", 2}, {"ChiSq", 3}, {"MWWTest", 4}, {"WatsonU2Two", 5}};

}  // namespace

TPairTestChoices TPairTestChoices::Load()
{
    TPairTestChoices c;
    const TPylIniFile& ini = IniFile();
    // Radio buttons preset in order: a later checked one wins.
    for (const TButton& b : kButtons)
        if (ini.ReadBool(kSection, QLatin1String(b.key), b.type == 2))
            c.TestType = b.type;
    c.ClassWidth = ini.ReadInteger(kSection, QStringLiteral("ClassWidth"), c.ClassWidth);
    c.DropEmpty = ini.ReadBool(kSection, QStringLiteral("DropEmpty"), false);
    c.Multisample =
        ini.ReadInteger(kSection, QStringLiteral("MultiTestType"), 0) == 1 && c.TestType != 5;
    return c;
}

void TPairTestChoices::Save() const
{
    TPylIniFile& ini = IniFile();
    for (const TButton& b : kButtons)
        ini.WriteBool(kSection, QLatin1String(b.key), TestType == b.type);
    ini.WriteInteger(kSection, QStringLiteral("ClassWidth"), ClassWidth);
    ini.WriteBool(kSection, QStringLiteral("DropEmpty"), DropEmpty);
    ini.WriteInteger(kSection, QStringLiteral("MultiTestType"), Multisample ? 1 : 0);
}
