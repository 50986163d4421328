#include "shell/gui/TNewFileWizDlg.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "model/AziConstants.h"
#include "shell/gui/HelpTopics.h"

namespace {

constexpr int kMaxCount = 2000000000;

// Radio buttons of one choice, the first checked.
QButtonGroup* addChoices(QWidget* page, QVBoxLayout* layout, const QString& name,
                         std::initializer_list<const char*> captions)
{
    auto* group = new QButtonGroup(page);
    group->setObjectName(name);
    int id = 0;
    for (const char* caption : captions) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), page);
        b->setObjectName(name + QString::number(id));
        group->addButton(b, id++);
        layout->addWidget(b);
    }
    group->button(0)->setChecked(true);
    return group;
}

// n names from the lines of a box; missing lines give empty names.
QStringList namesFrom(const QPlainTextEdit* box, int n)
{
    const QStringList lines = box->toPlainText().split(QLatin1Char('\n'));
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << (i < lines.size() ? lines[i].trimmed() : QString());
    return names;
}

}  // namespace

TNewFileWizDlg::TNewFileWizDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TNewFileWizDlg"));
    setWindowTitle(QStringLiteral("New File Wizard"));
    Pages = new QStackedWidget(this);

    // Kind of data.
    StartPage = makePage(QStringLiteral("StartPage"),
                         QStringLiteral("What kind of circular data will you enter?"),
                         QStringLiteral("Choose the kind of the main measurements of the new "
                                        "data file. Each kind can be changed later in the data "
                                        "editor."));
    PrimaryDataType =
        addChoices(StartPage, static_cast<QVBoxLayout*>(StartPage->layout()),
                   QStringLiteral("PrimaryDataType"),
                   {"&Angles (uni-directional, 0-360°)", "A&xial (bi-directional angles)",
                    "&Compass directions", "&Time ", "&Dates"});

    DatePage = makePage(QStringLiteral("DatePage"), QStringLiteral("What kind of dates?"),
                        QStringLiteral("Dates can be kept as full dates or as one of their "
                                       "circular parts."));
    DateType = addChoices(DatePage, static_cast<QVBoxLayout*>(DatePage->layout()),
                          QStringLiteral("DateType"),
                          {"Full dates ", "Day of the week", "Month of the year",
                           "Week of the year", "Day of the year"});

    OrgPage = makePage(QStringLiteral("OrgPage"), QStringLiteral("How are your data organised?"),
                       QStringLiteral("Choose how the columns of the data file will be laid "
                                      "out."));
    DataOrg =
        addChoices(OrgPage, static_cast<QVBoxLayout*>(OrgPage->layout()), QStringLiteral("DataOrg"),
                   {"&Circular data only", "Include sub&grouping variable",
                    "Include other &linear data", "More comple&x structure"});

    const auto form = [](QWidget* page) {
        auto* f = new QFormLayout;
        static_cast<QVBoxLayout*>(page->layout())->addLayout(f);
        return f;
    };

    NameColsPage = makePage(QStringLiteral("NameColsPage"),
                            QStringLiteral("How many columns of circular data?"),
                            QStringLiteral("Type the name of each column on its own line."));
    NumCols = makeCount(QStringLiteral("NumCols"), 1);
    ColLabels = makeLabels(QStringLiteral("ColLabels"));
    auto* f1 = form(NameColsPage);
    f1->addRow(QStringLiteral("&Number of columns:"), NumCols);
    f1->addRow(QStringLiteral("Column &names:"), ColLabels);

    NameGroupsPage =
        makePage(QStringLiteral("NameGroupsPage"), QStringLiteral("Subgrouping and data columns"),
                 QStringLiteral("Subgrouping variables hold the label of the group "
                                "each case belongs to. Type one name per line."));
    NumGroupVar = makeCount(QStringLiteral("NumGroupVar"), 1);
    GroupLabels = makeLabels(QStringLiteral("GroupLabels"));
    NumDataCols = makeCount(QStringLiteral("NumDataCols"), 1);
    DataColLabels = makeLabels(QStringLiteral("DataColLabels"));
    auto* f2 = form(NameGroupsPage);
    f2->addRow(QStringLiteral("Number of &subgrouping variables:"), NumGroupVar);
    f2->addRow(QStringLiteral("Subgrouping &names:"), GroupLabels);
    f2->addRow(QStringLiteral("Number of &data columns:"), NumDataCols);
    f2->addRow(QStringLiteral("Data column n&ames:"), DataColLabels);

    NameMeasurePage =
        makePage(QStringLiteral("NameMeasurePage"), QStringLiteral("Linear and circular columns"),
                 QStringLiteral("Linear variables hold ordinary measurements such "
                                "as lengths or weights. Type one name per line."));
    NumLinVar = makeCount(QStringLiteral("NumLinVar"), 1);
    LinLabels = makeLabels(QStringLiteral("LinLabels"));
    NumDataColsLin = makeCount(QStringLiteral("NumDataColsLin"), 1);
    DataColLabelsLin = makeLabels(QStringLiteral("DataColLabelsLin"));
    auto* f3 = form(NameMeasurePage);
    f3->addRow(QStringLiteral("Number of &linear variables:"), NumLinVar);
    f3->addRow(QStringLiteral("Linear &names:"), LinLabels);
    f3->addRow(QStringLiteral("Number of &circular columns:"), NumDataColsLin);
    f3->addRow(QStringLiteral("Circular column n&ames:"), DataColLabelsLin);

    FinishComplexPage =
        makePage(QStringLiteral("FinishComplexPage"), QStringLiteral("A data file of your own"),
                 QStringLiteral("The data file starts with unnamed columns of the chosen kind; "
                                "change their names and types in the data editor. Press Finish "
                                "to create it."));
    NumVars = makeCount(QStringLiteral("NumVars"), 3);
    form(FinishComplexPage)->addRow(QStringLiteral("&Number of variables:"), NumVars);

    FinishPage = makePage(QStringLiteral("FinishPage"), QStringLiteral("Title of the data file"),
                          QStringLiteral("Give the data file a title (it may stay empty), then "
                                         "press Finish."));
    TitleEdit = new QLineEdit(FinishPage);
    TitleEdit->setObjectName(QStringLiteral("Title"));
    form(FinishPage)->addRow(QStringLiteral("&Title:"), TitleEdit);

    for (QWidget* page : {StartPage, DatePage, OrgPage, NameColsPage, NameGroupsPage,
                          NameMeasurePage, FinishComplexPage, FinishPage}) {
        static_cast<QVBoxLayout*>(page->layout())->addStretch(1);
        Pages->addWidget(page);
    }

    const auto button = [this](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    SwitchButton = button(QStringLiteral("Switch to expert mode"), QStringLiteral("SwitchButton"));
    BackButton = button(QStringLiteral("< &Back"), QStringLiteral("BackButton"));
    NextButton = button(QStringLiteral("&Next >"), QStringLiteral("NextButton"));
    FinishButton = button(QStringLiteral("&Finish"), QStringLiteral("FinishButton"));
    CancelButton = button(QStringLiteral("Cancel"), QStringLiteral("CancelButton"));
    HelpButton = button(QStringLiteral("&Help"), QStringLiteral("HelpButton"));
    connect(SwitchButton, &QPushButton::clicked, this, [this] { done(SwitchResult); });
    connect(BackButton, &QPushButton::clicked, this, &TNewFileWizDlg::GoBack);
    connect(NextButton, &QPushButton::clicked, this, &TNewFileWizDlg::GoNext);
    connect(FinishButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpContext); });

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SwitchButton);
    buttons->addStretch(1);
    for (QPushButton* b : {BackButton, NextButton, FinishButton, CancelButton, HelpButton})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    layout->addWidget(rule);
    layout->addLayout(buttons);
    resize(560, 400);
    showPage(StartPage);
}

