#include "worksheets/gui/TFillDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "model/AziText.h"
#include "model/DaySerial.h"
#include "model/TAzi2Dat.h"
#include "model/TRegional.h"
#include "shell/core/MessageServices.h"
#include "shell/core/SettingsLayout.h"
#include "shell/gui/HelpTopics.h"
#include "shell/gui/TSetGroup.h"

TFillDialog::TFillDialog(const TAzi2Dat& data, int activeVar, QWidget* parent)
    : QDialog(parent), data_(data)
{
    setObjectName(QStringLiteral("TFillDialog"));
    setWindowTitle(QStringLiteral("Fill Variable With Data"));

    FillVar = new QComboBox(this);
    FillVar->setObjectName(QStringLiteral("FillVar"));
    for (int i = 1; i <= data.GetVarCount(); ++i)
        FillVar->addItem(TSetGroup::VariableCaption(data, i), i);
    if (data.GetVarCount() > 0)
        FillVar->setCurrentIndex(std::clamp(activeVar, 1, data.GetVarCount()) - 1);

    auto* kindBox = new QGroupBox(QStringLiteral("Fill type"), this);
    auto* kindLayout = new QVBoxLayout(kindBox);
    auto* kinds = new QButtonGroup(this);
    const auto addKind = [&](QRadioButton*& button, const char* caption, const char* name) {
        button = new QRadioButton(QString::fromUtf8(caption), kindBox);
        button->setObjectName(QString::fromLatin1(name));
        kinds->addButton(button);
        kindLayout->addWidget(button);
    };
    addKind(FillIdent, "Iden&tical", "FillIdent");
    addKind(FillIncr, "In&crementing", "FillIncr");
    addKind(FillRand, "&Random", "FillRand");
    addKind(FillVMRand, "&Von Mises Random", "FillVMRand");
    addKind(FillDate, "&Date", "FillDate");

    DateBox = new QGroupBox(QStringLiteral("Date fill"), this);
    DateBox->setObjectName(QStringLiteral("DateFill"));
    DateFill = new QButtonGroup(this);
    auto* dateLayout = new QVBoxLayout(DateBox);
    const char* dateCaptions[] = {"D&ay", "&Weekday", "&Month", "&Year"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(dateCaptions[i]), DateBox);
        b->setObjectName(QStringLiteral("DateFill%1").arg(i));
        DateFill->addButton(b, i);
        dateLayout->addWidget(b);
    }

    StartLabel = new QLabel(this);
    StartVal = new QLineEdit(this);
    StartVal->setObjectName(QStringLiteral("StartVal"));
    StartLabel->setBuddy(StartVal);
    IncLabel = new QLabel(QStringLiteral("&Increment:"), this);
    IncVal = new QLineEdit(this);
    IncVal->setObjectName(QStringLiteral("IncVal"));
    IncLabel->setBuddy(IncVal);
    StartRow = new QSpinBox(this);
    StartRow->setObjectName(QStringLiteral("StartRow"));
    StartRow->setRange(1, MaxRows);
    StartRow->setValue(1);
    NumRows = new QSpinBox(this);
    NumRows->setObjectName(QStringLiteral("NumRows"));
    NumRows->setRange(1, MaxRows);
    NumRows->setValue(100);

    auto* values = new QFormLayout;
    values->addRow(QStringLiteral("&Variable:"), FillVar);
    values->addRow(StartLabel, StartVal);
    values->addRow(IncLabel, IncVal);
    values->addRow(QStringLiteral("&Start Row:"), StartRow);
    values->addRow(QStringLiteral("&Number of Rows:"), NumRows);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowHelpTopic(HelpContext); });

    auto* kindsColumn = new QVBoxLayout;
    kindsColumn->addWidget(kindBox);
    kindsColumn->addWidget(DateBox);
    auto* top = new QHBoxLayout;
    top->addLayout(values);
    top->addLayout(kindsColumn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);

    // The remembered kind, then the rules of the variable's type.
    QRadioButton* preset = FillIdent;
    if (Keys::FillTypeIncr.Read())
        preset = FillIncr;
    if (Keys::FillTypeRand.Read())
        preset = FillRand;
    if (Keys::FillTypeVMRand.Read())
        preset = FillVMRand;
    if (Keys::FillTypeDate.Read())
        preset = FillDate;
    if (Keys::FillTypeIdent.Read())
        preset = FillIdent;
    preset->setChecked(true);
    const int dateKind = Keys::FillDate.Read();
    DateFill->button(dateKind >= 0 && dateKind <= 3 ? dateKind : 0)->setChecked(true);
    variableChosen();
    kindChosen();

    connect(FillVar, &QComboBox::currentIndexChanged, this, [this] { variableChosen(); });
    connect(kinds, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on)
            kindChosen();
    });
}

