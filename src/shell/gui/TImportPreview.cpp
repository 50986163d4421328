#include "shell/gui/TImportPreview.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "io/ImportErrors.h"
#include "io/ImportFormats.h"
#include "io/TImportReader.h"
#include "io/TImportTransfer.h"
#include "io/TTextTableReader.h"
#include "model/TRegional.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/WaitCursor.h"
#include "shell/gui/HelpTopics.h"

namespace {

// The hourglass for the life of a scope.
class TWaitScope {
public:
    TWaitScope() { BeginWait(); }
    ~TWaitScope() { EndWait(); }
    TWaitScope(const TWaitScope&) = delete;
    TWaitScope& operator=(const TWaitScope&) = delete;
};

const QString Section = QStringLiteral("ImportExport");
const QChar Delimiters[4] = {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(','),
                             QLatin1Char(' ')};

QChar FirstChar(const QString& text, QChar fallback)
{
    return text.isEmpty() ? fallback : text[0];
}

QRadioButton* AddRadio(QButtonGroup* group, QLayout* layout, const QString& caption, int id)
{
    auto* b = new QRadioButton(caption);
    group->addButton(b, id);
    layout->addWidget(b);
    return b;
}

}  // namespace

TImportPreview::TImportPreview(QWidget* owner, int format, const QString& fileName)
    : QDialog(owner), format_(format), fileName_(fileName)
{
    setObjectName(QStringLiteral("TImportPreview"));
    BuildControls();
    ReadSettings();
    if (IsTextFormat(format_)) {
        const QChar guess =
            TTextTableReader::GuessDelimiter(TTextTableReader::ReadFirstLine(fileName));
        for (int k = 0; k < 4; ++k) {
            if (guess == Delimiters[k]) {
                FieldDelim->button(k)->setChecked(true);
            }
        }
    }
}

TImportPreview::~TImportPreview() = default;

