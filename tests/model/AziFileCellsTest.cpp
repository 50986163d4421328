#include <QRandomGenerator>

#include "model/AziFileCells.h"
#include "model/AziFileTestFixture.h"
#include "model/TTextStream.h"

namespace {

// The direct cell texts of the writer and reader must be exactly those of
// the variables' own GetFileText and SetFileText; the reference here is the
// variable itself, cell by cell.
class AziFileCells : public AziFileTest {
protected:
    // Every cell written by WriteFileCell, one per line.
    QList<QByteArray> written(const TAziVariable& var)
    {
        const QString p = path("cells.txt");
        TTextStream out;
        EXPECT_TRUE(out.OpenWrite(p));
        for (int i = 1; i <= var.Count(); ++i) {
            WriteFileCell(out, var, i);
            out.WriteLine();
        }
        out.Close();
        QList<QByteArray> lines = contents(p).split('\n');
        lines.removeLast();
        for (QByteArray& l : lines)
            l.chop(1);
        return lines;
    }

    void expectSameAsVariable(TAziVariable& var)
    {
        const QList<QByteArray> cells = written(var);
        ASSERT_EQ(cells.size(), var.Count());
        auto copy = var.Create("copy", 1);
        auto reference = var.Create("reference", 1);
        for (int i = 1; i <= var.Count(); ++i) {
            const QString expected = var.GetFileText(i);
            EXPECT_EQ(QString::fromUtf8(cells[i - 1]), expected)
                << var.ClassName().toStdString() << " cell " << i << " = " << var.GetAsFloat(i);
            // Reading the text back: the direct reader stores what SetFileText stores.
            reference->SetFileText(i, expected);
            if (!ReadFileCell(*copy, i, cells[i - 1]))
                copy->SetFileText(i, expected);
            EXPECT_EQ(copy->GetFileText(i), reference->GetFileText(i)) << i;
            EXPECT_EQ(copy->GetAsFloat(i), reference->GetAsFloat(i)) << i;
        }
    }
};

TEST_F(AziFileCells, FloatKindsMatchTheirFileText)
{
    // Halfway cases (10.0625 at 3 decimals, 0.125 at 2) are rounded away from
    // zero by the variable's text; the direct writer must agree.
    const std::vector<double> fixed = {0,      10.0625, 12.5625, 0.0625, 359.9995, 0.125,
                                       359.99, 1.0005,  180,     90.5,   0.0005,   359.9996};
    for (int type : {vtAngles, vtAxial, vtLinear}) {
        for (int decimals : {0, 2, 3, 6}) {
            TAzi2Dat data;
            TAziVariable* v = data.AddVariable(type, "V");
            v->SetDecimals(decimals);
            int i = 0;
            for (double x : fixed)
                v->SetAsFloat(++i, x);
            QRandomGenerator rng(7);
            for (int k = 0; k < 2000; ++k)
                v->SetAsFloat(++i, rng.bounded(360.0));
            v->SetMissing(++i);
            if (type == vtLinear)
                for (double x : {-0.0625, -12.5, -1e-7, 1e16, -123456.789, 1e300})
                    v->SetAsFloat(++i, x);
            SCOPED_TRACE(testing::Message() << "type " << type << " decimals " << decimals);
            expectSameAsVariable(*v);
        }
    }
}

TEST_F(AziFileCells, TimesAndLabelsMatchTheirFileText)
{
    TAzi2Dat data;
    TAziVariable* t = data.AddVariable(vtTime, "T");
    TAziVariable* l = data.AddVariable(vtLabel, "L");
    QRandomGenerator rng(11);
    for (int i = 1; i <= 3000; ++i)
        t->SetAsFloat(i, rng.bounded(360.0));
    for (double a : {0.0, 359.999999, 90.0, 0.00417, 7.5})
        t->SetAsFloat(t->Count() + 1, a);
    t->SetMissing(t->Count() + 1);
    for (const char* s : {"calm", "two words", "B\xC3\xA4ume", "it's"})
        l->SetText(l->Count() + 1, QString::fromUtf8(s));
    l->SetMissing(l->Count() + 1);
    expectSameAsVariable(*t);
    expectSameAsVariable(*l);
}

TEST_F(AziFileCells, TokensOfOtherShapesAreLeftToTheVariable)
{
    TAzi2Dat data;
    TAziVariable* a = data.AddVariable(vtAngles, "A");
    TAziVariable* t = data.AddVariable(vtTime, "T");
    for (const char* token : {"1e2", "+5", "1,5", ".", "5-", "1.2.3", "-"})
        EXPECT_FALSE(ReadFileCell(*a, 1, QByteArrayView(token))) << token;
    for (const char* token : {"6:30:00", "06.30.00", "06:30", "ab:cd:ef", "25:00:00"})
        EXPECT_FALSE(ReadFileCell(*t, 1, QByteArrayView(token))) << token;
    EXPECT_EQ(a->Count(), 0);
    EXPECT_EQ(t->Count(), 0);
    // An angle the kind refuses raises as SetFileText does.
    EXPECT_THROW(ReadFileCell(*a, 1, "400"), EAziError);
    EXPECT_THROW(a->SetFileText(1, "400"), EAziError);
}

}  // namespace