void TFillDialog::SetStartRow(int row)
{
    StartRow->setValue(row);
}

void TFillDialog::SetNumRows(int count)
{
    NumRows->setValue(count);
}

void TFillDialog::SetStartValue(const QString& text)
{
    StartVal->setText(text);
}

int TFillDialog::Variable() const
{
    return FillVar->currentIndex() >= 0 ? FillVar->currentData().toInt() : 0;
}

int TFillDialog::VarType() const
{
    const TAziVariable* v = data_.GetVariable(Variable());
    return v ? v->VarType() : vtUnknown;
}

QRadioButton* TFillDialog::KindButton(std::uint8_t kind) const
{
    switch (kind) {
        case fkIdentical:
            return FillIdent;
        case fkIncrementing:
            return FillIncr;
        case fkRandom:
            return FillRand;
        case fkVonMisesRandom:
            return FillVMRand;
        default:
            return FillDate;
    }
}

std::uint8_t TFillDialog::Kind() const
{
    if (FillIncr->isChecked())
        return fkIncrementing;
    if (FillRand->isChecked())
        return fkRandom;
    if (FillVMRand->isChecked())
        return fkVonMisesRandom;
    if (FillDate->isChecked())
        return static_cast<std::uint8_t>(fkDateByDay + std::max(DateFill->checkedId(), 0));
    return fkIdentical;
}

bool TFillDialog::KindAllowed(int varType, std::uint8_t kind)
{
    switch (kind) {
        case fkIdentical:
        case fkIncrementing:
            return true;
        case fkRandom:
        case fkVonMisesRandom:
            return IsCircularType(varType);
        default:
            return varType == vtDate;
    }
}

void TFillDialog::variableChosen()
{
    const int type = VarType();
    for (std::uint8_t kind : {fkIdentical, fkIncrementing, fkRandom, fkVonMisesRandom, fkDateByDay})
        KindButton(kind)->setEnabled(KindAllowed(type, kind));
    if (!KindAllowed(type, Kind()))
        FillIdent->setChecked(true);
}

void TFillDialog::kindChosen()
{
    const std::uint8_t kind = Kind();
    DateBox->setEnabled(FillDate->isChecked());
    IncVal->setEnabled(kind != fkIdentical);
    IncLabel->setEnabled(kind != fkIdentical);
    switch (kind) {
        case fkIdentical:
            StartLabel->setText(QStringLiteral("Val&ue:"));
            break;
        case fkRandom:
            StartLabel->setText(QStringLiteral("M&in. Value:"));
            IncLabel->setText(QStringLiteral("Ma&x. Value:"));
            break;
        case fkVonMisesRandom:
            StartLabel->setText(QStringLiteral("Mean:"));
            IncLabel->setText(QStringLiteral("Concentration:"));
            break;
        default:  // incrementing and dates
            StartLabel->setText(QStringLiteral("Start Val&ue:"));
            IncLabel->setText(QStringLiteral("&Increment:"));
            IncVal->setText(QStringLiteral("1"));
            break;
    }
}

// ---- Checking ----------------------------------------------------------------------------

TFillDialog::TExpect TFillDialog::StartExpect() const
{
    const std::uint8_t kind = Kind();
    if (kind == fkVonMisesRandom)
        return TExpect::Angle;
    if (kind >= fkDateByDay)
        return TExpect::Date;
    switch (VarType()) {
        case vtTime:
            return TExpect::Time;
        case vtDate:
            return TExpect::Date;
        case vtDayOfWeek:
            return TExpect::DayName;
        case vtMonthOfYear:
            return TExpect::MonthName;
        case vtCompass:
            return TExpect::Compass;
        case vtWeekOfYear:
            return TExpect::Week;
        case vtDayOfYear:
            return TExpect::YearDay;
        case vtAngles:
        case vtAxial:
            return TExpect::Angle;
        case vtLinear:
            return TExpect::Number;
        default:
            return TExpect::Any;
    }
}