void TImportPreview::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget;
    layout->addWidget(Pages);

    // Options page: names, sheet, preview size.
    auto* options = new QWidget;
    auto* optGrid = new QGridLayout(options);
    namesGroup_ = new QGroupBox(QStringLiteral("Column names"));
    auto* namesLayout = new QVBoxLayout(namesGroup_);
    ColumnNamesChoice = new QButtonGroup(this);
    AddRadio(ColumnNamesChoice, namesLayout, QStringLiteral("&Names at row:"), 0);
    NamesRow = new QSpinBox;
    NamesRow->setObjectName(QStringLiteral("NamesRow"));
    NamesRow->setRange(1, 2147483647);
    NamesRow->setValue(1);
    NamesRow->setToolTip(QStringLiteral("Specifies row containing column names"));
    namesLayout->addWidget(NamesRow);
    AddRadio(ColumnNamesChoice, namesLayout, QStringLiteral("&Make up names"), 1);
    connect(ColumnNamesChoice, &QButtonGroup::idToggled, this,
            [this](int, bool) { NamesRow->setEnabled(ColumnNamesChoice->checkedId() == 0); });
    optGrid->addWidget(namesGroup_, 0, 0);

    textNamesGroup_ = new QGroupBox(QStringLiteral("Column names"));
    auto* textNamesLayout = new QVBoxLayout(textNamesGroup_);
    TextColumnNamesChoice = new QButtonGroup(this);
    AddRadio(TextColumnNamesChoice, textNamesLayout, QStringLiteral("&Names at row 1"), 0);
    AddRadio(TextColumnNamesChoice, textNamesLayout, QStringLiteral("&Make up names"), 1);
    optGrid->addWidget(textNamesGroup_, 0, 0);
    textNamesGroup_->hide();

    auto* sheetLabel = new QLabel(QStringLiteral("&Sheet:"));
    SSPage = new QComboBox;
    SSPage->setObjectName(QStringLiteral("SSPage"));
    SSPage->setToolTip(QStringLiteral("Select sheet to import"));
    SSPage->addItem(QString());
    sheetLabel->setBuddy(SSPage);
    optGrid->addWidget(sheetLabel, 1, 0);
    optGrid->addWidget(SSPage, 1, 1);
    auto* maxLabel = new QLabel(QStringLiteral("Ma&x. preview rows:"));
    MaxPreview = new QSpinBox;
    MaxPreview->setObjectName(QStringLiteral("MaxPreview"));
    MaxPreview->setRange(1, 134217727);
    maxLabel->setBuddy(MaxPreview);
    optGrid->addWidget(maxLabel, 2, 0);
    optGrid->addWidget(MaxPreview, 2, 1);
    UpdatePrevBtn = new QPushButton(QStringLiteral("Update Preview"));
    UpdatePrevBtn->setObjectName(QStringLiteral("UpdatePrevBtn"));
    optGrid->addWidget(UpdatePrevBtn, 3, 1);
    Pages->addTab(options, QStringLiteral("Options"));

    // Text Options page: delimiter, quote, decimal point.
    auto* text = new QWidget;
    auto* textGrid = new QGridLayout(text);
    auto* delimGroup = new QGroupBox(QStringLiteral("Field delimiter"));
    auto* delimGrid = new QGridLayout(delimGroup);
    FieldDelim = new QButtonGroup(this);
    const QStringList captions{QStringLiteral("&Tab"), QStringLiteral("&Semicolon"),
                               QStringLiteral("&Comma"), QStringLiteral("S&pace"),
                               QStringLiteral("&Other:")};
    for (int k = 0; k < captions.size(); ++k) {
        auto* b = new QRadioButton(captions[k]);
        FieldDelim->addButton(b, k);
        delimGrid->addWidget(b, k % 3, k / 3);
    }
    OtherDelim = new QLineEdit;
    OtherDelim->setObjectName(QStringLiteral("OtherDelim"));
    OtherDelim->setMaxLength(1);
    delimGrid->addWidget(OtherDelim, 2, 1);
    connect(OtherDelim, &QLineEdit::textEdited, this,
            [this] { FieldDelim->button(4)->setChecked(true); });
    textGrid->addWidget(delimGroup, 0, 0, 1, 2);
    auto* quoteLabel = new QLabel(QStringLiteral("&Quote character:"));
    QuoteChar = new QComboBox;
    QuoteChar->setObjectName(QStringLiteral("QuoteChar"));
    QuoteChar->addItems({QStringLiteral("\""), QStringLiteral("'")});
    quoteLabel->setBuddy(QuoteChar);
    textGrid->addWidget(quoteLabel, 1, 0);
    textGrid->addWidget(QuoteChar, 1, 1);
    auto* decimalLabel = new QLabel(QStringLiteral("&Decimal point:"));
    DecimalPoint = new QComboBox;
    DecimalPoint->setObjectName(QStringLiteral("DecimalPoint"));
    DecimalPoint->addItems({QStringLiteral("."), QStringLiteral(",")});
    decimalLabel->setBuddy(DecimalPoint);
    textGrid->addWidget(decimalLabel, 2, 0);
    textGrid->addWidget(DecimalPoint, 2, 1);
    Button1 = new QPushButton(QStringLiteral("Update Preview"));
    Button1->setObjectName(QStringLiteral("Button1"));
    textGrid->addWidget(Button1, 3, 1);
    Pages->addTab(text, QStringLiteral("Text Options"));

    auto* stats = new QGroupBox(QStringLiteral("Import statistics"));
    auto* statsLayout = new QHBoxLayout(stats);
    RowsLabel = new QLabel(QStringLiteral("Rows: 0"));
    ColsLabel = new QLabel(QStringLiteral("Columns: 0"));
    FileTypeLabel = new QLabel(QStringLiteral("File type: %1").arg(ImportFormatName(format_)));
    statsLayout->addWidget(RowsLabel);
    statsLayout->addWidget(ColsLabel);
    statsLayout->addWidget(FileTypeLabel);
    layout->addWidget(stats);

    DataGrid2 = new QTableWidget(20, 20);
    DataGrid2->setObjectName(QStringLiteral("DataGrid2"));
    DataGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DataGrid2, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                         QDialogButtonBox::Help);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowHelpTopic(HelpContext); });
    layout->addWidget(buttons);

    connect(UpdatePrevBtn, &QPushButton::clicked, this, &TImportPreview::RefillGrid);
    connect(Button1, &QPushButton::clicked, this, &TImportPreview::RefillGrid);
}

void TImportPreview::ReadSettings()
{
    const TPylIniFile& ini = IniFile();
    ColumnNamesChoice
        ->button(ini.ReadInteger(Section, QStringLiteral("ColumnName"), 0) == 1 ? 1 : 0)
        ->setChecked(true);
    TextColumnNamesChoice
        ->button(ini.ReadInteger(Section, QStringLiteral("TextColumnName"), 0) == 1 ? 1 : 0)
        ->setChecked(true);
    MaxPreview->setValue(ini.ReadInteger(Section, QStringLiteral("MaxPreview"), 500));
    const int delim = ini.ReadInteger(Section, QStringLiteral("TxtDelim"), 0);
    FieldDelim->button(delim >= 0 && delim <= 4 ? delim : 0)->setChecked(true);
    OtherDelim->setText(ini.ReadString(Section, QStringLiteral("OtherDelim"), QStringLiteral("-")));
    const int quote = QuoteChar->findText(
        ini.ReadString(Section, QStringLiteral("QuoteChar"), QStringLiteral("\"")));
    QuoteChar->setCurrentIndex(std::max(quote, 0));
    const int point = DecimalPoint->findText(ini.ReadString(Section, QStringLiteral("DecimalPoint"),
                                                            QString(Regional().DecimalSeparator)));
    DecimalPoint->setCurrentIndex(std::max(point, 0));
}

