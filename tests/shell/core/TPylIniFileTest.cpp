#include "shell/core/TPylIniFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <optional>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

// A store on a private file; rawIni() writes the file by hand first, as a
// user or an older version would have left it.
class IniFileTest : public ::testing::Test {
protected:
    QString path() const { return dir_.filePath(QStringLiteral("store.ini")); }

    void rawIni(const QByteArray& text)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    std::unique_ptr<TPylIniFile> open()
    {
        return std::make_unique<TPylIniFile>(QString::fromLatin1(TPylIniFile::DefaultKeyPath),
                                             path());
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(IniFileTest, KeyPathIsThePerUserKey)
{
    EXPECT_EQ(open()->GetKeyPath(), QStringLiteral("Software\\Quorvane\\Azimara"));
}

// Integers as the file holds them: written as a number by the settings
// library, as quoted text, with blanks, at the 32-bit limits.
struct IntCase {
    const char* line;             // "n=..." in section [S]; nullptr for an absent ident
    std::optional<int> expected;  // nullopt: conversion error
};

class ReadIntegerFromFile : public IniFileTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(ReadIntegerFromFile, ConvertsOrRaises)
{
    const IntCase c = GetParam();
    rawIni(c.line ? QByteArray("[S]\n") + c.line + "\n" : QByteArray("[S]\nother=1\n"));
    auto ini = open();
    if (c.expected) {
        EXPECT_EQ(ini->ReadInteger("S", "n", 99), *c.expected);
    } else {
        EXPECT_THROW(ini->ReadInteger("S", "n", 99), EIniConvertError);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ReadIntegerFromFile,
    ::testing::Values(IntCase{nullptr, 99},  // absent: the default
                      IntCase{"n=12", 12}, IntCase{"n=\"12\"", 12}, IntCase{"n= -7 ", -7},
                      IntCase{"n=+3", 3}, IntCase{"n=2147483647", 2147483647},
                      IntCase{"n=-2147483648", -2147483647 - 1},
                      IntCase{"n=2147483648", std::nullopt}, IntCase{"n=abc", std::nullopt},
                      IntCase{"n=12.5", std::nullopt}, IntCase{"n=", std::nullopt},
                      IntCase{"n=1,2", std::nullopt}));

TEST_F(IniFileTest, IntegerStoredAsNumberAndAsTextBothReadTwelve)
{
    {
        QSettings raw(path(), QSettings::IniFormat);
        raw.setValue("S/asInt", 12);
        raw.setValue("S/asText", QStringLiteral("12"));
    }
    auto ini = open();
    EXPECT_EQ(ini->ReadInteger("S", "asInt", 0), 12);
    EXPECT_EQ(ini->ReadInteger("S", "asText", 0), 12);
    // In the same session a boolean is held as a number, an integer as text.
    ini->WriteBool("S", "flag", true);
    ini->WriteInteger("S", "count", -12);
    EXPECT_EQ(ini->ReadInteger("S", "flag", 0), 1);
    EXPECT_EQ(ini->ReadInteger("S", "count", 0), -12);
    EXPECT_EQ(ini->ReadString("S", "count"), QStringLiteral("-12"));
}

TEST_F(IniFileTest, ConversionErrorNamesTheText)
{
    rawIni("[S]\nn=twelve\n");
    try {
        open()->ReadInteger("S", "n", 0);
        FAIL() << "no conversion error";
    } catch (const EIniConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'twelve' is not a valid integer value"));
    }
}

TEST_F(IniFileTest, StringsSurviveTheFile)
{
    const QStringList texts = {"plain",         "with, commas, and spaces ", "",
                               "@ByteArray(x)", "C:\\Data\\file.azi",        "Überhöhe °"};
    {
        auto ini = open();
        for (int i = 0; i < texts.size(); ++i)
            ini->WriteString("Text", QString("t%1").arg(i), texts[i]);
    }
    auto ini = open();
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(ini->ReadString("Text", QString("t%1").arg(i), "default"), texts[i]) << i;
    EXPECT_EQ(ini->ReadString("Text", "absent", "default"), QStringLiteral("default"));
    EXPECT_EQ(ini->ReadString("Nowhere", "t0", "default"), QStringLiteral("default"));
}

struct BoolCase {
    const char* line;
    bool def;
    bool expected;
};

class ReadBoolFromFile : public IniFileTest, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(ReadBoolFromFile, Reads)
{
    rawIni(QByteArray("[Dialogs]\n") + GetParam().line + "\n");
    EXPECT_EQ(open()->ReadBool("Dialogs", "b", GetParam().def), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ReadBoolFromFile,
    ::testing::Values(BoolCase{"b=1", false, true}, BoolCase{"b=0", true, false},
                      BoolCase{"b=true", false, true}, BoolCase{"b=False", true, false},
                      BoolCase{"b=2", false, true}, BoolCase{"b=maybe", true, true},
                      BoolCase{"b=maybe", false, false}, BoolCase{"other=0", true, true}));

TEST_F(IniFileTest, BooleansRoundTrip)
{
    {
        auto ini = open();
        ini->WriteBool("Azimara", "ShowLogo", false);
        ini->WriteBool("Azimara", "AutoRest", true);
    }
    auto ini = open();
    EXPECT_FALSE(ini->ReadBool("Azimara", "ShowLogo", true));
    EXPECT_TRUE(ini->ReadBool("Azimara", "AutoRest", false));
}

// Fonts: the stored text and its way back.
struct FontCase {
    TFontSpec font;
    const char* text;
};

class FontText : public IniFileTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(FontText, WritesTheTextAndReadsItBack)
{
    const FontCase c = GetParam();
    EXPECT_EQ(TPylIniFile::FontToText(c.font), QString::fromUtf8(c.text));
    {
        auto ini = open();
        ini->WriteFont("WindowsInfo", "TNotepad.Font", c.font);
    }
    TFontSpec read;
    ASSERT_TRUE(open()->ReadFont("WindowsInfo", "TNotepad.Font", read));
    EXPECT_EQ(read, c.font);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, FontText,
    ::testing::Values(
        FontCase{{"Arial", 10, 0, false, false, false, false}, "Arial,10,0,[]"},
        FontCase{{"Arial", 8, 255, true, false, false, false}, "Arial,8,255,[fsBold]"},
        FontCase{{"Courier New", 12, -16777208, true, true, true, true},
                 "Courier New,12,-16777208,[fsBold,fsItalic,fsUnderline,fsStrikeOut]"},
        FontCase{{"Times New Roman", 11, 16711680, false, true, false, true},
                 "Times New Roman,11,16711680,[fsItalic,fsStrikeOut]"}));

TEST_F(IniFileTest, FontWrittenByHandWithoutQuotesIsRead)
{
    // Unquoted commas make the settings library read a list; it is one text.
    rawIni("[WindowsInfo]\nfont=Arial,9,128,[fsBold,fsUnderline]\n");
    TFontSpec read;
    ASSERT_TRUE(open()->ReadFont("WindowsInfo", "font", read));
    EXPECT_EQ(read, (TFontSpec{"Arial", 9, 128, true, false, true, false}));
}

TEST_F(IniFileTest, AbsentOrMalformedFontLeavesTheFontUnchanged)
{
    const TFontSpec original{"Tahoma", 8, 0, false, true, false, false};
    const char* lines[] = {"other=1",
                           "f=\"Arial,10\"",
                           "f=\"Arial,x,0,[]\"",
                           "f=\"Arial,10,0\"",
                           "f=\"Arial,10,0,[fsHeavy]\"",
                           "f=\"Arial,10,0,fsBold\""};
    for (const char* line : lines) {
        rawIni(QByteArray("[W]\n") + line + "\n");
        TFontSpec font = original;
        EXPECT_FALSE(open()->ReadFont("W", "f", font)) << line;
        EXPECT_EQ(font, original) << line;
    }
}

TEST_F(IniFileTest, SectionsIdentsAndValues)
{
    {
        auto ini = open();
        ini->WriteString("Azimara", "LastDesk", "/home/u/work.adk");
        ini->WriteInteger("Azimara", "RecentFiles", 7);
        ini->WriteBool("Azimara", "XP Menus", false);
        ini->WriteBinaryStream("Azimara", "Bars", QByteArray("\x01\x02", 2));
        ini->WriteString("RecentFiles", "File1", "a.azi");
        ini->WriteBool("Dialogs", "MaxPreview", false);
    }
    auto ini = open();
    EXPECT_THAT(ini->ReadSections(), UnorderedElementsAre("Azimara", "RecentFiles", "Dialogs"));
    EXPECT_THAT(ini->ReadSection("Azimara"),
                UnorderedElementsAre("LastDesk", "RecentFiles", "XP Menus", "Bars"));
    // The binary block is left out of the values.
    EXPECT_THAT(ini->ReadSectionValues("Azimara"),
                UnorderedElementsAre("LastDesk=/home/u/work.adk", "RecentFiles=7", "XP Menus=0"));
    QStringList list{"stale"};
    ini->ReadSectionValues("RecentFiles", list);
    EXPECT_THAT(list, ElementsAre("File1=a.azi"));
    EXPECT_TRUE(ini->ReadSection("Nowhere").isEmpty());
    EXPECT_TRUE(ini->ReadSectionValues("Nowhere").isEmpty());
}

TEST_F(IniFileTest, BinaryBlocksRoundTripThroughStreams)
{
    QByteArray block;
    for (int i = 0; i < 512; ++i)
        block.append(char(i * 37 % 256));  // every byte value, zeros included
    {
        QBuffer in;
        in.setData(QByteArray("skip") + block);
        in.open(QIODevice::ReadOnly);
        in.seek(4);  // written from the stream's current position
        auto ini = open();
        ini->WriteBinaryStream("Bars", "Layout", in);
    }
    auto ini = open();
    EXPECT_EQ(ini->ReadBinaryStream("Bars", "Layout"), block);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    out.write("head");
    EXPECT_EQ(ini->ReadBinaryStream("Bars", "Layout", out), block.size());
    EXPECT_EQ(out.data(), QByteArray("head") + block);
    QBuffer none;
    none.open(QIODevice::WriteOnly);
    EXPECT_EQ(ini->ReadBinaryStream("Bars", "Absent", none), 0);
    EXPECT_TRUE(none.data().isEmpty());
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey)
{
    auto ini = open();
    ini->WriteString("A", "x", "1");
    ini->WriteString("A", "y", "2");
    ini->WriteString("B", "x", "3");
    ini->DeleteKey("A", "x");
    EXPECT_FALSE(ini->ValueExists("A", "x"));
    EXPECT_TRUE(ini->ValueExists("A", "y"));
    ini->EraseSection("A");
    EXPECT_FALSE(ini->ValueExists("A", "y"));
    EXPECT_FALSE(ini->SectionExists("A"));
    EXPECT_EQ(ini->ReadString("B", "x"), QStringLiteral("3"));
    ini->UpdateFile();
    EXPECT_THAT(open()->ReadSections(), ElementsAre("B"));
}

TEST_F(IniFileTest, SetStorePathRepointsTheProgramStoreInPlace)
{
    TPylIniFile& before = IniFile();
    TPylIniFile::SetStorePath(path());
    EXPECT_EQ(&IniFile(), &before);
    EXPECT_EQ(IniFile().FileName(), path());
    IniFile().WriteInteger("Azimara", "RecentFiles", 11);
    IniFile().UpdateFile();
    EXPECT_EQ(open()->ReadInteger("Azimara", "RecentFiles", 0), 11);
    TPylIniFile::SetStorePath(QString());
    EXPECT_NE(IniFile().FileName(), path());
}
