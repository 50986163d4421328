#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <memory>

#include "model/AziFile.h"
#include "model/DataServices.h"
#include "model/FileServices.h"
#include "model/ModelErrors.h"
#include "model/TAzi2Dat.h"
#include "model/TAziVariable.h"
#include "model/TRegional.h"
#include "model/TScriptedDataServices.h"
#include "model/TScriptedFileServices.h"
#include "shell/core/MessageServices.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TScriptedMessages.h"

// A private folder for data files, scripted message boxes and dialogs, the
// pinned English (United States) locale and the data-file settings at their
// defaults.
class AziFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TRegional::Reload();
        IniFile().WriteBool("Dialogs", "TypeConvMissing", true);
        IniFile().WriteBool("Azimara", "GroupVer1", false);
        IniFile().WriteBool("Azimara", "BAKFiles", true);
        SetMessageServices(&messages);
        SetDataServices(&dialogs);
        SetFileServices(&fileDialogs);
    }
    void TearDown() override
    {
        SetFileServices(nullptr);
        SetDataServices(nullptr);
        SetMessageServices(nullptr);
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString p = path(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return p;
    }

    static QByteArray contents(const QString& p)
    {
        QFile f(p);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

    // The open flow: the header (not quiet), then the body. nullptr when the
    // operation was abandoned (the reason is in the message records).
    std::unique_ptr<TAzi2Dat> open(const QString& p, bool readOnly = true)
    {
        auto data = std::make_unique<TAzi2Dat>();
        data->SetReadOnly(readOnly);
        try {
            TAziDataHeader header;
            ReadAziFileHeader(p, header, false);
            data->LoadFromFile(p);
        } catch (const SilentAbort&) {
            lastFailed = data->GetVarCount() == 0 ? 1 : 2;
            return nullptr;
        }
        return data;
    }

    std::unique_ptr<TAzi2Dat> openBytes(const QByteArray& bytes)
    {
        return open(write(QStringLiteral("in.azi"), bytes));
    }

    // Texts of the boxes and error windows shown so far.
    QStringList shown() const
    {
        QStringList texts;
        for (const auto& r : messages.Records())
            texts << r.text;
        return texts;
    }

    // The cells as text, one row per case, tab-separated (std::string for
    // readable failure messages).
    static std::vector<std::string> cellTexts(const TAzi2Dat& data)
    {
        std::vector<std::string> rows;
        for (int s = 1; s <= data.GetCaseCount(); ++s) {
            QStringList row;
            for (int v = 1; v <= data.GetVarCount(); ++v)
                row << data.GetVariable(v)->GetText(s);
            rows.push_back(row.join('\t').toStdString());
        }
        return rows;
    }

    QTemporaryDir dir;
    TScriptedMessages messages;
    TScriptedDataServices dialogs;
    TScriptedFileServices fileDialogs;
    // After a failed open: 1 when the data set was left without variables.
    int lastFailed = 0;
};