void TImportPreview::WriteSettings() const
{
    TPylIniFile& ini = IniFile();
    ini.WriteInteger(Section, QStringLiteral("ColumnName"), ColumnNamesChoice->checkedId());
    ini.WriteInteger(Section, QStringLiteral("TextColumnName"), TextColumnNamesChoice->checkedId());
    ini.WriteInteger(Section, QStringLiteral("MaxPreview"), MaxPreview->value());
    ini.WriteInteger(Section, QStringLiteral("TxtDelim"), FieldDelim->checkedId());
    ini.WriteString(Section, QStringLiteral("OtherDelim"), OtherDelim->text());
    ini.WriteString(Section, QStringLiteral("QuoteChar"), QuoteChar->currentText());
    ini.WriteString(Section, QStringLiteral("DecimalPoint"), DecimalPoint->currentText());
}

void TImportPreview::showEvent(QShowEvent* event)
{
    const bool text = IsTextFormat(format_);
    const bool sheets = IsSpreadsheetFormat(format_);
    namesGroup_->setVisible(!text);
    namesGroup_->setEnabled(sheets);
    textNamesGroup_->setVisible(text);
    SSPage->setEnabled(sheets);
    Pages->widget(1)->setEnabled(text);
    NamesRow->setEnabled(sheets && ColumnNamesChoice->checkedId() == 0);
    setWindowTitle(QStringLiteral("Import preview - ") + fileName_);
    QDialog::showEvent(event);
}

void TImportPreview::done(int result)
{
    if (result == QDialog::Accepted) {
        WriteSettings();
    }
    QDialog::done(result);
}

TTextImportOptions TImportPreview::TextOptions() const
{
    TTextImportOptions o;
    const int id = FieldDelim->checkedId();
    o.delimiter = id >= 0 && id < 4 ? Delimiters[id] : FirstChar(OtherDelim->text(), QChar());
    o.quote = FirstChar(QuoteChar->currentText(), QLatin1Char('"'));
    o.decimalPoint = FirstChar(DecimalPoint->currentText(), QLatin1Char('.'));
    return o;
}

std::unique_ptr<TImportReader> TImportPreview::OpenReader()
{
    auto reader = CreateImportReader(format_, fileName_, TextOptions());
    if (!reader) {
        throw EImportError(CannotOpenForImportText(fileName_));
    }
    reader->Open(fileName_);
    FillSheetList(*reader);
    if (SSPage->currentIndex() > 0) {
        reader->SelectSheet(SSPage->currentIndex() - 1);
    }
    return reader;
}

void TImportPreview::FillSheetList(const TImportReader& reader)
{
    if (!reader.IsSpreadsheet()) {
        return;
    }
    // A blank first item, then the sheets; the selection stays when still valid.
    const int selected = SSPage->currentIndex();
    const QStringList names = reader.SheetNames();
    SSPage->clear();
    SSPage->addItem(QString());
    SSPage->addItems(names);
    SSPage->setCurrentIndex(selected >= 0 && selected <= names.size() ? selected : 0);
    sheetListFilled_ = true;
}

void TImportPreview::Transfer(TAzi2Dat* data)
{
    TWaitScope wait;
    auto reader = OpenReader();
    TImportChoices choices;
    choices.makeUpNames = ColumnNamesChoice->checkedId() == 1;
    choices.namesRow = NamesRow->value();
    choices.textNamesRow1 = TextColumnNamesChoice->checkedId() == 0;
    choices.maxPreview = MaxPreview->value();
    TImportTransfer transfer(*reader, choices);
    bool limited = false;
    if (data) {
        transfer.Import(*data);
        // A damaged file was read as far as it goes: say what was lost.
        if (!reader->Warnings().isEmpty()) {
            ShowMessageDlg(reader->Warnings().join(QLatin1Char('\n')), mtWarning, mbOK);
        }
    } else {
        DataGrid2->clear();
        DataGrid2->setRowCount(20);
        DataGrid2->setColumnCount(20);
        const TImportPreviewTable table = transfer.Preview();
        limited = table.stoppedAtLimit;
        DataGrid2->setColumnCount(static_cast<int>(table.headers.size()));
        DataGrid2->setHorizontalHeaderLabels(table.headers);
        DataGrid2->setRowCount(static_cast<int>(table.rows.size()));
        for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
            for (int c = 0; c < table.rows[r].size(); ++c) {
                DataGrid2->setItem(r, c, new QTableWidgetItem(table.rows[r][c]));
            }
        }
    }
    RowsLabel->setText(QStringLiteral("Rows: %1").arg(transfer.RowsRead()) +
                       (limited ? QStringLiteral(" (max.preview)") : QString()));
    ColsLabel->setText(QStringLiteral("Columns: %1").arg(transfer.Columns()));
    FileTypeLabel->setText(QStringLiteral("File type: %1").arg(ImportFormatName(format_)));
}

void TImportPreview::RefillGrid()
{
    try {
        Transfer(nullptr);
    } catch (const EImportError& e) {
        ShowError(e.message());
    }
}
