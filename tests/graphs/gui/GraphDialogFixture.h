/*
 * Test helpers for the graph dialogs. MakeSet builds an owned data set with six cases per
 * variable. ItemTexts and Checks read a list widget's texts and check states back as strings a
 * test can compare, and Check ticks one row. GraphDialogTest empties the settings file and points
 * the global message services at its own scripted recorder before each test, then detaches them
 * afterwards, so the recorder member lives longer than any message a test triggers.
 */
#pragma once

#include <gtest/gtest.h>
#include <QListWidget>
#include <QStringList>
#include <memory>
#include <vector>

#include "model/AziConstants.h"
#include "model/TAzi2Dat.h"
#include "model/TAziCircular.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TScriptedMessages.h"

// Data sets, list helpers and fresh settings for the graph dialog tests.
namespace GraphDialogTesting {

// One variable for MakeSet: type is compared against the vt constants, name becomes both the
// variable's added name and its set name, and selected defaults to true.
struct TVarDef {
    int type;
    const char* name;
    bool selected = true;
};

// Six cases per variable: numbers 40, 70, ... for numeric types, labels "a"/"b" for subgroup
// variables, dates in January 2021.
inline std::unique_ptr<TAzi2Dat> MakeSet(const std::vector<TVarDef>& defs)
{
    auto data = std::make_unique<TAzi2Dat>();
    for (const TVarDef& d : defs) {
        TAziVariable* v = data->AddVariable(d.type, QString::fromUtf8(d.name));
        v->SetName(QString::fromUtf8(d.name));
        v->SetSelected(d.selected);
        // Rows are 1-based. Numeric values are 10 + 30 * i, giving 40, 70, 100, 130, 160 and 190.
        // Odd rows get "a" and even rows "b". Dates use i + 3 as the middle field, from
        // "01/4/2021" to "01/9/2021".
        for (int i = 1; i <= 6; ++i) {
            if (d.type == vtSubgroup || d.type == vtLabel)
                v->SetText(i, i % 2 ? QStringLiteral("a") : QStringLiteral("b"));
            else if (d.type == vtDate)
                v->SetText(i, QStringLiteral("01/%1/2021").arg(i + 3));
            else
                v->SetAsFloat(i, 10.0 + 30.0 * i);
        }
    }
    return data;
}

inline QStringList ItemTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// "1"/"0" per line for checked lines, "d" for a disabled line.
inline QString Checks(const QListWidget* list)
{
    QString s;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        // A disabled line shows "d" even when it is checked. For example, a checked line, an
        // unchecked line and a disabled line give "10d".
        s += !(item->flags() & Qt::ItemIsEnabled) ? QLatin1Char('d')
             : item->checkState() == Qt::Checked  ? QLatin1Char('1')
                                                  : QLatin1Char('0');
    }
    return s;
}

inline void Check(QListWidget* list, int row)
{
    // The row must exist, because QListWidget::item returns null for a row out of range.
    list->item(row)->setCheckState(Qt::Checked);
}

// Fresh settings and scripted messages for every test.
class GraphDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing first keeps dialog settings stored by an earlier test from changing what this
        // one sees.
        IniFile().Clear();
        SetMessageServices(&messages);
    }
    // Detaching keeps the global hook from pointing at the messages member once the fixture is
    // destroyed.
    void TearDown() override { SetMessageServices(nullptr); }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto& r : messages.Records())
            texts << r.text;
        return texts;
    }

    static QString Key(const char* section, const char* ident)
    {
        return IniFile().ReadString(QString::fromLatin1(section), QString::fromLatin1(ident));
    }
    static void SetKey(const char* section, const char* ident, const QString& value)
    {
        IniFile().WriteString(QString::fromLatin1(section), QString::fromLatin1(ident), value);
    }

    TScriptedMessages messages;
};

}  // namespace GraphDialogTesting
