// Reading data files: the header line, the version-2 body and the version-1
// body (optionally consolidated into one subgrouped column).
#include <QByteArray>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/AziFile.h"
#include "model/AziFileCells.h"
#include "model/AziText.h"
#include "model/ModelErrors.h"
#include "model/TAzi2Dat.h"
#include "model/TAziCircular.h"
#include "model/TAziGroup.h"
#include "model/TAziTempGroup.h"
#include "model/TAziVariable.h"
#include "model/TRegional.h"
#include "model/TTextStream.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TBusyBracket.h"
#include "shell/core/TProcScope.h"
#include "shell/core/TPylIniFile.h"

namespace {

// Header fields use at most this many characters of a token.
constexpr int kHeaderFieldLength = 80;
// Line ends are repaired when no CR shows within this many bytes.
constexpr qint64 kLineEndProbe = 10000;
// The progress gauge is moved once per this many cases (each move lets
// queued events run, which would dominate the reading time if done per case).
constexpr int kProgressStride = 4096;

QString notAziFileMessage(const QString& fileName)
{
    return QStringLiteral(
               "File %1 does not appear to be a Azimara data file; first line not of required "
               "format.")
        .arg(fileName);
}

QString badCountMessage(const QString& token, const char* what)
{
    return QStringLiteral("Invalid Azimara data file; '%1' read instead of the number of %2.")
        .arg(token, QLatin1String(what));
}

// A whole number of at least `minimum` (digits with an optional sign).
bool readCount(const QString& token, quint32 minimum, quint32& value)
{
    int n = 0;
    if (!TextToInt(token, n) || n < 0 || static_cast<quint32>(n) < minimum)
        return false;
    value = static_cast<quint32>(n);
    return true;
}

// The group width written after the type name: optional sign, digits, "."
// decimal point, optional exponent.
bool readWidth(const QString& text, double& w)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!pattern.match(text).hasMatch())
        return false;
    bool ok = false;
    w = text.toDouble(&ok);
    return ok && std::isfinite(w);
}

// Parses the header line from `in` (positioned at the start); raises
// EErrorReadingAziFile with the user's message on a malformed header.
void parseHeader(TTextStream& in, const QString& fileName, TAziDataHeader& header)
{
    header = TAziDataHeader();
    const QString first = in.ReadToken().left(kHeaderFieldLength);
    if (first.startsWith(QLatin1Char('*'))) {
        if (first.left(4).toUpper() != QLatin1String("*AZI"))
            throw EErrorReadingAziFile(notAziFileMessage(fileName));
        // The number after the magic; a magic file always has the version-2
        // layout, so "*AZI1" (which no writer produces) is refused rather
        // than read with the version-1 body reader.
        bool ok = false;
        header.Version = first.mid(4).toUInt(&ok);
        if (!ok)
            header.Version = 0;
        if (header.Version == 1)
            throw EErrorReadingAziFile(notAziFileMessage(fileName));
        const QString vars = in.ReadToken().left(kHeaderFieldLength);
        if (!readCount(vars, 1, header.VarCount))
            throw EErrorReadingAziFile(badCountMessage(vars, "variables"));
        const QString cases = in.ReadToken().left(kHeaderFieldLength);
        if (!readCount(cases, 0, header.CaseCount))
            throw EErrorReadingAziFile(badCountMessage(cases, "cases"));
    } else {
        header.Version = 1;
        if (!readCount(first, 1, header.CaseCount))
            throw EErrorReadingAziFile(badCountMessage(first, "samples"));
        const QString kind = in.ReadToken().left(kHeaderFieldLength);
        const QString upper = kind.toUpper();
        if (upper == QLatin1String("AXIAL")) {
            header.AxialKind = 1;
        } else if (upper == QLatin1String("TIME")) {
            header.DataKind = 1;
        } else if (upper != QLatin1String("VECTOR")) {
            throw EErrorReadingAziFile(
                QStringLiteral("Invalid Azimara data file; %1 read instead of a valid data type.")
                    .arg(kind));
        }
    }
    QString title = in.ReadLine();
    while (title.endsWith(QLatin1Char(' ')))
        title.chop(1);
    header.Title = title;
}

QString openFailedMessage(const QString& fileName, const QString& reason)
{
    return QStringLiteral("Cannot open file %1 (%2)").arg(fileName, reason);
}