TFillDialog::TExpect TFillDialog::SecondExpect() const
{
    switch (Kind()) {
        case fkIdentical:
            return TExpect::Any;
        case fkRandom:
            return StartExpect();
        case fkVonMisesRandom:
            return TExpect::Concentration;
        case fkIncrementing:
            break;
        default:  // dates: a number of days, months or years
            return TExpect::Number;
    }
    switch (VarType()) {
        case vtTime:
            return TExpect::Time;
        case vtDayOfWeek:
        case vtMonthOfYear:
        case vtCompass:
        case vtWeekOfYear:
        case vtDayOfYear:
        case vtLabel:
            return TExpect::Integer;
        case vtSubgroup:
            return TExpect::Any;
        default:
            return TExpect::Number;
    }
}

QString TFillDialog::BoxCaption(const QLabel* label)
{
    QString caption = label->text();
    caption.remove(QLatin1Char('&'));
    caption.remove(QLatin1Char(':'));
    return caption.trimmed();
}

QString TFillDialog::ExpectText(TExpect expect)
{
    const TRegional& r = Regional();
    switch (expect) {
        case TExpect::Integer:
            return QStringLiteral("integer");
        case TExpect::Time:
            return QStringLiteral("time of the format '%1'").arg(r.LongTimeFormat);
        case TExpect::Date:
            return QStringLiteral("date of the format '%1'").arg(r.ShortDateFormat);
        case TExpect::MonthName:
            return QStringLiteral("month name (e.g. '%1')").arg(ShortMonthName(1));
        case TExpect::DayName:
            return QStringLiteral("day name (e.g. '%1')").arg(LongDayName(1));
        case TExpect::Compass:
            return QStringLiteral("compass direction (e.g. '%1')").arg(CompassName(3));
        case TExpect::Angle:
            return QStringLiteral("number between 0 and 360");
        case TExpect::Week:
            return QStringLiteral("number between 1 and 53");
        case TExpect::YearDay:
            return QStringLiteral("number between 1 and 366");
        case TExpect::Concentration:
            return QStringLiteral("number between 0 and 100");
        default:
            return QStringLiteral("number");
    }
}

bool TFillDialog::CheckBox(QLineEdit* box, QLabel* label, TExpect expect)
{
    QString text = box->text().trimmed();
    int n = 0;
    if (expect == TExpect::DayName && TextToInt(text, n) && n >= 1 && n <= 7)
        text = LongDayName(n);
    else if (expect == TExpect::MonthName && TextToInt(text, n) && n >= 1 && n <= 12)
        text = LongMonthName(n);
    if (text != box->text())
        box->setText(text);

    double x = 0;
    bool ok = true;
    switch (expect) {
        case TExpect::Any:
            break;
        case TExpect::Number:
            ok = TextToFloat(text, x);
            break;
        case TExpect::Integer:
            ok = TextToInt(text, n);
            break;
        case TExpect::Time:
            ok = IsTimeText(text);
            break;
        case TExpect::Date:
            ok = IsDateText(text);
            break;
        case TExpect::DayName:
            ok = IsDayName(text);
            break;
        case TExpect::MonthName:
            ok = IsMonthName(text);
            break;
        case TExpect::Compass:
            ok = IsCompassText(text.toUpper());
            break;
        case TExpect::Week:
            ok = TextToFloat(text, x) && x >= 1 && x <= 53;
            break;
        case TExpect::YearDay:
            ok = TextToFloat(text, x) && x >= 1 && x <= 366;
            break;
        case TExpect::Angle:
            ok = TextToFloat(text, x) && x >= 0 && x <= 360;
            break;
        case TExpect::Concentration:
            ok = TextToFloat(text, x) && x >= 0 && x <= 100;
            break;
    }
    if (ok)
        return true;
    ShowMessageDlg(
        QStringLiteral("The value in the '%1' box (currently '%2') must be a valid %3 (variable "
                       "'%4').")
            .arg(BoxCaption(label), text, ExpectText(expect), data_.GetVarName(Variable())),
        mtWarning, mbOK);
    box->setFocus();
    return false;
}

