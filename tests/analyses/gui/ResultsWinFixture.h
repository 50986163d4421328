#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLocale>
#include <QTimer>
#include <functional>
#include <memory>

#include "analyses/SampleForming.h"
#include "analyses/TResultSheet.h"
#include "analyses/TSampleSelection.h"
#include "analyses/TStatsChoices.h"
#include "analyses/TStatsRun.h"
#include "analyses/gui/TResultsWin.h"
#include "analyses/gui/TSheetInfo.h"
#include "model/DataServices.h"
#include "model/TAzi2Dat.h"
#include "model/TAziVariable.h"
#include "model/TRegional.h"
#include "model/TScriptedDataServices.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TScriptedMessages.h"
#include "shell/core/TStatusCtrls.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/gui/PrinterSelection.h"

// A sample data file read into a data set, subgrouped by "Site", with scripted messages and
// dialogs, no printers, a fresh "WindowsInfo" section and the pinned English locale.
class ResultsWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TRegional::Reload();
        IniFile().EraseSection(QStringLiteral("WindowsInfo"));
        IniFile().EraseSection(QStringLiteral("Dialogs"));
        IniFile().EraseSection(QStringLiteral("ImportExport"));
        SetMessageServices(&messages);
        SetDataServices(&services);
        SetPrinterListSource([] { return QStringList(); });
        TPylForm::SetDesktopLoadingQuery(nullptr);
    }
    void TearDown() override
    {
        while (StatusCtrls().IsBusy())
            StatusCtrls().FinishBusy();
        SetPrinterListSource(nullptr);
        SetDataServices(nullptr);
        SetMessageServices(nullptr);
    }

    // Bearings.azi with "Site" as the subgrouping variable.
    void OpenBearings()
    {
        data.LoadFromFile(QStringLiteral(AZI_SOURCE_DIR "/SampData/Bearings.azi"));
        data.Prepare();
        TSampleSelection selection;
        selection.Grouping = true;
        selection.GroupVar = VarIndex(QStringLiteral("Site"));
        ASSERT_GT(selection.GroupVar, 0);
        ApplySubgrouping(data, selection);
    }
    int VarIndex(const QString& name) const
    {
        for (int i = 1; i <= data.GetVarCount(); ++i)
            if (data.GetVariable(i)->Name() == name)
                return i;
        return 0;
    }
    // Every result of the Statistics dialog ticked.
    static TStatsChoices AllStatistics()
    {
        TStatsChoices c;
        c.MeanAng = c.LenVect = c.MedianAng = c.Conc = c.Variance = c.StdDev = c.StdErr =
            c.ConfInt = c.Rayl = c.VTest = c.RaoSpace = c.WatsonsU2 = c.Kuipers = true;
        c.ChiSq = false;
        return c;
    }
    TStatsRun BearingsRun(const TStatsChoices& choices)
    {
        return BuildStatistics(data, {VarIndex(QStringLiteral("Bearing"))}, choices);
    }

    // A window shown at a fixed size, so that half its width (the widest data column) is known.
    static std::unique_ptr<TResultsWin> MakeWindow(int type = TResultSheet::kStatistics)
    {
        auto win = std::make_unique<TResultsWin>(type);
        win->resize(700, 450);
        win->show();
        QApplication::processEvents();
        return win;
    }

    TAzi2Dat data;
    TScriptedMessages messages;
    TScriptedDataServices services;
};

// Answers the next QInputDialog: sets its text and presses OK, or cancels it. Records the label
// and the preset text it saw.
class InputAnswerer : public QObject {
public:
    InputAnswerer(const QString& text, bool ok) : text_(text), ok_(ok)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            label = dialog->labelText();
            preset = dialog->textValue();
            title = dialog->windowTitle();
            ++answered;
            if (ok_) {
                dialog->setTextValue(text_);
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
        timer_.start();
    }
    QString label, preset, title;
    int answered = 0;

private:
    QString text_;
    bool ok_;
    QTimer timer_;
};
