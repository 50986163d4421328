#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <random>

#include "model/AziConstants.h"
#include "model/ModelErrors.h"
#include "model/THugeBoolArray.h"
#include "model/THugeDoubleArray.h"
#include "model/THugeIntArray.h"
#include "model/THugeLongIntArray.h"
#include "model/THugePCharArray.h"
#include "model/THugePointerArray.h"
#include "model/THugeStringArray.h"

namespace {

template <typename A, typename T>
A makeArray(std::initializer_list<T> values)
{
    A a(static_cast<int>(values.size()));
    int i = 1;
    for (const T& v : values)
        a.Set(i++, v);
    return a;
}

std::vector<int> intsOf(const THugeIntArray& a)
{
    return std::vector<int>(a.Data().begin(), a.Data().end());
}

QByteArray streamed(const THugeArray& a)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    a.WriteToStream(buf);
    return bytes;
}

}  // namespace

// ---- Range operations ----------------------------------------------------------

struct RangeCase {
    const char* what;
    bool insert;
    int at, n;
    std::vector<int> before, after;
};

TEST(THugeArrayRanges, InsertAndDeleteFollowTheBoundaryRules)
{
    const RangeCase cases[] = {
        {"insert at front", true, 1, 2, {5, 6}, {0, 0, 5, 6}},
        {"insert in the middle", true, 2, 1, {5, 6}, {5, 0, 6}},
        {"insert just after the end appends", true, 3, 2, {5, 6}, {5, 6, 0, 0}},
        {"insert beyond Count+1 does nothing", true, 4, 1, {5, 6}, {5, 6}},
        {"insert into an empty array", true, 1, 1, {}, {0}},
        {"delete past the end truncates", false, 2, 10, {1, 2, 3, 4}, {1}},
        {"delete beyond Count does nothing", false, 5, 1, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"delete inside moves the rest down", false, 2, 2, {1, 2, 3, 4}, {1, 4}},
        {"delete exactly the tail", false, 3, 2, {1, 2, 3, 4}, {1, 2}},
        {"delete the last element", false, 4, 1, {1, 2, 3, 4}, {1, 2, 3}},
    };
    for (const RangeCase& c : cases) {
        THugeIntArray a(static_cast<int>(c.before.size()));
        for (size_t k = 0; k < c.before.size(); ++k)
            a.Set(static_cast<int>(k) + 1, c.before[k]);
        if (c.insert)
            a.InsertRange(c.at, c.n);
        else
            a.DeleteRange(c.at, c.n);
        EXPECT_EQ(intsOf(a), c.after) << c.what;
        EXPECT_EQ(a.Count(), static_cast<int>(c.after.size())) << c.what;
    }
}

TEST(THugeArrayRanges, GrowthFillsEmptyElementsOfEachKind)
{
    THugeStringArray s = makeArray<THugeStringArray, QString>({"a"});
    s.InsertRange(1, 1);
    EXPECT_EQ(s.Get(1), QString());
    s.SetCount(4);
    EXPECT_EQ(s.Get(4), QString());
    EXPECT_EQ(s.Get(2), "a");

    THugeBoolArray b(1);
    b.SetBool(1, true);
    b.SetCount(3);
    EXPECT_TRUE(b.GetBool(1));
    EXPECT_FALSE(b.GetBool(3));

    THugeDoubleArray d = makeArray<THugeDoubleArray, double>({1.5, 2.5});
    d.SetCount(1);
    d.SetCount(2);
    EXPECT_EQ(d.Get(2), 0.0) << "a dropped element comes back empty";
}

// ---- Sorting -------------------------------------------------------------------

TEST(THugeArraySort, StableSortRecordsThePermutation)
{
    THugeDoubleArray a = makeArray<THugeDoubleArray, double>({3, 1, 3, 2});
    THugeLongIntArray perm;
    a.StableSort(&perm, 1, true, true);
    EXPECT_EQ(a.Data(), (std::vector<double>{1, 2, 3, 3}));
    EXPECT_EQ(perm.Data(), (std::vector<qint32>{1, 3, 0, 2}));
}

TEST(THugeArraySort, StableSortDescendingKeepsEqualOrder)
{
    THugeIntArray a = makeArray<THugeIntArray, qint32>({2, 5, 2, 7, 5});
    THugeLongIntArray perm;
    a.StableSort(&perm, 1, true, false);
    EXPECT_EQ(intsOf(a), (std::vector<int>{7, 5, 5, 2, 2}));
    EXPECT_EQ(perm.Data(), (std::vector<qint32>{3, 1, 4, 0, 2}));
}

TEST(THugeArraySort, StableSortOfASubRangeLeavesTheRestAlone)
{
    THugeIntArray a = makeArray<THugeIntArray, qint32>({9, 4, 3, 8, 1});
    THugeLongIntArray perm;
    a.StableSort(&perm, 2, true, true, 4);
    EXPECT_EQ(intsOf(a), (std::vector<int>{9, 3, 4, 8, 1}));
    EXPECT_EQ(perm.Data(), (std::vector<qint32>{0, 2, 1, 3, 4}));
}

