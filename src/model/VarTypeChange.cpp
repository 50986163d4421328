#include "model/VarTypeChange.h"

#include <utility>

#include "model/TAziCircular.h"
#include "model/VariableFactory.h"
#include "shell/core/MessageServices.h"

namespace {

// Conversions between types whose values mean different things.
constexpr std::pair<int, int> incompatiblePairs[] = {
    {vtTime, vtDayOfWeek},
    {vtDayOfWeek, vtTime},
    {vtTime, vtMonthOfYear},
    {vtMonthOfYear, vtTime},
    {vtTime, vtDayOfYear},
    {vtDayOfYear, vtTime},
    {vtTime, vtWeekOfYear},
    {vtWeekOfYear, vtTime},
    {vtDate, vtTime},
    {vtTime, vtDate},
    {vtCompass, vtDayOfWeek},
    {vtDayOfWeek, vtCompass},
    {vtCompass, vtMonthOfYear},
    {vtMonthOfYear, vtCompass},
    {vtCompass, vtDayOfYear},
    {vtDayOfYear, vtCompass},
    {vtCompass, vtWeekOfYear},
    {vtWeekOfYear, vtCompass},
    {vtDate, vtCompass},
    {vtCompass, vtDate},
    {vtTime, vtCompass},
    {vtCompass, vtTime},
    {vtDate, vtAngles},
    {vtAngles, vtDate},
    {vtDate, vtAxial},
    {vtAxial, vtDate},
    {vtDayOfWeek, vtMonthOfYear},
    {vtMonthOfYear, vtDayOfWeek},
    {vtDayOfWeek, vtWeekOfYear},
    {vtWeekOfYear, vtDayOfWeek},
    {vtLinear, vtDate},
    {vtDayOfWeek, vtDayOfYear},
};

QByteArray utf8(const QString& s)
{
    return s.toUtf8();
}

}  // namespace

bool IsIncompatibleConversion(int oldType, int newType)
{
    for (const auto& p : incompatiblePairs)
        if (p.first == oldType && p.second == newType)
            return true;
    return false;
}

std::unique_ptr<TAziVariable> ChangeVarType(const TAziVariable& variable, int newType,
                                            double groupWidth, bool grouped, bool warn)
{
    if (warn && !variable.IsAllMissing() && IsIncompatibleConversion(variable.VarType(), newType))
        AskWithDontShow(
            QString::asprintf("Warning - you are attempting to convert between two incompatible "
                              "data types ('%s' and '%s'). The results may not make sense. "
                              "Choose Edit|Undo if the results are not acceptable.",
                              utf8(variable.GetTypeName()).constData(),
                              utf8(AziTypeName(newType)).constData()),
            QStringLiteral("TypeConvCompat"), mtWarning, mbOK);

    std::unique_ptr<TAziVariable> result = CreateVariable(newType, variable.Name(), 20);
    result->Assign(variable);

    if (newType >= vtAngles && newType <= vtTime && groupWidth != -1) {
        auto* circ = static_cast<TAziCircular*>(result.get());
        const QByteArray name = utf8(circ->Name());
        const double w = TAziCircular::NormaliseGroupWidth(groupWidth);
        if (grouped) {
            const double d = circ->DetectGroupWidth();
            if (d > 0) {
                circ->SetGroupWidth(w);
            } else {
                const int answer = ShowMessageDlg(
                    QString::asprintf("The data in variable \"%s\" appear to be continuous, not "
                                      "grouped. \r\n\r\nAre you sure you want to declare these "
                                      "data grouped?",
                                      name.constData()),
                    mtConfirmation, mbYes | mbNo);
                circ->SetGroupWidth(answer == mrYes ? w : 0);
            }
            if (!circ->FitsGroupWidth(-1)) {
                const int answer = ShowMessageDlg(
                    QString::asprintf("The data in variable \"%s\" do not appear to fit the "
                                      "requested group width of %g. A value of %g seems to be a "
                                      "better fit. \r\n\r\nChange the group width to %g?",
                                      name.constData(), circ->GroupWidth(), d, d),
                    mtConfirmation, mbYes | mbNo);
                if (answer == mrYes)
                    circ->SetGroupWidth(d);
            }
        } else {
            circ->SetGroupWidth(0);
        }
        circ->SetGroupingConfirmed(true);
    }
    return result;
}
