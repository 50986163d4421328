#include "BenchData.h"

#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

#include "model/AziFile.h"
#include "model/DataServices.h"
#include "model/TAzi2Dat.h"
#include "model/TAziVariable.h"
#include "model/TScriptedDataServices.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TScriptedMessages.h"
#include "stats/SpecialFunctions.h"

namespace {

struct THeadless {
    TScriptedMessages messages;
    TScriptedDataServices dialogs;
    THeadless()
    {
        SetMessageServices(&messages);
        SetDataServices(&dialogs);
    }
};

}  // namespace

namespace BenchData {

void Headless()
{
    static THeadless headless;
}

std::unique_ptr<TAzi2Dat> MixedData(int cases)
{
    Headless();
    auto data = std::make_unique<TAzi2Dat>();
    data->SetTitle("Generated data");
    TAziVariable* angles = data->AddVariable(vtAngles, "Angles");
    TAziVariable* time = data->AddVariable(vtTime, "Time");
    TAziVariable* label = data->AddVariable(vtLabel, "Label");
    for (TAziVariable* v : {angles, time, label})
        v->SetCapacity(cases, -1);
    std::mt19937 engine(20240601);
    std::uniform_int_distribution<int> milliDegrees(0, 359999);
    std::uniform_int_distribution<int> seconds(0, 86399);
    std::uniform_int_distribution<int> word(0, 49);
    for (int i = 1; i <= cases; ++i) {
        angles->SetAsFloat(i, milliDegrees(engine) / 1000.0);
        time->SetAsFloat(i, seconds(engine) / 240.0);  // 240 seconds per degree
        label->SetText(i, QStringLiteral("Site %1").arg(word(engine)));
    }
    data->Prepare();
    return data;
}

std::unique_ptr<TAzi2Dat> AngleData(int cases, double kappa)
{
    Headless();
    auto data = std::make_unique<TAzi2Dat>();
    data->SetTitle("Generated angles");
    TAziVariable* angles = data->AddVariable(vtAngles, "Angles");
    angles->SetCapacity(cases, -1);
    std::mt19937_64 engine(20240601);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const TUniformSource source = [&] { return uniform(engine); };
    for (int i = 1; i <= cases; ++i) {
        double deg = kappa > 0 ? VonMisesRandom(kappa, source) * 180 / std::numbers::pi + 120
                               : uniform(engine) * 360;
        deg = std::round(deg * 1000) / 1000;
        deg = std::fmod(deg + 360, 360);
        angles->SetAsFloat(i, deg);
    }
    data->Prepare();
    return data;
}

void WriteDataFile(TAzi2Dat& data, const QString& fileName)
{
    if (!WriteAziFile(data, fileName, 2))
        throw std::runtime_error("cannot write " + fileName.toStdString());
}

}  // namespace BenchData
