#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

// "New File Wizard": the kind of circular data, the organisation of the
// file, the counts and names of its variables and its title, one page at a
// time. Pages: StartPage (kind) -> DatePage (only for dates) -> OrgPage
// (organisation) -> NameColsPage, NameGroupsPage, NameMeasurePage or
// FinishComplexPage (Finish) -> FinishPage (title; Finish). Back returns to
// the page visited before. "Switch to expert mode" closes with SwitchResult.
class TNewFileWizDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 65006;
    static constexpr int SwitchResult = 2;

    // The organisations of OrgPage, in their order.
    enum TDataOrg { CircularOnly = 0, WithSubgroups = 1, WithLinear = 2, Complex = 3 };

    explicit TNewFileWizDlg(QWidget* parent = nullptr);

    // The type code of the chosen kind: Angles, Axial, Compass Direction or
    // Time, or for dates the chosen Date, Day of week, Month of year, Week
    // of year or Day of year.
    int PrimaryType() const;
    TDataOrg Organisation() const;
    QString Title() const;
    // The variables to create, in order: type code and name.
    std::vector<std::pair<int, QString>> Variables() const;

    // Page navigation as the buttons do it.
    QWidget* CurrentPage() const;
    void GoNext();
    void GoBack();
    bool CanFinish() const;

    // ---- Pages and controls ---------------------------------------------------------
    QStackedWidget* Pages = nullptr;
    QWidget* StartPage = nullptr;
    QWidget* DatePage = nullptr;
    QWidget* OrgPage = nullptr;
    QWidget* NameColsPage = nullptr;
    QWidget* NameGroupsPage = nullptr;
    QWidget* NameMeasurePage = nullptr;
    QWidget* FinishComplexPage = nullptr;
    QWidget* FinishPage = nullptr;

    QButtonGroup* PrimaryDataType = nullptr;  // 0 angles, 1 axial, 2 compass, 3 time, 4 dates
    QButtonGroup* DateType = nullptr;         // 0 full dates, 1 day of week .. 4 day of year
    QButtonGroup* DataOrg = nullptr;          // TDataOrg
    QSpinBox* NumCols = nullptr;
    QPlainTextEdit* ColLabels = nullptr;
    QSpinBox* NumGroupVar = nullptr;
    QPlainTextEdit* GroupLabels = nullptr;
    QSpinBox* NumDataCols = nullptr;
    QPlainTextEdit* DataColLabels = nullptr;
    QSpinBox* NumLinVar = nullptr;
    QPlainTextEdit* LinLabels = nullptr;
    QSpinBox* NumDataColsLin = nullptr;
    QPlainTextEdit* DataColLabelsLin = nullptr;
    QSpinBox* NumVars = nullptr;
    QLineEdit* TitleEdit = nullptr;

    QPushButton* BackButton = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* FinishButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* SwitchButton = nullptr;

private:
    QWidget* makePage(const QString& name, const QString& heading, const QString& text);
    QSpinBox* makeCount(const QString& name, int value);
    QPlainTextEdit* makeLabels(const QString& name);
    QWidget* nextPage() const;
    void showPage(QWidget* page);
    void updateButtons();

    QList<QWidget*> history_;
};
