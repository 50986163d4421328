/*
 * A gtest fixture that builds a data set of 12 variables with 3 cases each, with most variables
 * missing one cell, in a temporary folder. SetUp pins the United States locale, installs scripted
 * messages and sets 3 decimals in the ini file before filling the variables from text. TearDown
 * removes the messages and checks that the export left the status controls idle, with no progress
 * and no status text. The constants repeat the expected day serials and day fractions.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "model/TAzi2Dat.h"
#include "model/TAziVariable.h"
#include "model/TRegional.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TScriptedMessages.h"
#include "shell/core/TStatusCtrls.h"

// A data set with a variable of every type and a missing cell in most of
// them, in a temporary folder, with scripted messages and the pinned English
// (United States) locale.
//
// Expected values: day serials from the shared samples' table (2024-01-15 is
// 45306, 2024-02-29 is 45351); times of day as seconds / 86400.
class ExportDataTest : public ::testing::Test {
protected:
    // One variable's type, name and cell texts, in case order.
    struct TColumn {
        int type;
        const char* name;
        QStringList cells;  // "." for a missing cell
    };

    void SetUp() override
    {
        // The locale is set before TRegional::Reload so that dates parse month-first, as in
        // "01/15/2024".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TRegional::Reload();
        SetMessageServices(&messages);
        // Sets the decimals to 3, the count that the expected Number widths and the dBase decimals
        // assume.
        IniFile().WriteInteger("WindowsInfo", "TDataEditor_Deci", 3);
        ASSERT_TRUE(dir.isValid());
        const TColumn columns[] = {
            {vtAngles, "Bearing", {"0", "45.5", "."}},
            {vtAxial, "Axis", {"10", ".", "170.25"}},
            {vtTime, "Clock", {"08:30:00", "23:59:59", "."}},
            {vtDayOfWeek, "Weekday", {"Monday", ".", "Sunday"}},
            {vtMonthOfYear, "Month", {"January", "March", "."}},
            {vtWeekOfYear, "Week", {"5", ".", "52"}},
            {vtDayOfYear, "Day of year", {"100", "200", "."}},
            {vtCompass, "Point", {"SW", ".", "N"}},
            {vtDate, "Seen", {"01/15/2024", "02/29/2024", "."}},
            {vtLinear, "Length", {"1.5", "-3", "1234.5678"}},
            {vtLabel, "Note", {"North", "West, 'windy'", "."}},
            {vtSubgroup, "Site", {"A", "B", "A"}},
        };
        for (const TColumn& c : columns) {
            TAziVariable* v = data.AddVariable(c.type, QString::fromUtf8(c.name));
            ASSERT_NE(v, nullptr);
            // Cases are numbered from 1, so text i goes into case i + 1.
            for (int i = 0; i < c.cells.size(); ++i) {
                if (c.cells[i] == ".")
                    v->SetMissing(i + 1);
                else
                    v->SetText(i + 1, c.cells[i]);
            }
        }
        // Every variable must end with exactly 3 cases.
        ASSERT_EQ(data.GetCaseCount(), 3);
    }

    void TearDown() override
    {
        // Removed first, so no message service points at the member after the test.
        SetMessageServices(nullptr);
        EXPECT_FALSE(StatusCtrls().IsBusy()) << "the export ends its busy period";
        EXPECT_EQ(StatusCtrls().ProgressPosition(), 0) << "the export resets the progress";
        EXPECT_EQ(StatusCtrls().StatusStackDepth(), 0) << "the status text is popped";
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // 2024-01-15 and 2024-02-29 as day serials; 08:30:00 and 23:59:59 as fractions of a day.
    static constexpr double Jan15 = 45306.0;
    static constexpr double Feb29 = 45351.0;
    static constexpr double HalfPastEight = 30600.0 / 86400.0;
    static constexpr double LastSecond = 86399.0 / 86400.0;

    // The folder and every file written in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
    TScriptedMessages messages;
    TAzi2Dat data;
};
