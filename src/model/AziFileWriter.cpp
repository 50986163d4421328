// Writing data files: the safe-save procedure (writability questions,
// temporary file, backup), the version-2 writer and the version-1 writer of
// the export.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cmath>
#include <vector>

#include "model/AziFile.h"
#include "model/AziFileCells.h"
#include "model/AziText.h"
#include "model/DataServices.h"
#include "model/FileServices.h"
#include "model/ModelErrors.h"
#include "model/TAzi2Dat.h"
#include "model/TAziCircular.h"
#include "model/TAziGroup.h"
#include "model/TAziTempGroup.h"
#include "model/TAziVariable.h"
#include "model/TTextStream.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TBusyBracket.h"
#include "shell/core/TProcScope.h"
#include "shell/core/TPylIniFile.h"

namespace {

constexpr int kProgressStride = 4096;

QString withExtension(const QString& fileName, const QString& ext)
{
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString dir = fileName.left(fileName.size() - name.size());
    return dir + base + ext;
}

// Text between double quotes in the file: a quote or a line end inside would
// end the token early, so they become an apostrophe and a space.
QString quotedText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('"'), QLatin1Char('\''));
    for (QChar& c : t)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// A header line must stay one line.
QString oneLine(const QString& text)
{
    QString t = text;
    for (QChar& c : t)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return t;
}

// ---- Version 2 ----------------------------------------------------------------

QString typeText(const TAziVariable& var)
{
    QString text = var.GetTypeName();
    const int t = var.VarType();
    if (t >= vtAngles && t <= vtTime) {
        const auto& circular = static_cast<const TAziCircular&>(var);
        if (circular.GroupingConfirmed()) {
            const double w = std::round(circular.GroupWidth() * 100.0) / 100.0;
            text += QLatin1Char('-') +
                    QString::number(w == 0 ? 0.0 : w, 'g', QLocale::FloatingPointShortest);
        }
    }
    return text;
}

void writeVer2(TTextStream& out, const TAzi2Dat& data)
{
    const int nVars = data.GetVarCount();
    const int cases = data.GetCaseCount();
    std::vector<const TAziVariable*> vars;
    for (int v = 1; v <= nVars; ++v)
        vars.push_back(data.GetVariable(v));

    out.WriteLine(
        QStringLiteral("*AZI2 %1 %2 %3").arg(nVars).arg(cases).arg(oneLine(data.Title())));
    for (int v = 0; v < nVars; ++v) {
        if (v)
            out.WriteChar('\t');
        out.WriteText(quotedText(vars[v]->Name()));
    }
    out.WriteLine();
    for (int v = 0; v < nVars; ++v) {
        if (v)
            out.WriteChar('\t');
        out.WriteText(quotedText(typeText(*vars[v])));
    }
    out.WriteLine();
    for (int v = 0; v < nVars; ++v) {
        if (vars[v]->VarType() != vtSubgroup)
            continue;
        const QStringList& labels = static_cast<const TAziGroup*>(vars[v])->Labels();
        out.WriteText(QStringLiteral("SubgroupLabels\t%1\t%2").arg(v + 1).arg(labels.size()));
        for (const QString& label : labels) {
            out.WriteChar('\t');
            out.WriteText(quotedText(label));
        }
        out.WriteLine();
    }
    for (int s = 1; s <= cases; ++s) {
        for (int v = 0; v < nVars; ++v) {
            if (v)
                out.WriteChar('\t');
            WriteFileCell(out, *vars[v], s);
        }
        out.WriteLine();
        if (s % kProgressStride == 0)
            StatusCtrls().SetProgress(s);
    }
    const TAziTempGroup* sub = data.SubgroupingVar();
    const TAziVariable* source = sub ? data.SubgroupingSource() : nullptr;
    if (source) {
        QString line = QStringLiteral("SubgroupingVar\t%1").arg(data.IndexOf(source));
        if (source->VarType() == vtDate) {
            static const char* const names[] = {"", "DOW", "MOY", "WOY", "DOY"};
            const int g = sub->DateGrouping();
            line += QLatin1Char('-') + QLatin1String(g >= 1 && g <= 4 ? names[g] : "");
        }
        out.WriteText(line);
    }
    out.WriteLine();
}

