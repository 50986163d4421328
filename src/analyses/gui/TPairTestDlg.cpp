#include "analyses/gui/TPairTestDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analyses/PairTestForming.h"
#include "shell/core/SettingsLayout.h"
#include "shell/core/TPylIniFile.h"
#include "stats/TPairTestList.h"

TPairTestDlg::TPairTestDlg(TAzi2Dat& data, QWidget* parent) : TBaseSelDialog(data, parent)
{
    setObjectName(QStringLiteral("PairTestDlg"));
    setWindowTitle(QStringLiteral("Multisample Tests"));
    buildMainPage();
    buildOptPage();
    preset();
}

void TPairTestDlg::buildMainPage()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Choose test type"), MainPage);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto radio = [this](const char* name, const char* caption) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), GroupBox1);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                FTestClick();
        });
        return b;
    };
    FTest = radio("FTest", "Watson-Williams &F-Test");
    ChiSq = radio("ChiSq", "&Chi-Squared Test");
    MWWTest = radio("MWWTest", "&Mardia-Watson-Wheeler Test");
    WatsonU2 = radio("WatsonU2", "Watson &U\u00B2");
    auto* tests = new QVBoxLayout(GroupBox1);
    for (QRadioButton* b : {FTest, ChiSq, MWWTest, WatsonU2})
        tests->addWidget(b);
    tests->addStretch(1);

    TestTypeBox = new QGroupBox(QStringLiteral("Calculate tests as:"), MainPage);
    TestTypeBox->setObjectName(QStringLiteral("TestType"));
    TestType = new QButtonGroup(this);
    auto* pairwise = new QRadioButton(QStringLiteral("&Pairwise"), TestTypeBox);
    pairwise->setObjectName(QStringLiteral("TestType0"));
    auto* multi = new QRadioButton(QStringLiteral("Mul&tisample"), TestTypeBox);
    multi->setObjectName(QStringLiteral("TestType1"));
    TestType->addButton(pairwise, kPairwise);
    TestType->addButton(multi, kMultisample);
    pairwise->setChecked(true);
    auto* types = new QVBoxLayout(TestTypeBox);
    types->addWidget(pairwise);
    types->addWidget(multi);
    types->addStretch(1);

    auto* layout = new QHBoxLayout(MainPage);
    layout->addWidget(GroupBox1);
    layout->addWidget(TestTypeBox);
}

void TPairTestDlg::buildOptPage()
{
    GroupBox2 = new QGroupBox(QStringLiteral("Chi-squared options"), OptPage);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    CWidth = new QSpinBox(GroupBox2);
    CWidth->setObjectName(QStringLiteral("CWidth"));
    CWidth->setRange(1, 180);
    CWidth->setValue(10);
    CWidthLabel = new QLabel(QStringLiteral("&Class Width"), GroupBox2);
    CWidthLabel->setObjectName(QStringLiteral("CWidthLabel"));
    CWidthLabel->setBuddy(CWidth);
    DropZero = new QCheckBox(QStringLiteral("&Drop Classes with 0 Observations"), GroupBox2);
    DropZero->setObjectName(QStringLiteral("DropZero"));
    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(CWidthLabel);
    widthRow->addWidget(CWidth);
    widthRow->addStretch(1);
    auto* box = new QVBoxLayout(GroupBox2);
    box->addLayout(widthRow);
    box->addWidget(DropZero);
    box->addStretch(1);

    auto* layout = new QVBoxLayout(OptPage);
    layout->addWidget(GroupBox2);
    layout->addStretch(1);
}

int TPairTestDlg::testTypeIndex() const
{
    return TestType->checkedId() == kMultisample ? kMultisample : kPairwise;
}

void TPairTestDlg::setTestTypeIndex(int index)
{
    TestType->button(index == kMultisample ? kMultisample : kPairwise)->setChecked(true);
}

void TPairTestDlg::preset()
{
    const TPairTestChoices c = TPairTestChoices::Load();
    // The stored "Calculate tests as:" item, also when Watson's U² is stored with it.
    const int stored = IniFile().ReadInteger(QString::fromLatin1(Sections::PairwiseTests),
                                             QStringLiteral("MultiTestType"), kPairwise);
    setTestTypeIndex(stored);
    FTestType = testTypeIndex();
    CWidth->setValue(PresetClassWidth(FData, c.ClassWidth));
    DropZero->setChecked(c.DropEmpty);
    QRadioButton* test = c.TestType == TPairTestList::kChiSquared            ? ChiSq
                         : c.TestType == TPairTestList::kMardiaWatsonWheeler ? MWWTest
                         : c.TestType == TPairTestList::kWatsonU2            ? WatsonU2
                                                                             : FTest;
    test->setChecked(true);
    FTestClick();
}

void TPairTestDlg::FTestClick()
{
    const bool chi = ChiSq->isChecked();
    CWidth->setEnabled(chi);
    CWidthLabel->setEnabled(chi);
    DropZero->setEnabled(chi);
    if (WatsonU2->isChecked()) {
        if (!FU2Forced) {
            FTestType = testTypeIndex();
            FU2Forced = true;
        }
        setTestTypeIndex(kPairwise);
        TestTypeBox->setEnabled(false);
    } else {
        if (FU2Forced) {
            setTestTypeIndex(FTestType);
            FU2Forced = false;
        }
        TestTypeBox->setEnabled(true);
    }
}

TPairTestChoices TPairTestDlg::Choices() const
{
    TPairTestChoices c;
    c.TestType = ChiSq->isChecked()      ? TPairTestList::kChiSquared
                 : MWWTest->isChecked()  ? TPairTestList::kMardiaWatsonWheeler
                 : WatsonU2->isChecked() ? TPairTestList::kWatsonU2
                                         : TPairTestList::kWatsonWilliams;
    c.Multisample = testTypeIndex() == kMultisample && c.TestType != TPairTestList::kWatsonU2;
    c.ClassWidth = CWidth->value();
    c.DropEmpty = DropZero->isChecked();
    return c;
}

void TPairTestDlg::SaveOptions()
{
    Choices().Save();
}

int TPairTestDlg::HelpTopicOfPage() const
{
    if (PageControl1->currentWidget() == MainPage)
        return MainHelpTopic;
    if (PageControl1->currentWidget() == OptPage)
        return OptionsHelpTopic;
    return TBaseSelDialog::HelpTopicOfPage();
}