// Every cell (and every sample of version 1) takes at least one byte of the
// file, so counts beyond its size are damage: refused before anything is
// allocated for them.
void checkDeclaredCounts(const TTextStream& in, const QString& fileName,
                         const TAziDataHeader& header)
{
    const quint64 bytes = static_cast<quint64>(in.Size());
    const bool ver1 = header.Version == 1;
    const quint64 units =
        ver1 ? quint64{header.CaseCount}
             : quint64{header.VarCount} * std::max<quint64>(quint64{header.CaseCount}, 1);
    if (units <= bytes)
        return;
    const QString declared = ver1 ? QStringLiteral("%1 samples").arg(header.CaseCount)
                                  : QStringLiteral("%1 variables and %2 cases")
                                        .arg(header.VarCount)
                                        .arg(header.CaseCount);
    throw EErrorReadingAziFile(
        QStringLiteral("The file %1 is damaged: its header declares %2, but the file holds only "
                       "%3 bytes.")
            .arg(fileName, declared)
            .arg(bytes));
}

// ---- Version 2 ----------------------------------------------------------------

class TVer2BodyReader {
public:
    TVer2BodyReader(TTextStream& in, TAzi2Dat& data, const QString& fileName,
                    const TAziDataHeader& header)
        : in_(in), data_(data), fileName_(fileName), header_(header)
    {
    }

    void Read()
    {
        StatusCtrls().SetProgressMax(header_.CaseCount);
        readVariables();
        readLabelBlocks();
        readCases();
        readSubgrouping();
        if (lossy_)
            AskWithDontShow(QStringLiteral("Some data being read from the file are not compatible "
                                           "with the type of variable. These have been replaced "
                                           "with missing values."),
                            QStringLiteral("TypeConvMissing"), mtWarning, mbOK);
    }

private:
    void readVariables()
    {
        const int n = static_cast<int>(header_.VarCount);
        QStringList names;
        for (int v = 0; v < n; ++v)
            names << in_.ReadToken();
        // Storage for every case at once, but never more cells than the file
        // could hold (each cell takes at least two bytes), so that a wrong
        // count in the header cannot ask for an absurd amount of memory.
        const qint64 fits = in_.Size() / (2 * static_cast<qint64>(n)) + 1;
        const int capacity = static_cast<int>(std::min<qint64>(header_.CaseCount, fits));
        for (int v = 0; v < n; ++v) {
            const QString token = in_.ReadToken();
            QString typeText = token;
            double width = 0;
            bool hasWidth = false;
            const int dash = token.indexOf(QLatin1Char('-'));
            if (dash >= 0) {
                typeText = token.left(dash);
                if (!readWidth(token.mid(dash + 1), width) || width < 0 || width > 360)
                    throw unknownType(token);
                width = TAziCircular::NormaliseGroupWidth(width);
                hasWidth = true;
            }
            const int code = AziTypeFromName(typeText);
            if (code <= vtUnknown)
                throw unknownType(typeText);
            TAziVariable* var = data_.AddVariable(code, names[v]);
            if (!var)
                throw std::bad_alloc();
            if (hasWidth && code >= vtAngles && code <= vtTime) {
                auto* circular = static_cast<TAziCircular*>(var);
                circular->SetGroupWidth(width);
                circular->SetGroupingConfirmed(true);
            }
            // Room first, so that neither the resizing nor writing the last case (which
            // grows the storage a step further) moves the cells.
            var->ReserveForCell(capacity);
            if (capacity > var->Capacity())
                var->SetCapacity(capacity, -1);
            vars_.push_back(var);
        }
    }

    EErrorReadingAziFile unknownType(const QString& typeText) const
    {
        return EErrorReadingAziFile(
            QStringLiteral("An unknown variable type (%1) has been read from the data file (%2).")
                .arg(typeText, fileName_));
    }

    EErrorReadingAziFile labelsMissing() const
    {
        return EErrorReadingAziFile(QStringLiteral("This file (%1) contains subgrouping variables, "
                                                   "but the subgroup labels were not found.")
                                        .arg(fileName_));
    }

    void readLabelBlocks()
    {
        const int blocks = static_cast<int>(std::count_if(
            vars_.begin(), vars_.end(), [](auto* v) { return v->VarType() == vtSubgroup; }));
        for (int b = 0; b < blocks; ++b) {
            if (in_.ReadToken().compare(QLatin1String("SubgroupLabels"), Qt::CaseInsensitive) != 0)
                throw labelsMissing();
            int index = 0, count = 0;
            if (!TextToInt(in_.ReadToken(), index) || !TextToInt(in_.ReadToken(), count) ||
                count < 0 || count > in_.Size() - in_.Position())
                throw labelsMissing();
            TAziVariable* var = data_.GetVariable(index);
            if (!var || var->VarType() != vtSubgroup)
                throw labelsMissing();
            QStringList& labels = static_cast<TAziGroup*>(var)->Labels();
            for (int k = 0; k < count; ++k)
                labels << in_.ReadToken();
        }
    }

