#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "worksheets/grid/TPylGridView.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/grid/TPylSpreadModel.h"

// A shown grid on the offscreen platform.
class GridWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.Model()->SetLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        grid.resize(640, 400);
        grid.show();
        grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // Types text into the active cell and presses Enter.
    void TypeIntoActiveCell(const QString& text)
    {
        int c, r;
        grid.GetActiveCell(c, r);
        QWidget* pane = grid.PaneOf(c, r);
        pane->setFocus();
        QTest::keyClicks(pane, text.left(1));  // the first key opens the editor
        ASSERT_TRUE(grid.EditMode());
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    TPylSpreadDLL grid;
};
