/*
 * Exports a data set through a TExportEnvironment. ExportColumnOf describes each variable as a
 * typed column, and ExportData registers those columns, opens the file and writes each case cell
 * by cell through setCell. check turns any negative result into EExportError. A TExportCleanup
 * opened for the export restores the wait cursor and busy state, destroys the environment and
 * deletes a schema file beside the output on every way out.
 */
#include "io/ExportData.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "io/ExportErrors.h"
#include "io/TExportEnvironment.h"
#include "model/AngleMapping.h"
#include "model/DaySerial.h"
#include "model/TAzi2Dat.h"
#include "model/TAziVariable.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TBusyBracket.h"
#include "shell/core/TProcStack.h"
#include "shell/core/WaitCursor.h"

TExportColumn ExportColumnOf(const TAziVariable& variable, int format, int decimals,
                             int maxNameLength)
{
    TExportColumn c;
    c.name = variable.Name();
    c.decimals = decimals;
    switch (variable.VarType()) {
        case vtAngles:
        case vtAxial:
            c.kind = TExportColumn::Number;
            // With 2 decimals, angle columns are 6 wide and linear columns are 13 wide.
            c.width = 3 + decimals + 1;
            break;
        case vtLinear:
            c.kind = TExportColumn::Number;
            c.width = 10 + decimals + 1;
            break;
        case vtTime:
            c.kind = TExportColumn::Time;
            c.width = 8;
            break;
        case vtDate:
            c.kind = TExportColumn::Date;
            c.width = 8;
            break;
        default:
            c.kind = TExportColumn::Text;
            c.width = variable.MaxTextLength();
    }
    // Widening to the longest name is skipped for dBase III and Paradox.
    if (format != efDBase3 && format != efParadox)
        c.width = std::max(c.width, maxNameLength);
    // The cap comes last, so a 300-character text column, or a longer name, is passed as 250.
    c.width = std::min(c.width, MaxExportWidth);
    return c;
}

namespace {

// The export's clean-up on every way out once the environment exists: the
// status text, the progress, the wait cursor and the busy state, the
// environment, and a schema file beside the output.
class TExportCleanup {
public:
    TExportCleanup(const QString& fileName, qint64 cases)
        : fileName_(fileName), bracket_(QStringLiteral("Exporting data..."), cases)
    {
        BeginWait();
    }
    // The environment is destroyed before the schema file is looked for. bracket_ is a member, so
    // it ends only after this body, once the file has been removed.
    ~TExportCleanup()
    {
        EndWait();
        env.reset();
        const QFileInfo info(fileName_);
        const QString schema =
            info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".SCH");
        if (QFile::exists(schema))
            QFile::remove(schema);
    }
    TExportCleanup(const TExportCleanup&) = delete;
    TExportCleanup& operator=(const TExportCleanup&) = delete;

    // Declared first, so it is constructed before the bracket; the destructor resets it explicitly
    // before the schema check.
    std::unique_ptr<TExportEnvironment> env = std::make_unique<TExportEnvironment>();

private:
    QString fileName_;
    TBusyBracket bracket_;
};

void check(TExportEnvironment& env, int result)
{
    // A negative result is a failure; the environment's error text becomes the exception message.
    if (result < 0)
        throw EExportError(env.CopyErrorMsg());
}