TEST(THugeArraySort, CaseInsensitiveStringSortIsStable)
{
    struct Case {
        std::vector<QString> in, out;
    };
    const Case cases[] = {
        {{"b", "a", "B"}, {"a", "b", "B"}},
        {{"B", "a", "b"}, {"a", "B", "b"}},
        {{"b", MissingLabel, "B", EmptyLabel, "A"}, {"A", "b", "B", EmptyLabel, MissingLabel}},
    };
    for (const Case& c : cases) {
        THugeStringArray a(static_cast<int>(c.in.size()));
        for (size_t k = 0; k < c.in.size(); ++k)
            a.Set(static_cast<int>(k) + 1, c.in[k]);
        a.StableSort(nullptr, 1, false, true, -1, false);
        EXPECT_EQ(a.Data(), c.out);
    }
}

TEST(THugeArraySort, CaseSensitiveStringSortUsesCharacterCodes)
{
    THugeStringArray a = makeArray<THugeStringArray, QString>({"b", "B", "a", "A"});
    a.StableSort(nullptr, 1, false, true, -1, true);
    EXPECT_EQ(a.Data(), (std::vector<QString>{"A", "B", "a", "b"}));
}

TEST(THugeArraySort, QuickSortMatchesStdSortAndPermutesInStep)
{
    // Sizes around the insertion threshold of 7, many ties, and a larger block.
    std::mt19937 rng(12345);
    for (int n : {0, 1, 2, 7, 8, 9, 50, 1000}) {
        THugeDoubleArray a(n);
        for (int i = 1; i <= n; ++i)
            a.Set(i, static_cast<double>(rng() % 10));
        const std::vector<double> original = a.Data();
        THugeLongIntArray perm;
        a.SortAll(&perm, true);
        std::vector<double> expected = original;
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(a.Data(), expected) << "n = " << n;
        ASSERT_EQ(perm.Count(), n);
        for (int i = 1; i <= n; ++i)
            EXPECT_EQ(a.Get(i), original[static_cast<size_t>(perm.Get(i))]) << "n = " << n;
    }
}

TEST(THugeArraySort, StableSortMatchesStdStableSortOnLargeInput)
{
    std::mt19937 rng(7);
    const int n = 5000;
    THugeIntArray a(n);
    std::vector<std::pair<int, int>> ref;
    for (int i = 1; i <= n; ++i) {
        a.Set(i, static_cast<int>(rng() % 50));
        ref.push_back({a.Get(i), i - 1});
    }
    THugeLongIntArray perm;
    a.StableSort(&perm, 1, true, true);
    std::stable_sort(ref.begin(), ref.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (int i = 1; i <= n; ++i) {
        ASSERT_EQ(a.Get(i), ref[static_cast<size_t>(i - 1)].first);
        ASSERT_EQ(perm.Get(i), ref[static_cast<size_t>(i - 1)].second);
    }
}

TEST(THugeArraySort, ApplyPermutationRearrangesAnotherColumn)
{
    THugeDoubleArray key = makeArray<THugeDoubleArray, double>({3, 1, 2});
    THugeStringArray other = makeArray<THugeStringArray, QString>({"c", "a", "b"});
    THugeLongIntArray perm;
    key.StableSort(&perm, 1, true, true);
    other.ApplyPermutation(perm, 1, other.Count());
    EXPECT_EQ(other.Data(), (std::vector<QString>{"a", "b", "c"}));
}

TEST(THugeArraySort, AShortPermutationIsRefused)
{
    THugeDoubleArray a = makeArray<THugeDoubleArray, double>({3, 1, 2});
    THugeLongIntArray perm(1);
    EXPECT_THROW(a.StableSort(&perm, 1, false, true), EAziError);
    EXPECT_THROW(a.SortAll(&perm, false), EAziError);
}

// ---- Stream form ---------------------------------------------------------------

TEST(THugeArrayStream, EachClassWritesItsExactBytes)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<THugeArray>()> make;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty doubles", [] { return std::make_unique<THugeDoubleArray>(0); },
         QByteArray::fromHex("00000000")},
        {"doubles",
         [] {
             return std::make_unique<THugeDoubleArray>(
                 makeArray<THugeDoubleArray, double>({1.0, -2.5}));
         },
         // 1.0 = 3FF0000000000000, -2.5 = C004000000000000, little-endian
         QByteArray::fromHex("02000000"
                             "000000000000F03F"
                             "00000000000004C0")},
        {"integers",
         [] {
             return std::make_unique<THugeIntArray>(
                 makeArray<THugeIntArray, qint32>({1, -2, MissingInt}));
         },
         QByteArray::fromHex("03000000"
                             "01000000"
                             "FEFFFFFF"
                             "FEFFFF7F")},
        {"permutation",
         [] {
             return std::make_unique<THugeLongIntArray>(
                 makeArray<THugeLongIntArray, qint32>({258}));
         },
         QByteArray::fromHex("01000000"
                             "02010000")},
        {"booleans",
         [] {
             auto b = std::make_unique<THugeBoolArray>(3);
             b->SetBool(2, true);
             return b;
         },
         QByteArray::fromHex("03000000"
                             "000100")},
        {"zero-terminated strings",
         [] {
             return std::make_unique<THugePCharArray>(
                 makeArray<THugePCharArray, QByteArray>({"ab", ""}));
         },
         QByteArray::fromHex("02000000"
                             "02000000"
                             "6162"
                             "00000000")},
        {"strings with markers",
         [] {
             return std::make_unique<THugeStringArray>(makeArray<THugeStringArray, QString>(
                 {QString::fromUtf8("\xC3\xA9"), MissingLabel, EmptyLabel}));
         },
         QByteArray::fromHex("03000000"
                             "02000000"
                             "C3A9"
                             "05000000"
                             "FFFFFFFFFF"
                             "05000000"
                             "FFFFFFFFFE")},
    };
    for (const Case& c : cases) {
        const auto a = c.make();
        const QByteArray bytes = streamed(*a);
        EXPECT_EQ(bytes.toHex(), c.bytes.toHex()) << c.what;

        // Reading the bytes back into a fresh array of the same class gives them again.
        auto back = THugeArray::CreateByClassName(a->ClassName(), 5);
        ASSERT_TRUE(back) << c.what;
        QByteArray copy = bytes;
        QBuffer in(&copy);
        in.open(QIODevice::ReadOnly);
        back->ReadFromStream(in);
        EXPECT_EQ(back->Count(), a->Count()) << c.what;
        EXPECT_EQ(streamed(*back).toHex(), c.bytes.toHex()) << c.what;
    }
}

