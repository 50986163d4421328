#pragma once

#include <QDialog>
#include <vector>

#include "analyses/TSampleSelection.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TAzi2Dat;

// The base of the analysis dialogs: pages "Main", "Options" and "Select"; on the Select page a
// check list of the variables to analyse and the subgrouping choice; OK, Cancel and Help.
//
// The variable list holds the circular variables (and the Linear ones when IncludeLinear is
// set), labelled by name or by type name and position. A tick starts as the variable's
// Selected flag; the variable of the data set's active subgrouping starts unticked. While
// "Use variable:" is checked, the chosen grouping variable's item is disabled and shown
// unticked; the other items keep the ticks the user gave them. OK stores every listed
// variable's Selected flag from its tick, refuses fewer ticks than MinSelect (showing the
// Select page and a message) and writes the date summary to "SummaryType" of section
// "DateSummarize".
//
// A dialog reads the data set when it is built; derived dialogs preset their own controls in
// their constructors and save their options in SaveOptions, which OK calls after the checks.
class TBaseSelDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int SelectHelpTopic = 261000;

    explicit TBaseSelDialog(TAzi2Dat& data, QWidget* parent = nullptr);

    // The minimum number of ticked variables OK accepts (1).
    int MinSelect() const { return FMinSelect; }
    void SetMinSelect(int n) { FMinSelect = n; }
    // Whether Linear variables are listed; changing it rebuilds the list.
    bool IncludeLinear() const { return FIncludeLinear; }
    void SetIncludeLinear(bool on);
    // The number of ticked items at the last OK.
    int NumSelected() const { return FNumSelected; }

    // The ticked variables (1-based data-set indexes in list order) and the subgrouping.
    TSampleSelection Selection() const;
    // The number of variables the list holds.
    int ListedCount() const;
    // The data-set index of a list item.
    int VariableOfItem(int row) const;
    // The remembered tick of each list item.
    const std::vector<bool>& RememberedTicks() const { return FTicks; }

    // The help topic of the page shown.
    virtual int HelpTopicOfPage() const;

    // The message OK shows when fewer than n variables are ticked.
    static QString TooFewMessage(int n);

    // Controls.
    QTabWidget* PageControl1 = nullptr;
    QWidget* MainPage = nullptr;
    QWidget* OptPage = nullptr;
    QWidget* SelectPage = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QListWidget* VarSelect = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* SelectAll1 = nullptr;
    QAction* DeselectAll1 = nullptr;
    QGroupBox* GroupBoxGrouping = nullptr;
    QRadioButton* NoGrouping = nullptr;
    QRadioButton* Grouping = nullptr;
    QComboBox* GroupVar = nullptr;
    QGroupBox* SummTypeBox = nullptr;
    QButtonGroup* SummType = nullptr;
    QWidget* ButtonPanel = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

public slots:
    void accept() override;
    void GroupOptClick();
    void SelectAll1Click();
    void DeselectAll1Click();
    void HelpBtnClick();

protected:
    // Writes the dialog's own options; called by OK once the selection is accepted.
    virtual void SaveOptions() {}
    // Hides a page's tab.
    void HidePage(QWidget* page);

    TAzi2Dat& FData;

private:
    void buildSelectPage();
    void fillVarList();
    void fillGroupList();
    void varSelectClickCheck(QListWidgetItem* item);
    void setAllTicks(bool on);
    int chosenGroupVar() const;

    int FMinSelect = 1;
    bool FIncludeLinear = false;
    std::vector<bool> FTicks;
    int FNumSelected = 0;
    bool FUpdatingList = false;
};