// Sets the cell of variable v at case r in column.
void setCell(TExportEnvironment& env, const TAziVariable& v, int r, int column)
{
    // Missing and empty cells are both written as the format's missing value.
    if (v.IsMissing(r) || v.IsEmpty(r)) {
        check(env, env.SetVarMissing(column));
        return;
    }
    switch (v.VarType()) {
        case vtAngles:
        case vtAxial:
        case vtLinear: {
            const double x = v.GetAsVariant(r).toDouble();
            check(env, env.SetVarDouble(column, &x));
            break;
        }
        case vtTime: {
            // Raises the conversion error for an angle outside 0..360.
            const double t = AngleToTime(v.GetAsFloat(r));
            int h = 0, m = 0, s = 0, ms = 0;
            DecodeTime(t, h, m, s, ms);
            double value = 0.0;
            // An hour of 24 is written as 0. The date parts are zero, so only the time of day is
            // stored.
            check(env, env.ToIDate(0, 0, 0, h % 24, m, s, &value));
            check(env, env.SetVarDouble(column, &value));
            break;
        }
        case vtDate: {
            int y = 0, mo = 0, d = 0;
            DecodeDate(v.GetAsDateTime(r), y, mo, d);
            double value = 0.0;
            // The month is passed one lower, so January is 0.
            check(env, env.ToIDate(mo - 1, d, y, 0, 0, 0, &value));
            check(env, env.SetVarDouble(column, &value));
            break;
        }
        default:
            check(env, env.SetVarString(column, v.GetText(r)));
    }
}

}  // namespace

QString ChangedTextsText(int count)
{
    // A count of 1 gives the singular "1 text holds"; a count of 3 gives "3 texts hold".
    return (count == 1 ? QStringLiteral("1 text holds")
                       : QStringLiteral("%1 texts hold").arg(count)) +
           QStringLiteral(
               " characters that this file format cannot store; each of them was "
               "written as \"?\".");
}

void ExportData(TAzi2Dat& data, const QString& fileName, int format, int separator,
                const std::function<void()>& afterPrepare)
{
    // A version-1 file is written directly by the data set, without preparation, progress or
    // cleanup.
    if (format == efAziVersion1) {
        data.WriteAziFile(fileName, 1);
        return;
    }
    data.Prepare();
    if (afterPrepare)
        afterPrepare();

    ProcStack().Push(QStringLiteral("Export"));
    const int vars = data.GetVarCount();
    const int cases = data.GetCaseCount();
    int changedTexts = 0;
    {
        // The cleanup scope closes before Pop and before the warning, so the cursor and busy state
        // are back to normal when the message appears.
        TExportCleanup cleanup(fileName, cases);
        TExportEnvironment& env = *cleanup.env;
        check(env, env.InitUserDict(vars));
        // Example: 20 editor decimals are passed as 14, and a negative setting is passed as 0.
        const int decimals = std::clamp(DataEditorDecimals(), 0, MaxExportDecimals);
        const int longestName = data.MaxNameLength();
        for (int i = 1; i <= vars; ++i) {
            const TExportColumn c =
                ExportColumnOf(*data.GetVariable(i), format, decimals, longestName);
            // Variables are counted from 1, while output columns are counted from 0.
            check(env, env.AddUserVar(i - 1, c.name, c.kind, c.width, c.decimals));
        }
        env.TxtWriteVnames(1);
        if (separator > 0)
            check(env, env.TxtDelimiter(separator));
        // An open failure goes to ShowError instead of raising EExportError through check.
        if (env.OpenOutFile(format, fileName) < 0)
            ShowError(env.CopyErrorMsg(), 0, true);
        try {
            for (int r = 1; r <= cases; ++r) {
                for (int i = 1; i <= vars; ++i)
                    setCell(env, *data.GetVariable(i), r, i - 1);
                check(env, env.WriteRecord());
                StatusCtrls().StepProgress(1);
            }
        } catch (const EExportError&) {
            // A write failed: the old file stays as it was.
            env.AbandonFiles();
            throw;
        } catch (...) {
            // Stopped by the user or by a value: the records so far are kept.
            env.CloseFiles();
            // After either abandoning or closing, the exception continues to the caller, and the
            // cleanup then runs.
            throw;
        }
        // The changed-text count is read only after a successful close.
        check(env, env.CloseFiles());
        changedTexts = env.ChangedTexts();
    }
    ProcStack().Pop();
    if (changedTexts > 0)
        ShowMessageDlg(ChangedTextsText(changedTexts), mtWarning, mbOK);
}
