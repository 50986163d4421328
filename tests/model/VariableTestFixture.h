#pragma once

#include <gtest/gtest.h>

#include <QLocale>

#include "model/TRegional.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TScriptedMessages.h"

// Scripted message boxes, the do-not-show-again settings switched back on and
// the pinned English (United States) locale for every variable test.
class VariableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TRegional::Reload();
        for (const char* ident : {"TypeConvMissing", "TypeConvCompat"})
            IniFile().WriteBool("Dialogs", ident, true);
        SetMessageServices(&messages);
    }
    void TearDown() override
    {
        SetMessageServices(nullptr);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TRegional::Reload();
    }

    // Texts of the boxes shown so far.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& r : messages.Records())
            texts << r.text;
        return texts;
    }

    TScriptedMessages messages;
};