    void readCases()
    {
        const int cases = static_cast<int>(header_.CaseCount);
        QString token;  // reused, so that ASCII cells allocate nothing
        for (int s = 1; s <= cases; ++s) {
            for (TAziVariable* var : vars_) {
                const QByteArrayView bytes = in_.ReadTokenBytes();
                if (bytes.isEmpty()) {
                    // End of the file (or an empty quoted text): the
                    // variable would refuse it as an unexpected end.
                    var->SetMissing(s);
                    lossy_ = true;
                    continue;
                }
                try {
                    if (!ReadFileCell(*var, s, bytes)) {
                        TTextStream::DecodeText(bytes, token);
                        var->SetFileText(s, token);
                    }
                } catch (const EAziError&) {
                    var->SetMissing(s);
                    lossy_ = true;
                }
            }
            if (s % kProgressStride == 0) {
                in_.ReleaseReadBytes();
                StatusCtrls().SetProgress(s);
            }
        }
        StatusCtrls().SetProgress(cases);
    }

    void readSubgrouping()
    {
        if (in_.AtEnd())
            return;
        if (in_.ReadToken().compare(QLatin1String("SubgroupingVar"), Qt::CaseInsensitive) != 0)
            return;
        const QString token = in_.ReadToken();
        const int dash = token.indexOf(QLatin1Char('-'));
        int grouping = 0;
        if (dash >= 0) {
            static const char* const names[] = {"DOW", "MOY", "WOY", "DOY"};
            const QString suffix = token.mid(dash + 1);
            for (int g = 0; g < 4; ++g)
                if (suffix == QLatin1String(names[g]))
                    grouping = g + 1;
        }
        int index = 0;
        if (!TextToInt(dash >= 0 ? token.left(dash) : token, index))
            return;
        TAziVariable* var = data_.GetVariable(index);
        if (!var)
            return;
        // Loading leaves the data set unmodified: undo exactly the
        // modifications the subgrouping made.
        const int before = data_.ModifiedCount();
        data_.SetSubgroupingVar(var, grouping);
        for (int k = data_.ModifiedCount(); k > before; --k)
            data_.ChangeModified(false);
    }

    TTextStream& in_;
    TAzi2Dat& data_;
    const QString& fileName_;
    const TAziDataHeader& header_;
    std::vector<TAziVariable*> vars_;
    bool lossy_ = false;
};

// ---- Version 1 ----------------------------------------------------------------

class TVer1BodyReader {
public:
    TVer1BodyReader(TTextStream& in, TAzi2Dat& data, const TAziDataHeader& header)
        : in_(in), data_(data), header_(header), regional_(Regional())
    {
    }

    void Read()
    {
        const int samples = static_cast<int>(header_.CaseCount);
        consolidate_ = samples > 1 && IniFile().ReadBool(QStringLiteral("Azimara"),
                                                         QStringLiteral("GroupVer1"), false);
        time_ = header_.DataKind == 1;
        const int type = time_ ? vtTime : header_.AxialKind == 1 ? vtAxial : vtAngles;
        data_.ClearVariables();
        if (consolidate_) {
            group_ = data_.AddVariable(vtSubgroup, QStringLiteral("Subgroup"));
            if (!group_)
                throw std::bad_alloc();
        }
        for (int i = 0; i < (consolidate_ ? 1 : samples); ++i) {
            TAziVariable* var = data_.AddVariable(type, header_.Title);
            if (!var)
                throw std::bad_alloc();
            vars_.push_back(var);
        }
        if (time_)
            findTimeFormat();

        StatusCtrls().SetProgressMax(samples);
        for (int i = 0; i < samples; ++i) {
            readSample(i);
            StatusCtrls().StepProgress();
        }
        if (!consolidate_) {
            int longest = 0;
            for (TAziVariable* var : vars_)
                longest = std::max(longest, var->Count());
            for (TAziVariable* var : vars_)
                if (var->Count() < longest)
                    var->SetMissing(longest);
        }
        data_.TrimCapacity();
    }

private:
    static bool isAmPmLetter(QChar c) { return QStringLiteral("AMPamp").contains(c); }

    static EErrorReadingAziFile notTime(const QString& value, const QString& sample)
    {
        return EErrorReadingAziFile(
            QStringLiteral("'%1' was read when a time datum was expected (sample '%2')")
                .arg(value, sample));
    }

    // Looks at the first sample's first value (and the token after it) to
    // learn whether times carry an AM/PM suffix and which separator they use.
    void findTimeFormat()
    {
        const qint64 at = in_.Position();
        const QString sample = in_.ReadToken();
        QString value = in_.ReadToken();
        const QString next = in_.ReadToken();
        in_.Seek(at);
        ampm_ = next.size() >= 2 && isAmPmLetter(next[0]) && isAmPmLetter(next[1]);
        if (ampm_)
            value += QLatin1Char(' ') + next;
        qsizetype best = -1;
        for (QChar sep : {QLatin1Char(','), QLatin1Char('.'), QLatin1Char(':')}) {
            const qsizetype k = value.lastIndexOf(sep);
            if (k > best) {
                best = k;
                regional_.TimeSeparator = sep;
            }
        }
        if (best < 0)
            throw notTime(value, sample);
    }

