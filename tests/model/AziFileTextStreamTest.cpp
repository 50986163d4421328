#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "model/TTextStream.h"

namespace {

struct TTokenCase {
    const char* name;
    QByteArray input;
    QStringList tokens;  // read until AtEnd; the last entry is the token read at the end
};

class TextStreamTokens : public ::testing::TestWithParam<TTokenCase> {};

TEST_P(TextStreamTokens, ReadsTheTokensInOrder)
{
    TTextStream in;
    in.OpenBytes(GetParam().input);
    QStringList got;
    for (int k = 0; k < GetParam().tokens.size(); ++k)
        got << in.ReadToken();
    EXPECT_EQ(got, GetParam().tokens);
    EXPECT_TRUE(in.AtEnd());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextStreamTokens,
    ::testing::Values(
        TTokenCase{"SeparatorsAndLineEnds", "  abc\tdef\r\nghi", {"abc", "def", "ghi"}},
        TTokenCase{
            "QuotedWithSpacesAndEmptyPair", "\"North site\"\t\"\"\tx", {"North site", "", "x"}},
        TTokenCase{"TabInsideQuotesDropped", "\"a\tb\" c", {"ab", "c"}},
        TTokenCase{"QuoteEndsAtLineEnd", "\"unterminated\r\nnext", {"unterminated", "next"}},
        TTokenCase{"ControlCharacterDroppedInToken",
                   QByteArray("ab\x01"
                              "cd ef"),
                   {"abcd", "ef"}},
        TTokenCase{"EmptyAtEnd", "  \r\n", {""}},
        TTokenCase{"Utf8Text", "\"B\xC3\xA4ume\"", {QString::fromUtf8("B\xC3\xA4ume")}},
        TTokenCase{"Latin1ByteThatIsNotUtf8", "\"B\xE4ume\"", {QString::fromUtf8("B\xC3\xA4ume")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextStream, ReadLineTakesOneTerminatorPairOfAnyOrder)
{
    // CR LF, LF CR, CR CR and LF LF each end one line; a lone LF ends one too.
    TTextStream in;
    in.OpenBytes("a\r\nb\n\rc\r\rd\n\ne\nf");
    QStringList lines;
    while (!in.AtEnd())
        lines << in.ReadLine();
    EXPECT_EQ(lines, (QStringList{"a", "b", "c", "d", "e", "f"}));
}

TEST(TextStream, WritesLinesWithCrLfAndTextWithoutTerminator)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("out.txt");
    TTextStream out;
    ASSERT_TRUE(out.OpenWrite(p));
    out.WriteText(QStringLiteral("a"));
    out.WriteLine(QStringLiteral("b"));
    out.WriteLine();
    out.WriteText(QString::fromUtf8("\xC3\xA4"));
    out.Close();

    TTextStream in;
    ASSERT_TRUE(in.OpenRead(p));
    EXPECT_EQ(in.Bytes().toByteArray(), QByteArray("ab\r\n\r\n\xC3\xA4"));
}

TEST(TextStream, LargeWritesPassTheBufferIntact)
{
    // More than the writer's buffer, so that it is flushed several times.
    QTemporaryDir dir;
    const QString p = dir.filePath("big.txt");
    QByteArray expected;
    TTextStream out;
    ASSERT_TRUE(out.OpenWrite(p));
    for (int k = 0; k < 300000; ++k) {
        const QByteArray line = QByteArray::number(k);
        out.WriteLine(QByteArrayView(line));
        expected += line + "\r\n";
    }
    out.Close();
    TTextStream in;
    ASSERT_TRUE(in.OpenRead(p));
    EXPECT_EQ(in.Bytes().toByteArray(), expected);
}

TEST(TextStream, OpenReadOfAMissingFileFails)
{
    QTemporaryDir dir;
    TTextStream in;
    EXPECT_FALSE(in.OpenRead(dir.filePath("absent.azi")));
    EXPECT_FALSE(in.ErrorString().isEmpty());
}

}  // namespace
