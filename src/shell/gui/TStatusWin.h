#pragma once

#include "worksheets/gui/TPylForm.h"

class QGroupBox;
class QLabel;
class TAziWorkspace;

// The small window "Currently open file" that stands for the open data file:
// its name, the size of the data set and its title. Closing it closes the
// data file and every document window (the workspace's CloseAll).
class TStatusWin : public TPylForm {
    Q_OBJECT
public:
    // Registers itself as the workspace's status window.
    explicit TStatusWin(TAziWorkspace& workspace, QWidget* parent = nullptr);
    ~TStatusWin() override;

    // Rewrites the three labels from the data set, updates the "Modified"
    // indicator and the main window's title.
    void Refresh();

    bool GetModified() const override;
    void SetModified(bool flag) override;

    QLabel* DataFilename() const { return dataFilename_; }
    QLabel* DataRowsCols() const { return dataRowsCols_; }
    QLabel* DataTitle() const { return dataTitle_; }
    QGroupBox* GroupBox1() const { return groupBox_; }

    static QString ClosingWhileBusyQuestion();
    // 406 pixels wide and exactly as high as the group box.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void layoutLabels();
    void runCloseAll();

    TAziWorkspace& workspace_;
    QGroupBox* groupBox_;
    QLabel* dataFilename_;
    QLabel* dataRowsCols_;
    QLabel* dataTitle_;
};