// ---- Version 1 ----------------------------------------------------------------

QString ver1Angle(double a)
{
    const double m = std::fabs(a);
    QString text = (a != 0 && (m > 1000000.0 || m < 0.000001)) ? QString::asprintf("%.4E", a)
                                                               : QString::asprintf("%.4f", a);
    text.remove(QLatin1Char(' '));
    return text;
}

// The kind of a circular variable in a version-1 file.
TAzi1ExportKind kindOf(const TAziVariable& var)
{
    return var.VarType() == vtTime ? ekTime : var.VarType() == vtAxial ? ekAxial : ekOthers;
}

// Chooses the kind and the variables to write and names the variables left out (every other
// one but the subgrouping source); abandons the export (with its message) when there is
// nothing to write or the user cancels.
TAzi1ExportKind chooseVer1Variables(const TAzi2Dat& data, std::vector<const TAziVariable*>& vars)
{
    const TAziVariable* source = data.SubgroupingVar() ? data.SubgroupingSource() : nullptr;
    bool present[3] = {false, false, false};
    std::vector<const TAziVariable*> circular;
    for (int v = 1; v <= data.GetVarCount(); ++v) {
        const TAziVariable* var = data.GetVariable(v);
        if (var == source || !var->IsCircular())
            continue;
        circular.push_back(var);
        present[kindOf(*var)] = true;
    }
    if (circular.empty())
        ShowError(QStringLiteral("No circular data found to export"), 0, true);
    TAzi1ExportKind kind = present[ekTime] ? ekTime : present[ekAxial] ? ekAxial : ekOthers;
    if (present[0] + present[1] + present[2] > 1) {
        if (!FileServices().ChooseVer1ExportKind(present[ekTime], present[ekAxial],
                                                 present[ekOthers], kind))
            ShowError(QStringLiteral("Data export cancelled"), 0, true);
    }
    QStringList leftOut;
    for (int v = 1; v <= data.GetVarCount(); ++v) {
        const TAziVariable* var = data.GetVariable(v);
        if (var == source)
            continue;
        if (var->IsCircular() && kindOf(*var) == kind)
            vars.push_back(var);
        else
            leftOut << (var->Name().isEmpty() ? QStringLiteral("%1").arg(v) : var->Name());
    }
    if (!leftOut.isEmpty() &&
        ShowMessageDlg(Ver1LeftOutText(leftOut), mtWarning, mbOK | mbCancel) == mrCancel)
        ShowError(QStringLiteral("Data export cancelled"), 0, true);
    return kind;
}

void writeVer1Sample(TTextStream& out, const TAziCircular& var, const QString& name,
                     const TAziTempGroup* sub, int label, int cases, bool time)
{
    out.WriteText(name);
    out.WriteChar(' ');
    bool lineStart = false;
    for (int s = 1; s <= cases; ++s) {
        if (var.IsMissing(s) || var.IsEmpty(s))
            continue;
        if (sub && sub->GetCode(s) != label)
            continue;
        const double a = var.GetAngle(s);
        out.WriteText(time ? AngleToTimeText(a) : ver1Angle(a));
        out.WriteChar(' ');
        lineStart = false;
        if (s % 10 == 0) {
            out.WriteLine();
            lineStart = true;
        }
    }
    if (!lineStart)
        out.WriteLine();
    out.WriteLine(QByteArrayView("-1"));
}

QString ver1Name(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char(' '), QLatin1Char('_'));
    return t;
}

void writeVer1(TTextStream& out, const TAzi2Dat& data, const std::vector<const TAziVariable*>& vars,
               TAzi1ExportKind kind)
{
    const TAziTempGroup* sub = data.SubgroupingVar();
    const QStringList labels = sub ? sub->Labels() : QStringList();
    const int perVar = sub ? static_cast<int>(labels.size()) : 1;
    const int samples = static_cast<int>(vars.size()) * perVar;
    const int cases = data.GetCaseCount();
    StatusCtrls().SetProgressMax(samples);

    static const char* const kinds[] = {" TIME ", " AXIAL ", " VECTOR "};
    out.WriteText(QString::number(samples));
    out.WriteText(QByteArrayView(kinds[kind]));
    out.WriteLine(oneLine(data.Title()));
    for (const TAziVariable* var : vars) {
        QString base = var->Name();
        if (base.isEmpty())
            base = QStringLiteral("Sample%1").arg(data.IndexOf(var));
        const auto& circular = static_cast<const TAziCircular&>(*var);
        for (int l = 0; l < perVar; ++l) {
            const QString name =
                sub ? ver1Name(base.left(7) + QLatin1Char('-') + ver1Name(labels[l])).left(14)
                    : ver1Name(base.left(14));
            writeVer1Sample(out, circular, name, sub, l, cases, kind == ekTime);
            StatusCtrls().StepProgress();
        }
    }
}

