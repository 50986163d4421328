/*
 * Loads the Bearings.azi sample into a data set owned by the fixture and finds the "Bearing" and
 * "Distance (km)" variables by name. Before loading, SetUp pins the default locale, reloads
 * regional settings, erases three settings sections and installs scripted messages, data services
 * and an empty printer list. MakeRose and MakeScatter hand a new chart and a setup lambda to the
 * window's MakeGraph and return the index of the new page. TearDown first drains any busy state,
 * then removes the graph editor and the global hooks, so nothing outlives the fixture members they
 * point to.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <memory>

#include "PylChart/ScatterPlotMaking.h"
#include "PylChart/TAziHistChart.h"
#include "PylChart/TAziScatterChart.h"
#include "analyses/SampleForming.h"
#include "graphs/HistChartPreparation.h"
#include "graphs/gui/TChartPage.h"
#include "graphs/gui/TGraphicsWin.h"
#include "model/DataServices.h"
#include "model/TAzi2Dat.h"
#include "model/TAziVariable.h"
#include "model/TRegional.h"
#include "model/TScriptedDataServices.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TScriptedMessages.h"
#include "shell/core/TStatusCtrls.h"
#include "stats/TAziBasicStats.h"
#include "worksheets/gui/PrinterSelection.h"

// The bundled Bearings.azi read into a data set, with scripted messages, no printers, fresh
// window and export settings and the pinned English locale. Graphs are made the way the graph
// commands make them: data, settings, statistics and frequencies in the window's MakeGraph.
class GraphWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default locale is set before TRegional::Reload so the reload sees English (United
        // States).
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TRegional::Reload();
        IniFile().EraseSection(QStringLiteral("WindowsInfo"));
        IniFile().EraseSection(QStringLiteral("Dialogs"));
        IniFile().EraseSection(QStringLiteral("ImportExport"));
        SetMessageServices(&messages);
        SetDataServices(&services);
        SetPrinterListSource([] { return QStringList(); });
        TPylForm::SetDesktopLoadingQuery(nullptr);
        data.LoadFromFile(QStringLiteral(AZI_SOURCE_DIR "/SampData/Bearings.azi"));
        data.Prepare();
        bearing = VarIndex(QStringLiteral("Bearing"));
        distance = VarIndex(QStringLiteral("Distance (km)"));
        // VarIndex returns 0 when no name matches, so these asserts stop the test before a missing
        // variable is used.
        ASSERT_GT(bearing, 0);
        ASSERT_GT(distance, 0);
    }
    void TearDown() override
    {
        // Busy states can stack, so the loop calls FinishBusy until none is left. Otherwise a test
        // that stops mid-operation would leave later tests busy.
        while (StatusCtrls().IsBusy())
            StatusCtrls().FinishBusy();
        // The editor is static and test editors capture locals by reference, so it must be removed
        // before those locals go away.
        TGraphicsWin::SetGraphEditor(nullptr);
        SetPrinterListSource(nullptr);
        SetDataServices(nullptr);
        SetMessageServices(nullptr);
    }

    // Searches variables 1..GetVarCount and returns the first whose name matches exactly.
    int VarIndex(const QString& name) const
    {
        for (int i = 1; i <= data.GetVarCount(); ++i)
            if (data.GetVariable(i)->Name() == name)
                return i;
        return 0;
    }

    // A shown window of 560 x 420.
    std::unique_ptr<TGraphicsWin> MakeWindow()
    {
        auto win = std::make_unique<TGraphicsWin>();
        win->show();
        QApplication::processEvents();
        return win;
    }

    // A rose diagram of the bearings in classes of `width` degrees, with the mean and its 95%
    // interval; the page's index.
    int MakeRose(TGraphicsWin& win, double width = 15)
    {
        // The lambda names the page through ActivePageIndex, which relies on the new page being
        // active while MakeGraph runs the setup.
        return win.MakeGraph(std::make_unique<TAziHistChart>(), [&](TPylBaseChart& c) {
            auto& chart = dynamic_cast<TAziHistChart&>(c);
            ApplyHistogramData(chart, FormHistogramData(data, bearing, QString(), false),
                               data.GetVariable(bearing)->VarType());
            chart.SetHistType(htRose);
            // Width 15 divides the circle into 360 / 15 = 24 classes, the count the tests check.
            chart.SetClassWidth(width);
            chart.SetRequestedClassWidth(width);
            chart.SetStatsMode(2);
            chart.SetShowMainTitle(true);
            chart.SetDrawGrid(true);
            chart.SetOutlineShapes(true);
            ApplyCircleLabels(chart, false);
            // Statistics come from the same unfiltered bearing sample as the histogram data.
            // Frequencies are computed last, after the type and class width they depend on are
            // set.
            const auto stats = MakeSample(data, bearing, QString(), std::nullopt);
            SetChartStatistics(chart, *stats);
            ComputeFrequencies(chart);
            win.SetPageCaption(win.ActivePageIndex(), QStringLiteral("Rose"));
        });
    }

    // The scatter plot of bearing (X) against distance (Y) over all cases.
    int MakeScatter(TGraphicsWin& win)
    {
        return win.MakeGraph(std::make_unique<TAziScatterChart>(), [&](TPylBaseChart& c) {
            auto& chart = dynamic_cast<TAziScatterChart&>(c);
            chart.SetScale360(true);
            chart.SetSymbolSize(3);
            chart.SetShowXTitle(true);
            chart.SetShowYTitle(true);
            MakeScatterPlot(chart, data, bearing, distance);
            win.SetPageCaption(win.ActivePageIndex(), QStringLiteral("Scatterplot"));
        });
    }

    static TChartPage* PageOf(TGraphicsWin& win, int index)
    {
        return qobject_cast<TChartPage*>(win.Notebook()->widget(index));
    }

    // Pixels that are not the white background.
    static int InkPixels(const QImage& image)
    {
        int n = 0;
        // Converting to RGB32 makes pixel() uniform for any source format. Masking with 0xFFFFFF
        // drops alpha, so only a colour other than pure white counts as ink.
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x)
                if ((rgb.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    ++n;
        return n;
    }

    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const auto& r : messages.Records())
            texts << r.text;
        return texts;
    }

    // These members are installed as global services in SetUp and detached in TearDown before they
    // are destroyed.
    TScriptedMessages messages;
    TScriptedDataServices services;
    TAzi2Dat data;
    int bearing = 0;
    int distance = 0;
};
