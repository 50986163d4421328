#include <sys/stat.h>

#include <cmath>

#include "model/AziFileTestFixture.h"
#include "model/TAziCircular.h"
#include "model/TAziGroup.h"
#include "model/TAziTempGroup.h"
#include "shell/core/RegularFileCheck.h"

namespace {

const QString kLossy = QStringLiteral(
    "Some data being read from the file are not compatible with the type of variable. These "
    "have been replaced with missing values.");

// ---- Header -----------------------------------------------------------------------

struct THeaderCase {
    const char* name;
    QByteArray text;
    bool ok;
    quint32 version, vars, cases;
    quint8 dataKind, axialKind;
    QString title;
    QString message;  // %1: the file name
};

class AziFileHeader : public AziFileTest, public ::testing::WithParamInterface<THeaderCase> {};

TEST_P(AziFileHeader, QuietAndLoudReadsAgree)
{
    const THeaderCase& c = GetParam();
    const QString p = write("h.azi", c.text);
    TAziDataHeader h;
    EXPECT_EQ(ReadAziFileHeader(p, h, true), c.ok);
    EXPECT_TRUE(messages.Records().empty()) << "the quiet read shows nothing";
    if (c.ok) {
        EXPECT_EQ(h.Version, c.version);
        EXPECT_EQ(h.VarCount, c.vars);
        EXPECT_EQ(h.CaseCount, c.cases);
        EXPECT_EQ(h.DataKind, c.dataKind);
        EXPECT_EQ(h.AxialKind, c.axialKind);
        EXPECT_EQ(h.Title, c.title);
        EXPECT_TRUE(ReadAziFileHeader(p, h, false));
        return;
    }
    EXPECT_THROW(ReadAziFileHeader(p, h, false), SilentAbort);
    ASSERT_EQ(messages.Records().size(), 1u);
    const auto& r = messages.Records()[0];
    EXPECT_EQ(r.kind, TScriptedMessages::kErrorWindow);
    EXPECT_EQ(r.helpContext, 0);
    EXPECT_EQ(r.text, c.message.contains("%1") ? c.message.arg(p) : c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AziFileHeader,
    ::testing::Values(
        THeaderCase{"Version2", "*AZI2 3 25 Wind directions 2004\r\n", true, 2, 3, 25, 0, 0,
                    "Wind directions 2004", ""},
        THeaderCase{"LowerCaseMagic", "*azi2 1 0 t  \r\n", true, 2, 1, 0, 0, 0, "t", ""},
        THeaderCase{"NoTitle", "*AZI2 1 4\r\n\"A\"", true, 2, 1, 4, 0, 0, "", ""},
        THeaderCase{"Version1Angles", "2 VECTOR Test  \r\nS1 10 -1", true, 1, 0, 2, 0, 0, "Test",
                    ""},
        THeaderCase{"Version1Axial", "3 axial T\r\n", true, 1, 0, 3, 0, 1, "T", ""},
        THeaderCase{"Version1Time", "1 TIME\r\n", true, 1, 0, 1, 1, 0, "", ""},
        THeaderCase{"OtherMagic", "*XYZ2 1 1 t\r\n", false, 0, 0, 0, 0, 0, "",
                    "File %1 does not appear to be a Azimara data file; first line not of "
                    "required format."},
        THeaderCase{"MagicOfVersion1", "*AZI1 1 1 t\r\n", false, 0, 0, 0, 0, 0, "",
                    "File %1 does not appear to be a Azimara data file; first line not of "
                    "required format."},
        THeaderCase{"NoVariables", "*AZI2 0 5 t\r\n", false, 0, 0, 0, 0, 0, "",
                    "Invalid Azimara data file; '0' read instead of the number of variables."},
        THeaderCase{"BadCaseCount", "*AZI2 2 x t\r\n", false, 0, 0, 0, 0, 0, "",
                    "Invalid Azimara data file; 'x' read instead of the number of cases."},
        THeaderCase{"NoSamples", "0 VECTOR t\r\n", false, 0, 0, 0, 0, 0, "",
                    "Invalid Azimara data file; '0' read instead of the number of samples."},
        THeaderCase{"EmptyFile", "", false, 0, 0, 0, 0, 0, "",
                    "Invalid Azimara data file; '' read instead of the number of samples."},
        THeaderCase{"UnknownKind", "2 POLAR t\r\n", false, 0, 0, 0, 0, 0, "",
                    "Invalid Azimara data file; POLAR read instead of a valid data type."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AziFileTest, PipesDevicesAndFoldersAreRefusedWithoutBlocking)
{
    const QString fifo = path("pipe.azi");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& p : {fifo, QStringLiteral("/dev/zero"), dir.path()}) {
        messages.ClearRecords();
        TAziDataHeader h;
        EXPECT_FALSE(ReadAziFileHeader(p, h, true)) << p.toStdString();
        EXPECT_THROW(ReadAziFileHeader(p, h, false), SilentAbort);
        ASSERT_EQ(messages.Records().size(), 1u);
        EXPECT_TRUE(messages.Records()[0].text.contains(NotRegularFileMessage(p)))
            << messages.Records()[0].text.toStdString();
    }
}

// ---- Body failures ------------------------------------------------------------------

struct TFailCase {
    const char* name;
    QByteArray text;
    QString message;  // %1: the file name
};

class AziFileReadFailure : public AziFileTest, public ::testing::WithParamInterface<TFailCase> {};

TEST_P(AziFileReadFailure, ShowsTheMessageAndLeavesNoVariables)
{
    const QString p = write("bad.azi", GetParam().text);
    EXPECT_EQ(open(p), nullptr);
    EXPECT_EQ(lastFailed, 1) << "a failed read leaves no variables";
    ASSERT_FALSE(messages.Records().empty());
    const auto& r = messages.Records().back();
    EXPECT_EQ(r.kind, TScriptedMessages::kErrorWindow);
    EXPECT_EQ(r.helpContext, 1000);
    const QString& m = GetParam().message;
    EXPECT_EQ(r.text, m.contains("%1") ? m.arg(p) : m);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AziFileReadFailure,
    ::testing::Values(
        TFailCase{"UnknownTypeName", "*AZI2 1 1 t\r\n\"A\"\r\n\"Polar\"\r\n10\r\n",
                  "An unknown variable type (Polar) has been read from the data file (%1)."},
        TFailCase{"TypeUnknownItself", "*AZI2 1 1 t\r\n\"A\"\r\n\"unknown\"\r\n10\r\n",
                  "An unknown variable type (unknown) has been read from the data file (%1)."},
        TFailCase{"UnreadableWidth", "*AZI2 1 1 t\r\n\"A\"\r\n\"Angles-x\"\r\n10\r\n",
                  "An unknown variable type (Angles-x) has been read from the data file (%1)."},
        TFailCase{"MissingLabelBlock", "*AZI2 1 1 t\r\n\"G\"\r\n\"Subgroup\"\r\n0\r\n",
                  "This file (%1) contains subgrouping variables, but the subgroup labels were "
                  "not found."},
        TFailCase{"LabelBlockOfAnotherVariable",
                  "*AZI2 2 1 t\r\n\"A\"\t\"G\"\r\n\"Angles\"\t\"Subgroup\"\r\n"
                  "SubgroupLabels\t1\t1\t\"x\"\r\n10\t0\r\n",
                  "This file (%1) contains subgrouping variables, but the subgroup labels were "
                  "not found."},
        TFailCase{"AbsurdCaseCount", "*AZI2 1 2000000000 t\r\n\"A\"\r\n\"Angles\"\r\n10\r\n",
                  "The file %1 is damaged: its header declares 1 variables and 2000000000 cases, "
                  "but the file holds only "
                  "41 bytes."},
        TFailCase{"AbsurdVariableCount", "*AZI2 3000000 1 t\r\n\"A\"\r\n\"Angles\"\r\n10\r\n",
                  "The file %1 is damaged: its header declares 3000000 variables and 1 cases, but "
                  "the file holds only "
                  "38 bytes."},
        TFailCase{"Version1AbsurdSampleCount", "2000000000 VECTOR t\r\nS1 10 -1\r\n",
                  "The file %1 is damaged: its header declares 2000000000 samples, but the file "
                  "holds only "
                  "31 bytes."},
        TFailCase{"AbsurdLabelCount",
                  "*AZI2 1 1 t\r\n\"G\"\r\n\"Subgroup\"\r\nSubgroupLabels\t1\t2000000000\r\n0\r\n",
                  "This file (%1) contains subgrouping variables, but the subgroup labels were "
                  "not found."},
        TFailCase{"Version1NotANumber", "1 VECTOR t\r\nS1 10 abc -1\r\n",
                  "'abc' was read when a numeral was expected (sample 'S1')"},
        TFailCase{"Version1OutOfRange", "1 VECTOR t\r\nS1 10 400 -1\r\n",
                  "'400' was read when an angle in the range of 0-360 was expected (sample 'S1')"},
        TFailCase{"Version1TimeWithoutSeparator", "1 TIME t\r\nS1 1030 -1\r\n",
                  "'1030' was read when a time datum was expected (sample 'S1')"},
        TFailCase{"Version1BadTime", "1 TIME t\r\nS1 10:30 xx -1\r\n",
                  "'xx' was read when a time datum was expected (sample 'S1')"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AziFileTest, EmptyFileIsRefusedByTheBodyReader)
{
    const QString p = write("empty.azi", "");
    TAzi2Dat data;
    TAziDataHeader header;
    header.Version = 2;
    header.VarCount = 1;
    EXPECT_THROW(ReadAziFile(data, p, header), SilentAbort);
    EXPECT_EQ(shown(),
              QStringList{QStringLiteral("File %1 is empty (length is zero bytes)").arg(p)});
    EXPECT_EQ(data.GetVarCount(), 0);
}

// ---- Version-2 body -----------------------------------------------------------------

TEST_F(AziFileTest, ReadsNamesTypesLabelsCellsAndSubgrouping)
{
    auto data = openBytes(
        "*AZI2 4 3 Wind directions 2004\r\n"
        "\"Wind\"\t\"Time\"\t\"Site\"\t\"Note\"\r\n"
        "\"Angles-10\"\t\"Time\"\t\"Subgroup\"\t\"Label\"\r\n"
        "SubgroupLabels\t3\t2\t\"North site\"\t\"South site\"\r\n"
        "10.000\t06:30:00\t0\t\"calm day\"\r\n"
        ".\t12:00:00\t1\t.\r\n"
        "350.000\t.\t1\t\"gusts\"\r\n"
        "SubgroupingVar\t3\r\n");
    ASSERT_NE(data, nullptr) << shown().join('\n').toStdString();
    EXPECT_TRUE(messages.Records().empty());
    EXPECT_EQ(data->Title(), "Wind directions 2004");
    ASSERT_EQ(data->GetVarCount(), 4);
    EXPECT_EQ(data->GetVarName(1), "Wind");
    EXPECT_EQ(data->GetVariable(2)->VarType(), vtTime);
    const auto* wind = static_cast<const TAziCircular*>(data->GetVariable(1));
    EXPECT_EQ(wind->GroupWidth(), 10);
    EXPECT_TRUE(wind->GroupingConfirmed());
    EXPECT_EQ(static_cast<const TAziGroup*>(data->GetVariable(3))->Labels(),
              (QStringList{"North site", "South site"}));
    EXPECT_EQ(
        cellTexts(*data),
        (std::vector<std::string>{"10.000\t6:30:00 AM\tNorth site\tcalm day",
                                  "\t12:00:00 PM\tSouth site\t", "350.000\t\tSouth site\tgusts"}));
    ASSERT_NE(data->SubgroupingVar(), nullptr);
    EXPECT_EQ(data->SubgroupingSource(), data->GetVariable(3));
    EXPECT_FALSE(data->IsModified()) << "loading leaves the data set unmodified";
}

TEST_F(AziFileTest, DateSubgroupingKeepsItsDateGrouping)
{
    auto data = openBytes(
        "*AZI2 2 2 t\r\n\"A\"\t\"D\"\r\n\"Angles\"\t\"Date\"\r\n"
        "10.000\t2004-01-05\r\n20.000\t2004-03-07\r\nSubgroupingVar\t2-MOY\r\n");
    ASSERT_NE(data, nullptr) << shown().join('\n').toStdString();
    ASSERT_NE(data->SubgroupingVar(), nullptr);
    EXPECT_EQ(data->SubgroupingVar()->DateGrouping(), 2);
    EXPECT_EQ(data->SubgroupingSource(), data->GetVariable(2));
    EXPECT_FALSE(data->IsModified());
}

struct TWidthCase {
    const char* name;
    const char* type;
    double width;
    bool confirmed;
};

class AziFileTypeWidth : public AziFileTest, public ::testing::WithParamInterface<TWidthCase> {};

TEST_P(AziFileTypeWidth, SetsTheConfirmedWidth)
{
    const QByteArray text =
        QByteArray("*AZI2 1 2 t\r\n\"A\"\r\n\"") + GetParam().type + "\"\r\n10.000\r\n20.000\r\n";
    auto data = openBytes(text);
    ASSERT_NE(data, nullptr) << shown().join('\n').toStdString();
    const auto* v = dynamic_cast<const TAziCircular*>(data->GetVariable(1));
    ASSERT_NE(v, nullptr);
    // 360 / round(360 / 7) = 360 / 51 = 7.0588...; compared to 1e-12.
    EXPECT_NEAR(v->GroupWidth(), GetParam().width, 1e-12);
    EXPECT_EQ(v->GroupingConfirmed(), GetParam().confirmed);
}

INSTANTIATE_TEST_SUITE_P(Cases, AziFileTypeWidth,
                         ::testing::Values(TWidthCase{"Dividing", "Angles-10", 10, true},
                                           TWidthCase{"NotDividing", "Angles-7", 360.0 / 51, true},
                                           TWidthCase{"Zero", "angles-0", 0, true},
                                           TWidthCase{"AxialDecimal", "Axial-2.5", 2.5, true},
                                           TWidthCase{"TimeExponent", "Time-1.5E1", 15, true},
                                           TWidthCase{"NoWidth", "Angles", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AziFileTest, WidthAfterANonCircularTypeIsIgnored)
{
    auto data = openBytes("*AZI2 1 1 t\r\n\"A\"\r\n\"Linear-5\"\r\n10.000\r\n");
    ASSERT_NE(data, nullptr) << shown().join('\n').toStdString();
    EXPECT_EQ(data->GetVariable(1)->VarType(), vtLinear);
}

TEST_F(AziFileTest, ConfirmedZeroWidthIsNotAskedAgain)
{
    // Values 10 apart look grouped; a confirmed width of 0 keeps the question away.
    auto data = openBytes("*AZI2 1 3 t\r\n\"A\"\r\n\"Angles-0\"\r\n10.000\r\n20.000\r\n30.000\r\n");
    ASSERT_NE(data, nullptr);
    data->Prepare();
    EXPECT_TRUE(dialogs.GroupedRecords().empty());
}

TEST_F(AziFileTest, TruncatedFileReadsTheRestAsMissingWithOneMessage)
{
    QByteArray text = "*AZI2 2 10 t\r\n\"A\"\t\"L\"\r\n\"Angles\"\t\"Linear\"\r\n";
    for (int s = 1; s <= 5; ++s)
        text += QByteArray::number(s * 10) + ".000\t" + QByteArray::number(s) + ".000\r\n";
    auto data = openBytes(text);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->GetCaseCount(), 10);
    for (int s = 1; s <= 10; ++s) {
        EXPECT_EQ(data->GetVariable(1)->IsMissing(s), s > 5) << s;
        EXPECT_EQ(data->GetVariable(2)->IsMissing(s), s > 5) << s;
    }
    EXPECT_EQ(shown(), QStringList{kLossy});
    EXPECT_EQ(messages.Records()[0].ident, "TypeConvMissing");
}

TEST_F(AziFileTest, CellsOfTheWrongTypeBecomeMissing)
{
    auto data = openBytes(
        "*AZI2 2 2 t\r\n\"A\"\t\"T\"\r\n\"Angles\"\t\"Time\"\r\n"
        "abc\t25:99:00\r\n400.000\t10:00:00\r\n");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(cellTexts(*data), (std::vector<std::string>{"\t", "\t10:00:00 AM"}));
    EXPECT_EQ(shown(), QStringList{kLossy});
}

TEST_F(AziFileTest, LfLineEndsReadTheSameAsCrLf)
{
    const QByteArray crlf =
        "*AZI2 2 3 Lines\r\n\"A\"\t\"N\"\r\n\"Angles\"\t\"Label\"\r\n"
        "10.000\t\"one\"\r\n.\t\"two words\"\r\n30.000\t.\r\n\r\n";
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    auto a = open(write("crlf.azi", crlf));
    auto b = open(write("lf.azi", lf));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Title(), "Lines");
    EXPECT_EQ(cellTexts(*a), cellTexts(*b));
    EXPECT_EQ(cellTexts(*b), (std::vector<std::string>{"10.000\tone", "\ttwo words", "30.000\t"}));
    EXPECT_TRUE(messages.Records().empty());
}

TEST_F(AziFileTest, ReadTakesTheFileNameAndLocksUnlessReadOnly)
{
    const QString p = write("lock.azi", "*AZI2 1 1 t\r\n\"A\"\r\n\"Angles\"\r\n10.000\r\n");
    {
        auto data = open(p, true);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->FileName(), p);
        EXPECT_FALSE(TAzi2Dat::IsFileLocked(p));
    }
    auto data = open(p, false);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(TAzi2Dat::IsFileLocked(p));
    data.reset();
    EXPECT_FALSE(TAzi2Dat::IsFileLocked(p));
}

// ---- Version-1 body -----------------------------------------------------------------

TEST_F(AziFileTest, Version1SamplesBecomeColumnsPaddedWithMissing)
{
    auto data = openBytes("2 VECTOR Test\r\nS1 10 20 -1\r\nS2 30 -1\r\n");
    ASSERT_NE(data, nullptr) << shown().join('\n').toStdString();
    ASSERT_EQ(data->GetVarCount(), 2);
    EXPECT_EQ(data->GetVarName(1), "S1");
    EXPECT_EQ(data->GetVarName(2), "S2");
    EXPECT_EQ(data->GetVariable(1)->VarType(), vtAngles);
    EXPECT_EQ(cellTexts(*data), (std::vector<std::string>{"10.000\t30.000", "20.000\t"}));
    EXPECT_EQ(data->Title(), "Test");
}

TEST_F(AziFileTest, Version1SamplesConsolidateIntoOneSubgroupedColumn)
{
    IniFile().WriteBool("Azimara", "GroupVer1", true);
    auto data = openBytes("2 AXIAL Test\r\nS1 10 20 -1\r\nS2 30 -1\r\n");
    ASSERT_NE(data, nullptr) << shown().join('\n').toStdString();
    ASSERT_EQ(data->GetVarCount(), 2);
    EXPECT_EQ(data->GetVarName(1), "Subgroup");
    EXPECT_EQ(data->GetVariable(1)->VarType(), vtSubgroup);
    EXPECT_EQ(data->GetVarName(2), "Test");
    EXPECT_EQ(data->GetVariable(2)->VarType(), vtAxial);
    EXPECT_EQ(cellTexts(*data),
              (std::vector<std::string>{"S1\t10.000", "S1\t20.000", "S2\t30.000"}));
}

TEST_F(AziFileTest, Version1SingleSampleIsNeverConsolidated)
{
    IniFile().WriteBool("Azimara", "GroupVer1", true);
    auto data = openBytes("1 VECTOR Test\r\nS1 10 20 -1\r\n");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->GetVarCount(), 1);
    EXPECT_EQ(data->GetVarName(1), "S1");
}

struct TTimeCase {
    const char* name;
    QByteArray values;
    std::vector<double> angles;  // hours / 24 * 360
};

class AziFileVersion1Times : public AziFileTest, public ::testing::WithParamInterface<TTimeCase> {};

TEST_P(AziFileVersion1Times, FindsTheSeparatorAndSuffix)
{
    auto data = openBytes("1 TIME t\r\nS1 " + GetParam().values + " -1\r\n");
    ASSERT_NE(data, nullptr) << shown().join('\n').toStdString();
    const TAziVariable* v = data->GetVariable(1);
    ASSERT_EQ(v->Count(), static_cast<int>(GetParam().angles.size()));
    for (int i = 1; i <= v->Count(); ++i)
        EXPECT_NEAR(v->GetAsFloat(i), GetParam().angles[i - 1], 1e-9) << i;
    EXPECT_EQ(v->VarType(), vtTime);
}

// 10:30 = 10.5 h = 157.5 deg; 11:45 = 176.25 deg; 22:30 = 337.5 deg; 11:00 = 165 deg.
INSTANTIATE_TEST_SUITE_P(Cases, AziFileVersion1Times,
                         ::testing::Values(TTimeCase{"Colon", "10:30:00 11:45:00", {157.5, 176.25}},
                                           TTimeCase{"Point", "10.30 11.45", {157.5, 176.25}},
                                           TTimeCase{"Comma", "10,30 11,45", {157.5, 176.25}},
                                           TTimeCase{"AmPm", "10:30 PM 11:00 am", {337.5, 165}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