// ---- Safe save ----------------------------------------------------------------

// Exists and cannot be opened for reading and writing, or another holder
// has it locked (a file open in another program counts as read-only).
bool isReadOnlyTarget(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return false;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadWrite))
        return true;
    f.close();
    return TAzi2Dat::IsFileLocked(fileName);
}

// A file can be created (and deleted) in the target's folder.
bool isFolderWritable(const QString& fileName)
{
    QTemporaryFile probe(QFileInfo(fileName).absolutePath() + QStringLiteral("/~PylXXXXXX.tmp"));
    return probe.open();
}

bool askFileName(QString& fileName)
{
    TAziDataServices::TSaveRequest request;
    request.title = QStringLiteral("Save data as");
    request.defaultExt = QStringLiteral(".azi");
    request.filter = QStringLiteral("Data files (*.azi)|*.azi");
    request.initialName = QFileInfo(fileName).fileName();
    request.fileInfoPanel = true;
    return DataServices().SaveDialog(request, fileName);
}

}  // namespace

QString AziTempFileName(const QString& fileName)
{
    return withExtension(fileName, QStringLiteral(".$%$"));
}

QString AziBackupFileName(const QString& fileName)
{
    return withExtension(fileName, QStringLiteral(".~az"));
}

bool WriteAziFile(TAzi2Dat& data, const QString& fileName, int mode)
{
    TProcScope trace(QStringLiteral("Data.WriteAziFile"));
    data.Prepare();
    data.UnlockFile();
    const auto relock = [&data] {
        if (!data.ReadOnly() && !data.FileName().isEmpty())
            data.LockFile();
    };

    QString target = fileName;
    for (;;) {
        if (isReadOnlyTarget(target)) {
            if (ShowMessageDlg(QStringLiteral("The file %1 is read-only. Save to another filename?")
                                   .arg(target),
                               mtConfirmation, mbYes | mbNo) != mrYes ||
                !askFileName(target)) {
                relock();
                return false;
            }
            continue;
        }
        if (!isFolderWritable(target)) {
            if (ShowMessageDlg(
                    QStringLiteral(
                        "The current directory is not writeable; please choose a new one."),
                    mtWarning, mbOK | mbCancel) != mrOK ||
                !askFileName(target)) {
                relock();
                return false;
            }
            continue;
        }
        break;
    }

    const QString temp = AziTempFileName(target);
    try {
        std::vector<const TAziVariable*> vars;
        TAzi1ExportKind kind = ekOthers;
        if (mode == 1)
            kind = chooseVer1Variables(data, vars);
        TBusyBracket busy(QStringLiteral("Writing data..."), data.GetCaseCount());
        // The old file stays under its name until the new one is complete on
        // the disk; then it moves to the backup name in the same step.
        const bool keepBackup =
            IniFile().ReadBool(QStringLiteral("Azimara"), QStringLiteral("BAKFiles"), true);
        TTextStream out;
        if (!out.OpenWrite(target, temp, keepBackup ? AziBackupFileName(target) : QString()))
            throw EAziError(out.ErrorString());
        if (mode == 1)
            writeVer1(out, data, vars, kind);
        else
            writeVer2(out, data);
        out.Close();
    } catch (...) {
        relock();
        throw;
    }
    data.SetReadOnly(false);
    if (mode != 1)
        data.SetFileName(target);
    relock();
    return true;
}

QString Ver1LeftOutText(const QStringList& names)
{
    return QStringLiteral(
               "A version 1 data file holds circular variables of one kind only. "
               "These variables will not be written: %1.")
        .arg(names.join(QStringLiteral(", ")));
}