bool TFillDialog::FillDefaults()
{
    const int type = VarType();
    const std::uint8_t kind = Kind();
    const auto mustEnter = [this](const char* what, QLineEdit* box, const QLabel* label) {
        ShowMessageDlg(QStringLiteral("You must enter a %1 value in the '%2' box")
                           .arg(QString::fromLatin1(what), BoxCaption(label)),
                       mtWarning, mbOK);
        box->setFocus();
        return false;
    };
    const bool startEmpty = StartVal->text().trimmed().isEmpty();
    const bool secondEmpty = IncVal->text().trimmed().isEmpty();

    if (kind == fkVonMisesRandom) {
        if (startEmpty)
            StartVal->setText(QStringLiteral("0"));
        if (secondEmpty)
            IncVal->setText(QStringLiteral("2"));
        return true;
    }
    if (kind == fkRandom) {
        QString lo = QStringLiteral("1"), hi;
        switch (type) {
            case vtTime:
                lo = QStringLiteral("00:00");
                hi = QStringLiteral("23:59");
                break;
            case vtDayOfWeek:
                lo = LongDayName(1);
                hi = LongDayName(7);
                break;
            case vtMonthOfYear:
                lo = LongMonthName(1);
                hi = LongMonthName(12);
                break;
            case vtCompass:
                lo = QStringLiteral("N");
                hi = CompassName(16);
                break;
            case vtAngles:
            case vtAxial:
                hi = QStringLiteral("360");
                break;
            case vtWeekOfYear:
                hi = QStringLiteral("52");
                break;
            case vtDayOfYear:
                hi = QStringLiteral("365");
                break;
            default:
                break;
        }
        const bool label = type == vtLabel || type == vtSubgroup;
        if (startEmpty) {
            if (label)
                return mustEnter("minimum", StartVal, StartLabel);
            StartVal->setText(lo);
        }
        if (secondEmpty) {
            if (label || hi.isEmpty())
                return mustEnter("maximum", IncVal, IncLabel);
            IncVal->setText(hi);
        }
        return true;
    }
    // Identical, incrementing and dates: a start value and an increment.
    if (startEmpty) {
        switch (kind >= fkDateByDay ? vtDate : type) {
            case vtTime:
                StartVal->setText(Regional().FormatLongTime(
                    QTime::currentTime().msecsSinceStartOfDay() / 86400000.0));
                break;
            case vtDate:
                StartVal->setText(Regional().FormatShortDate(Today()));
                break;
            case vtDayOfWeek:
                StartVal->setText(LongDayName(1));
                break;
            case vtMonthOfYear:
                StartVal->setText(LongMonthName(1));
                break;
            case vtCompass:
                StartVal->setText(QStringLiteral("N"));
                break;
            case vtLabel:
            case vtSubgroup:
                return mustEnter("starting", StartVal, StartLabel);
            default:
                StartVal->setText(QStringLiteral("1"));
                break;
        }
    }
    if (kind != fkIdentical && secondEmpty)
        IncVal->setText(QStringLiteral("1"));
    return true;
}

bool TFillDialog::Validate()
{
    if (!data_.GetVariable(Variable()))
        return false;
    if (!FillDefaults())
        return false;
    if (!CheckBox(StartVal, StartLabel, StartExpect()))
        return false;
    if (Kind() != fkIdentical && !CheckBox(IncVal, IncLabel, SecondExpect()))
        return false;
    return true;
}

TFillDataParams TFillDialog::Params() const
{
    TFillDataParams p;
    p.Kind = Kind();
    p.Variable = Variable();
    p.StartRow = StartRow->value();
    p.Count = NumRows->value();
    p.EndRow = static_cast<std::int32_t>(std::min<qint64>(
        qint64(p.StartRow) + p.Count - 1, std::numeric_limits<std::int32_t>::max()));
    p.StartText = StartVal->text().trimmed();
    const QString second = IncVal->text().trimmed();
    p.SecondText = p.Kind == fkIdentical || second.isEmpty() ? QStringLiteral("0") : second;
    return p;
}

void TFillDialog::accept()
{
    if (!Validate())
        return;
    Keys::FillTypeIdent.Write(FillIdent->isChecked());
    Keys::FillTypeIncr.Write(FillIncr->isChecked());
    Keys::FillTypeRand.Write(FillRand->isChecked());
    Keys::FillTypeVMRand.Write(FillVMRand->isChecked());
    Keys::FillTypeDate.Write(FillDate->isChecked());
    Keys::FillDate.Write(std::max(DateFill->checkedId(), 0));
    QDialog::accept();
}