QWidget* TNewFileWizDlg::makePage(const QString& name, const QString& heading, const QString& text)
{
    auto* page = new QWidget(this);
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(heading, page);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    title->setFont(f);
    auto* info = new QLabel(text, page);
    info->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(info);
    layout->addSpacing(8);
    return page;
}

QSpinBox* TNewFileWizDlg::makeCount(const QString& name, int value)
{
    auto* box = new QSpinBox(this);
    box->setObjectName(name);
    box->setRange(1, kMaxCount);
    box->setValue(value);
    return box;
}

QPlainTextEdit* TNewFileWizDlg::makeLabels(const QString& name)
{
    auto* box = new QPlainTextEdit(this);
    box->setObjectName(name);
    box->setTabChangesFocus(true);
    box->setFixedHeight(64);
    return box;
}

QWidget* TNewFileWizDlg::CurrentPage() const
{
    return Pages->currentWidget();
}

QWidget* TNewFileWizDlg::nextPage() const
{
    QWidget* page = CurrentPage();
    if (page == StartPage)
        return PrimaryDataType->checkedId() == 4 ? DatePage : OrgPage;
    if (page == DatePage)
        return OrgPage;
    if (page == OrgPage) {
        switch (Organisation()) {
            case CircularOnly:
                return NameColsPage;
            case WithSubgroups:
                return NameGroupsPage;
            case WithLinear:
                return NameMeasurePage;
            case Complex:
                return FinishComplexPage;
        }
    }
    if (page == NameColsPage || page == NameGroupsPage || page == NameMeasurePage)
        return FinishPage;
    return nullptr;
}

