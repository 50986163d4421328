// Label cells holding the same text share one copy of it, whichever way the texts arrive, and
// the shared copies behave as separate values.
#include <QBuffer>
#include <functional>

#include "AziFileTestFixture.h"
#include "model/TAziLabel.h"
#include "model/TTextPool.h"

namespace {

// The texts of the column: "North", "South", "North", "South", ... and one with a quote.
const QStringList kTexts = {"North", "South", "North", "Say \"hi\"", "South", "North", "Say 'hi'"};

// Builds a data set holding one label variable, "Site", filled through SetText with cases 1 to
// kTexts.size() in order.
std::unique_ptr<TAzi2Dat> labelData()
{
    auto data = std::make_unique<TAzi2Dat>();
    TAziVariable* v = data->AddVariable(vtLabel, "Site");
    for (int i = 1; i <= kTexts.size(); ++i)
        v->SetText(i, kTexts[i - 1]);
    return data;
}

const TAziLabel& labels(const TAzi2Dat& data)
{
    // The static_cast relies on variable 1 having been added as vtLabel, as labelData and the
    // first test do.
    return static_cast<const TAziLabel&>(*data.GetVariable(1));
}

// Every two cells of equal text hold one copy; the texts are the stored forms of kTexts.
void expectShared(const TAziLabel& v, const char* how)
{
    ASSERT_EQ(v.Count(), kTexts.size()) << how;
    for (int i = 1; i <= v.Count(); ++i) {
        QString expected = kTexts[i - 1];
        // The stored form turns double quotes into single ones, so "Say \"hi\"" and "Say 'hi'"
        // become the same text and must share a copy as well.
        expected.replace('"', '\'');
        EXPECT_EQ(v.GetText(i), expected) << how << " case " << i;
        for (int j = 1; j < i; ++j) {
            if (v.GetText(j) == v.GetText(i)) {
                // Comparing constData pointers checks that the cells hold one buffer, not just
                // equal contents.
                EXPECT_EQ(v.Values().Get(j).constData(), v.Values().Get(i).constData())
                    << how << " cases " << j << " and " << i;
            }
        }
    }
}

}  // namespace

using LabelTextSharingTest = AziFileTest;

TEST_F(LabelTextSharingTest, EqualTextsShareOneCopyHoweverTheyArrive)
{
    const auto typed = labelData();
    expectShared(labels(*typed), "typed");

    auto fileTexts = std::make_unique<TAzi2Dat>();
    TAziVariable* v = fileTexts->AddVariable(vtLabel, "Site");
    for (int i = 1; i <= kTexts.size(); ++i) {
        QString token = kTexts[i - 1];
        v->SetFileText(i, token);
        // If the cell had kept the token's buffer instead of its own copy, the checks below would
        // see the x's.
        token.fill('x');  // a reader reuses its token buffer
    }
    expectShared(labels(*fileTexts), "file texts");

    const QString file = path("labels.azi");
    ASSERT_TRUE(WriteAziFile(*typed, file, 2));
    // The written file is unlocked before open reads it back.
    typed->UnlockFile();
    const auto read = open(file);
    ASSERT_NE(read, nullptr);
    expectShared(labels(*read), "read from a data file");

    // The label is saved to an in-memory buffer and loaded into a fresh label, so the snapshot
    // path is checked without a file.
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    labels(*typed).SaveToStream(out);
    TAziLabel restored("other", 1);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    restored.LoadFromStream(in);
    expectShared(restored, "loaded from a snapshot");
}

TEST_F(LabelTextSharingTest, ChangingOneOfTheSharingCellsLeavesTheOthers)
{
    const auto data = labelData();
    TAziVariable* v = data->GetVariable(1);
    // Cases 1 and 3 shared "North" with case 6, and case 2 shares "South"; changing 1 and 3 must
    // leave 6 and 2 as they were.
    v->SetText(1, "East");
    v->SetMissing(3);
    EXPECT_EQ(v->GetText(1), "East");
    EXPECT_TRUE(v->IsMissing(3));
    EXPECT_EQ(v->GetText(6), "North");
    EXPECT_EQ(v->GetText(2), "South");
}

TEST(TextPool, KeepsExactCopiesUpToItsLimit)
{
    TTextPool pool;
    QString buffer;
    buffer.reserve(100);
    buffer = QStringLiteral("Site 1");
    const QString& kept = pool.Intern(buffer);
    // The pooled text must not share the caller's buffer, and its capacity must equal its size, so
    // the 100 reserved characters are not kept.
    EXPECT_FALSE(kept.isSharedWith(buffer));
    EXPECT_EQ(kept.capacity(), kept.size());
    buffer.fill('x');
    // Once the caller's buffer is overwritten, equal text still finds the same pooled copy.
    EXPECT_EQ(pool.Intern(QStringLiteral("Site 1")), QStringLiteral("Site 1"));
    EXPECT_EQ(pool.Intern(QStringLiteral("Site 1")).constData(), kept.constData());

    // The pool is filled up to kMaxTexts distinct texts.
    for (qsizetype k = pool.Size(); k < TTextPool::kMaxTexts; ++k)
        pool.Intern(QString::number(k));
    EXPECT_EQ(pool.Size(), TTextPool::kMaxTexts);
    const QString late = QStringLiteral("one more");
    // A full pool adds nothing and returns a reference to the argument itself.
    EXPECT_EQ(&pool.Intern(late), &late);  // given back, not kept
    EXPECT_EQ(pool.Size(), TTextPool::kMaxTexts);
}