    void readSample(int i)
    {
        const QString sample = in_.ReadToken();
        if (!consolidate_ && !sample.isEmpty())
            vars_[i]->SetName(sample);
        TAziVariable* var = vars_[consolidate_ ? 0 : i];
        for (;;) {
            QString token = in_.ReadToken();
            if (token.isEmpty() || token == QLatin1String("-1"))
                break;
            const double value = time_ ? readTime(token, sample) : readAngle(token, sample);
            if (consolidate_) {
                const int k = group_->AppendText(sample);
                var->SetAsFloat(k, value);
            } else {
                var->AppendFloat(value);
            }
        }
    }

    double readAngle(const QString& token, const QString& sample) const
    {
        double v = 0;
        try {
            v = ParseFloatToken(token);
        } catch (const EConvertError&) {
            throw EErrorReadingAziFile(
                QStringLiteral("'%1' was read when a numeral was expected (sample '%2')")
                    .arg(token, sample));
        }
        if (!(v >= 0 && v <= 360))
            throw EErrorReadingAziFile(QStringLiteral("'%1' was read when an angle in the range "
                                                      "of 0-360 was expected (sample '%2')")
                                           .arg(token, sample));
        return v;
    }

    double readTime(QString token, const QString& sample)
    {
        if (ampm_)
            token += QLatin1Char(' ') + in_.ReadToken();
        double fraction = 0;
        if (!regional_.StrToTime(token, fraction))
            throw notTime(token, sample);
        return fraction * 360.0;
    }

    TTextStream& in_;
    TAzi2Dat& data_;
    const TAziDataHeader& header_;
    // The regional settings with the file's time separator.
    TRegional regional_;
    bool consolidate_ = false;
    bool time_ = false;
    bool ampm_ = false;
    TAziVariable* group_ = nullptr;
    std::vector<TAziVariable*> vars_;
};

// LF line ends become CR LF (only when no CR shows in the first bytes).
void repairLineEnds(TTextStream& in)
{
    const QByteArrayView bytes = in.Bytes();
    if (bytes.first(std::min<qint64>(bytes.size(), kLineEndProbe)).contains('\r'))
        return;
    QByteArray repaired;
    repaired.reserve(bytes.size() + bytes.size() / 16 + 16);
    qsizetype from = 0;
    for (;;) {
        const qsizetype lf = bytes.indexOf('\n', from);
        if (lf < 0) {
            repaired.append(bytes.sliced(from));
            break;
        }
        repaired.append(bytes.sliced(from, lf - from));
        repaired.append("\r\n", 2);
        from = lf + 1;
    }
    in.OpenBytes(repaired);
}

}  // namespace

bool ReadAziFileHeader(const QString& fileName, TAziDataHeader& header, bool quiet)
{
    TProcScope trace(QStringLiteral("Data.ReadAziFileHeader"));
    try {
        TTextStream in;
        if (!in.OpenRead(fileName))
            throw EErrorReadingAziFile(openFailedMessage(fileName, in.ErrorString()));
        parseHeader(in, fileName, header);
        return true;
    } catch (const EErrorReadingAziFile& e) {
        if (quiet)
            return false;
        ShowError(e.message(), 0, true);
    }
    return false;
}

void ReadAziFile(TAzi2Dat& data, const QString& fileName, const TAziDataHeader& header)
{
    TProcScope trace(QStringLiteral("Data.ReadAziFile"));
    try {
        TBusyBracket busy(QStringLiteral("Loading data..."));
        TTextStream in;
        if (!in.OpenRead(fileName))
            throw EErrorReadingAziFile(openFailedMessage(fileName, in.ErrorString()));
        if (in.Size() == 0)
            throw EErrorReadingAziFile(
                QStringLiteral("File %1 is empty (length is zero bytes)").arg(fileName));
        // The file is read in one piece, so the repair works on that piece
        // instead of a temporary copy; the tokens read are the same.
        checkDeclaredCounts(in, fileName, header);
        repairLineEnds(in);
        in.ReadLine();
        data.SetTitle(header.Title);
        if (header.Version == 1)
            TVer1BodyReader(in, data, header).Read();
        else
            TVer2BodyReader(in, data, fileName, header).Read();
        in.Close();
        data.SetFileName(fileName);
        if (!data.ReadOnly())
            data.LockFile();
    } catch (const EErrorReadingAziFile& e) {
        data.ClearVariables();
        ShowError(e.message(), 1000, true);
    } catch (...) {
        data.ClearVariables();
        throw;
    }
}