void TNewFileWizDlg::GoNext()
{
    QWidget* next = nextPage();
    if (!next)
        return;
    history_ << CurrentPage();
    showPage(next);
}

void TNewFileWizDlg::GoBack()
{
    if (history_.isEmpty())
        return;
    showPage(history_.takeLast());
}

bool TNewFileWizDlg::CanFinish() const
{
    return CurrentPage() == FinishPage || CurrentPage() == FinishComplexPage;
}

void TNewFileWizDlg::showPage(QWidget* page)
{
    Pages->setCurrentWidget(page);
    updateButtons();
}

void TNewFileWizDlg::updateButtons()
{
    BackButton->setEnabled(!history_.isEmpty());
    NextButton->setEnabled(nextPage() != nullptr);
    FinishButton->setEnabled(CanFinish());
    (CanFinish() ? FinishButton : NextButton)->setDefault(true);
}

int TNewFileWizDlg::PrimaryType() const
{
    switch (PrimaryDataType->checkedId()) {
        case 1:
            return vtAxial;
        case 2:
            return vtCompass;
        case 3:
            return vtTime;
        case 4: {
            static const int dates[] = {vtDate, vtDayOfWeek, vtMonthOfYear, vtWeekOfYear,
                                        vtDayOfYear};
            const int id = DateType->checkedId();
            return dates[id >= 0 && id < 5 ? id : 0];
        }
        default:
            return vtAngles;
    }
}

TNewFileWizDlg::TDataOrg TNewFileWizDlg::Organisation() const
{
    const int id = DataOrg->checkedId();
    return id >= CircularOnly && id <= Complex ? static_cast<TDataOrg>(id) : CircularOnly;
}

QString TNewFileWizDlg::Title() const
{
    return TitleEdit->text();
}

std::vector<std::pair<int, QString>> TNewFileWizDlg::Variables() const
{
    std::vector<std::pair<int, QString>> vars;
    const int primary = PrimaryType();
    const auto add = [&vars](int type, const QStringList& names) {
        for (const QString& n : names)
            vars.emplace_back(type, n);
    };
    switch (Organisation()) {
        case CircularOnly:
            add(primary, namesFrom(ColLabels, NumCols->value()));
            break;
        case WithSubgroups:
            add(vtSubgroup, namesFrom(GroupLabels, NumGroupVar->value()));
            add(primary, namesFrom(DataColLabels, NumDataCols->value()));
            break;
        case WithLinear:
            add(vtLinear, namesFrom(LinLabels, NumLinVar->value()));
            add(primary, namesFrom(DataColLabelsLin, NumDataColsLin->value()));
            break;
        case Complex:
            for (int i = 0; i < NumVars->value(); ++i)
                vars.emplace_back(primary, QString());
            break;
    }
    return vars;
}
