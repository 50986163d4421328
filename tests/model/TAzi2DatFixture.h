#pragma once

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

#include "model/DataServices.h"
#include "model/TAzi2Dat.h"
#include "model/TAziDataObserver.h"
#include "model/TAziTempGroup.h"
#include "model/TAziVariable.h"
#include "model/TRegional.h"
#include "model/TScriptedDataServices.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TScriptedMessages.h"
#include "shell/core/TStatusCtrls.h"

// Records the notices the data set sends to the windows.
class RecordingObserver : public TAziDataObserver {
public:
    struct TFileNotice {
        QString fileName;
        int param;
    };
    std::vector<TFileNotice> fileNotices;
    int dataChanged = 0;

    void DataFileChanged(const QString& fileName, int param) override
    {
        fileNotices.push_back({fileName, param});
    }
    void DataChanged() override { ++dataChanged; }
};

// One column of a test data set: a type code, a name and the cell texts
// ("." for a missing cell).
struct ColumnSpec {
    int type;
    QString name;
    QStringList cells;
};

// Scripted messages and data-set dialogs, the do-not-show-again settings on,
// the pinned English (United States) locale, and an observer on `data`.
class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TRegional::Reload();
        for (const char* ident : {"TypeConvMissing", "TypeConvCompat"}) {
            IniFile().WriteBool("Dialogs", ident, true);
        }
        SetMessageServices(&messages);
        SetDataServices(&services);
        data.AddObserver(&observer);
    }
    void TearDown() override
    {
        data.RemoveObserver(&observer);
        SetDataServices(nullptr);
        SetMessageServices(nullptr);
        EXPECT_FALSE(StatusCtrls().IsBusy()) << "every operation ends its busy period";
        EXPECT_EQ(StatusCtrls().ProgressPosition(), 0) << "every operation resets the progress";
        EXPECT_EQ(StatusCtrls().StatusStackDepth(), 0) << "every status text pushed is popped";
    }

    // Builds the columns into `d` (cells set through SetText).
    static void Build(TAzi2Dat& d, std::initializer_list<ColumnSpec> columns)
    {
        for (const ColumnSpec& c : columns) {
            TAziVariable* v = d.AddVariable(c.type, c.name);
            ASSERT_NE(v, nullptr);
            for (int i = 0; i < c.cells.size(); ++i) {
                if (c.cells[i] == ".") {
                    v->SetMissing(i + 1);
                } else {
                    v->SetText(i + 1, c.cells[i]);
                }
            }
        }
    }
    void Build(std::initializer_list<ColumnSpec> columns) { Build(data, columns); }

    // The cells of a variable: numbers in their shortest form for the float
    // kinds, texts for labels and subgroups, "." for a missing cell.
    static QStringList Cells(const TAziVariable* v)
    {
        QStringList out;
        if (!v) {
            return {"<none>"};
        }
        for (int i = 1; i <= v->Count(); ++i) {
            out << (v->IsMissing(i) ? QStringLiteral(".") : v->GetAsVariant(i).toString());
        }
        return out;
    }
    QStringList Cells(int index) const { return Cells(data.GetVariable(index)); }
    QStringList Names() const
    {
        QStringList out;
        for (int i = 1; i <= data.GetVarCount(); ++i) {
            out << data.GetVarName(i);
        }
        return out;
    }
    QStringList ShownTexts() const
    {
        QStringList texts;
        for (const auto& r : messages.Records()) {
            texts << r.text;
        }
        return texts;
    }

    TScriptedMessages messages;
    TScriptedDataServices services;
    RecordingObserver observer;
    TAzi2Dat data;
};

// Readable failure messages for texts and text lists.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "[" << l.join(QStringLiteral(", ")).toStdString() << "]";
}
