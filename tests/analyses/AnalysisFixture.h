#pragma once

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "analyses/TResultSheet.h"
#include "model/DataServices.h"
#include "model/TAzi2Dat.h"
#include "model/TAziCircular.h"
#include "model/TAziVariable.h"
#include "model/TRegional.h"
#include "model/TScriptedDataServices.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TScriptedMessages.h"

// One column of a test data set: a type code, a name and the cell texts ("." for missing).
struct TColumn {
    int type;
    QString name;
    QStringList cells;
    double groupWidth = 0;  // circular columns: a confirmed class width
};

// A data set built in the test, scripted messages and dialogs, and the pinned English
// (United States) locale.
class AnalysisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TRegional::Reload();
        SetMessageServices(&messages);
        SetDataServices(&services);
    }
    void TearDown() override
    {
        SetDataServices(nullptr);
        SetMessageServices(nullptr);
    }

    void Build(std::initializer_list<TColumn> columns)
    {
        for (const TColumn& c : columns) {
            TAziVariable* v = data.AddVariable(c.type, c.name);
            ASSERT_NE(v, nullptr);
            for (int i = 0; i < c.cells.size(); ++i) {
                if (c.cells[i] == QLatin1String("."))
                    v->SetMissing(i + 1);
                else
                    v->SetText(i + 1, c.cells[i]);
            }
            if (c.groupWidth != 0) {
                auto* circular = dynamic_cast<TAziCircular*>(v);
                ASSERT_NE(circular, nullptr);
                circular->SetGroupWidth(c.groupWidth);
                circular->SetGroupingConfirmed(true);
            }
        }
    }

    // The texts of column `col` from row `from`, `count` rows.
    static QStringList ColumnTexts(const TResultSheet& sheet, int col, int from, int count)
    {
        QStringList texts;
        for (int r = from; r < from + count; ++r)
            texts << sheet.Text(col, r);
        return texts;
    }
    // The row whose column-1 text is `label`; 0 when none.
    static int RowOf(const TResultSheet& sheet, const QString& label)
    {
        for (int r = 1; r <= sheet.DataRowCount(); ++r)
            if (sheet.Text(1, r) == label)
                return r;
        return 0;
    }

    TScriptedMessages messages;
    TScriptedDataServices services;
    TAzi2Dat data;
};
