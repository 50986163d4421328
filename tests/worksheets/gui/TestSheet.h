#pragma once

#include <gtest/gtest.h>
#include <QFont>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "shell/core/MessageServices.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TScriptedMessages.h"
#include "shell/core/TStatusCtrls.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/gui/PrinterSelection.h"
#include "worksheets/gui/TAziSpreadForm.h"

// A worksheet with one grid, as the results window and the data editor are
// built: the grid fills the window; widths follow the grid's default.
class TTestSheet : public TAziSpreadForm {
public:
    explicit TTestSheet(const QString& className, QWidget* parent = nullptr)
        : TAziSpreadForm(className, parent), grid(new TPylSpreadDLL(this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
        grid->SetMaxCols(5);
        grid->SetMaxRows(30);
        InitGrid(grid);
        resize(400, 300);
    }

    TPylSpreadDLL* Grid() const override { return grid; }
    double DefaultColWidth() const override { return 9; }
    double FirstColWidth() const override { return grid->ColWidth(1); }
    void SetColWidths(double w) override
    {
        ++colWidthCalls;
        for (int c = 1; c <= grid->MaxCols(); ++c)
            grid->SetColWidth(c, w);
    }
    void SetFirstColWidth(double w) override { grid->SetColWidth(1, w); }
    double OptimalColWidth() const override { return 12; }
    // Reformats the number cells with the window's decimals.
    void ApplyFormats() override
    {
        ++applyFormatsCalls;
        InitGrid(grid);
    }

    TPylSpreadDLL* grid;
    int colWidthCalls = 0;
    int applyFormatsCalls = 0;
};

// Private settings section, scripted messages and no printers for every test.
class WorksheetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        IniFile().EraseSection(QStringLiteral("WindowsInfo"));
        SetMessageServices(&messages);
        SetPrinterListSource([] { return QStringList(); });
        TPylForm::SetDesktopLoadingQuery(nullptr);
    }
    void TearDown() override
    {
        while (StatusCtrls().IsBusy())
            StatusCtrls().FinishBusy();
        SetMessageServices(nullptr);
        SetPrinterListSource(nullptr);
        TPylForm::SetDesktopLoadingQuery(nullptr);
    }

    static QString Setting(const QString& ident)
    {
        return IniFile().ReadString(QStringLiteral("WindowsInfo"), ident);
    }

    TScriptedMessages messages;
};