TEST(THugeArrayStream, ByteOrderOfTheQDataStreamDoesNotMatter)
{
    THugeIntArray a = makeArray<THugeIntArray, qint32>({1});
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::BigEndian);
    a.WriteToStream(s);
    EXPECT_EQ(bytes.toHex(), QByteArray("0100000001000000"));
}

TEST(THugeArrayStream, TruncatedOrNegativeCountsRaise)
{
    const QByteArray inputs[] = {QByteArray::fromHex("02000000"
                                                     "000000000000F03F"),
                                 QByteArray::fromHex("FFFFFFFF"), QByteArray::fromHex("0100")};
    for (QByteArray in : inputs) {
        QBuffer buf(&in);
        buf.open(QIODevice::ReadOnly);
        THugeDoubleArray a;
        EXPECT_THROW(a.ReadFromStream(buf), EErrorReadingAziFile) << in.toHex().constData();
    }
}

TEST(THugeArrayStream, PointerArraysHaveNoStreamForm)
{
    THugePointerArray p(1);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    EXPECT_THROW(p.WriteToStream(buf), EAziError);
}

// ---- Creation by name, copies, variants ----------------------------------------

TEST(THugeArrayMisc, CreationByNameAssignAndVariants)
{
    for (const char* name :
         {"THugeDoubleArray", "THugeIntArray", "THugeLongIntArray", "THugeBoolArray",
          "THugePCharArray", "THugePointerArray", "THugeStringArray"}) {
        auto a = THugeArray::CreateByClassName(name, 3);
        ASSERT_TRUE(a) << name;
        EXPECT_EQ(a->ClassName(), name);
        EXPECT_EQ(a->Count(), 3);
    }
    EXPECT_FALSE(THugeArray::CreateByClassName("THugeNothing", 1));

    THugeDoubleArray d = makeArray<THugeDoubleArray, double>({1.5});
    THugeDoubleArray copy;
    copy.Assign(d);
    EXPECT_EQ(copy.Data(), d.Data());
    THugeIntArray other;
    EXPECT_THROW(other.Assign(d), EAziError);

    d.SetVariant(1, QVariant(QString("2.25")));
    EXPECT_EQ(d.GetVariant(1).toDouble(), 2.25);
    THugeBoolArray b(1);
    b.SetVariant(1, true);
    EXPECT_EQ(b.GetVariant(1).toBool(), true);
}

TEST(THugeArrayMisc, AssignSkippingPacksTheKeptStrings)
{
    THugeStringArray src = makeArray<THugeStringArray, QString>({"a", "b", "c", "d"});
    THugeBoolArray skip(4);
    skip.SetBool(2, true);
    skip.SetBool(4, true);
    THugeStringArray dst;
    dst.AssignSkipping(src, &skip);
    EXPECT_EQ(dst.Data(), (std::vector<QString>{"a", "c"}));
    dst.AssignSkipping(src, nullptr);
    EXPECT_EQ(dst.Count(), 4);
}
