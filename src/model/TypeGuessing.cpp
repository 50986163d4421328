#include "model/TypeGuessing.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include <QRegularExpression>

#include "model/AziText.h"
#include "model/TAzi2Dat.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TStatusCtrls.h"

int GuessTypeFromText(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        return vtUnknown;
    }
    if (IsAngleText(text)) {
        return vtAngles;
    }
    if (IsFloatText(text)) {
        return vtLinear;
    }
    if (IsCompassText(text)) {
        return vtCompass;
    }
    if (IsDateText(text)) {
        return vtDate;
    }
    // A time needs a digit: the time reading alone takes a bare "a" for "AM".
    if (IsTimeText(text) && text.contains(QRegularExpression(QStringLiteral("\\d")))) {
        return vtTime;
    }
    // Day and month names are matched by their beginnings; a guess wants at
    // least three letters, so that a bare "a" or "m" stays a label.
    const bool nameLength = text.trimmed().size() >= 3;
    if (nameLength && IsDayName(text)) {
        return vtDayOfWeek;
    }
    if (nameLength && IsMonthName(text)) {
        return vtMonthOfYear;
    }
    return vtLabel;
}

int GuessSampleCount(int lines)
{
    if (lines <= 200) {
        return lines;
    }
    if (lines <= 1000) {
        return static_cast<int>(lines * 0.2) + 1;
    }
    return static_cast<int>(lines * 0.05) + 1;
}

int GuessColumnType(const QStringList& samples)
{
    if (samples.isEmpty()) {
        return vtLabel;
    }
    const int g = GuessTypeFromText(samples.first());
    if (g == vtUnknown) {
        return vtLabel;
    }
    int result = g;
    for (qsizetype k = 1; k < samples.size(); ++k) {
        const int s = GuessTypeFromText(samples[k]);
        if (s == vtUnknown) {
            continue;
        }
        if (g == vtAngles) {
            if (s == vtLinear) {
                result = vtLinear;
            } else if (s != vtAngles) {
                result = vtLabel;
            }
        } else if (g == vtLinear) {
            if (s != vtAngles && s != vtLinear) {
                result = vtLabel;
            }
        } else if (s != g) {
            result = vtLabel;
        }
    }
    return result;
}

int AskNumericCircularType(int index, const QString& name, double m, double M)
{
    if (!(m == std::floor(m) && M == std::floor(M) && m >= 1 && M <= 53)) {
        return vtUnknown;
    }
    QString text;
    int type = vtWeekOfYear;
    if (M <= 7) {
        text = QStringLiteral(
            "The data in variable %1 (%2) fall between 1-7; are they numeric "
            "days of the week?");
        type = vtDayOfWeek;
    } else if (M <= 12) {
        text = QStringLiteral(
            "The data in variable %1 (%2) ranges from 1-12; are they numeric "
            "months of the year?");
        type = vtMonthOfYear;
    } else {
        text = QStringLiteral(
            "The data in variable %1 (%2) ranges from 1-53; are they numeric "
            "weeks of the year?");
    }
    const int answer = ShowMessageDlg(text.arg(index).arg(name), mtConfirmation, mbYes | mbNo);
    return answer == mrYes ? type : vtUnknown;
}

void GuessTypes(TAzi2Dat& data, const QStringList& lines, int firstVar, int lastVar)
{
    if (lines.isEmpty()) {
        return;
    }
    const int n = static_cast<int>(lines.size());
    const QStringList captions = lines.first().split(QLatin1Char('\t'));
    std::mt19937 random(
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::vector<int> sampleLines{n > 1 ? 1 : 0};
    if (n > 1) {
        std::uniform_int_distribution<int> pick(1, n - 1);
        const int count = GuessSampleCount(n);
        while (static_cast<int>(sampleLines.size()) < count) {
            sampleLines.push_back(pick(random));
        }
    }
    std::vector<QStringList> fields;
    fields.reserve(sampleLines.size());
    for (int line : sampleLines) {
        fields.push_back(lines[line].split(QLatin1Char('\t')));
    }

    for (int k = std::max(firstVar, 1); k <= std::min(lastVar, data.GetVarCount()); ++k) {
        const TAziVariable* v = data.GetVariable(k);
        if (!v || v->VarType() != vtAngles || !v->IsAllMissing()) {
            continue;
        }
        const int f = k - firstVar;
        QStringList samples;
        for (const QStringList& line : fields) {
            samples << line.value(f);
        }
        const int result = GuessColumnType(samples);
        if (v->Name() == AziTypeName(v->VarType())) {
            data.SetVarName(k, AziTypeName(result));
        }
        if (result != v->VarType()) {
            data.ChangeVarType(k, result, -1, false, false);
        }
        if (result != vtAngles) {
            continue;
        }
        bool any = false;
        double m = 0;
        double M = 0;
        for (const QString& s : samples) {
            double x = 0;
            if (!s.trimmed().isEmpty() && TextToFloat(s, x)) {
                m = any ? std::min(m, x) : x;
                M = any ? std::max(M, x) : x;
                any = true;
            }
        }
        if (!any) {
            continue;
        }
        const QString caption = captions.value(f);
        double dummy = 0;
        const QString name = TextToFloat(caption, dummy) ? data.GetVarName(k) : caption;
        const int type = AskNumericCircularType(k, name, m, M);
        if (type != vtUnknown) {
            data.ChangeVarType(k, type, -1, false, false);
        }
    }
}

namespace {

bool AllTexts(const TAziVariable& v, bool (*test)(const QString&))
{
    for (int i = 1; i <= v.Count(); ++i) {
        if (!v.IsMissing(i) && !v.IsEmpty(i) && !test(v.GetText(i))) {
            return false;
        }
    }
    return true;
}

}  // namespace

void CheckImportedTypes(TAzi2Dat& data)
{
    for (int k = 1; k <= data.GetVarCount(); ++k) {
        StatusCtrls().PushStatus(QStringLiteral(" Checking variables types, variable %1").arg(k));
        const TAziVariable* v = data.GetVariable(k);
        bool any = false;
        double m = 0;
        double M = 0;
        for (int i = 1; i <= v->Count(); ++i) {
            if (v->IsMissing(i) || v->IsEmpty(i)) {
                continue;
            }
            if (v->VarType() == vtLinear) {
                const double x = v->GetAsFloat(i);
                m = any ? std::min(m, x) : x;
                M = any ? std::max(M, x) : x;
            }
            any = true;
        }
        if (v->VarType() == vtLinear && any && m >= 0 && M <= 360) {
            int type = vtAngles;
            if (m == std::floor(m) && M == std::floor(M) && m >= 1 && M <= 53) {
                type = AskNumericCircularType(k, v->Name(), m, M);
            }
            if (type != vtUnknown) {
                data.ChangeVarType(k, type, -1, false, false);
            }
        } else if (v->VarType() == vtLabel && any) {
            const bool days = AllTexts(*v, IsDayName);
            const bool months = AllTexts(*v, IsMonthName);
            const bool compass = AllTexts(*v, IsCompassText);
            if (days) {
                data.ChangeVarType(k, vtDayOfWeek, -1, false, false);
            }
            if (months) {
                data.ChangeVarType(k, vtMonthOfYear, -1, false, false);
            }
            if (compass) {
                data.ChangeVarType(k, vtCompass, -1, false, false);
            }
        }
        StatusCtrls().PopStatus();
    }
}
