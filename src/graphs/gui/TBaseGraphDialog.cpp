/*
 * Base dialog for graph settings, built on TBaseSelDialog. The constructor adds the Titles, Fonts,
 * Colors and Lines & Patterns pages ahead of the selection page. It fills them either from an
 * existing chart, hiding the selection page, or from the Graphs section of the settings store. It
 * then runs the enable and coupling handlers once so the widget states match the loaded values.
 * Values live in the widgets themselves: the example labels hold the fonts, the colour and style
 * boxes hold indices, and the list items keep each series' colour or pattern in Qt::UserRole.
 * ApplyBaseSettings copies this state onto a chart, and SaveOptions writes it to the store.
 * Subclasses add pages with AddPage.
 */
#include "graphs/gui/TBaseGraphDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "PylChart/TPylScatterChart.h"
#include "graphs/gui/GraphDialogSettings.h"
#include "graphs/gui/TColorBox.h"
#include "graphs/gui/TStyleBox.h"
#include "model/TAzi2Dat.h"
#include "shell/core/SettingsLayout.h"
#include "shell/core/TPylIniFile.h"

namespace {

// Every key this dialog reads or writes lives in this one section.
const char* const kGraphs = Sections::Graphs;
// A dynamic property name. Values 2 to 6 pair each font button with its example label, and value 1
// marks the colour widgets that Monochrome disables.
const char* const kTag = "tag";

// The form's example fonts (Arial at 40, 23 and 10 pixels, the large axis labels at the
// dialog's own 8 points).
QFont formFont(int points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    return f;
}

// The 18 series colours and the patterns a chart starts with.
const TPylDynArrayInt& defaultSeriesColors()
{
    // Built once, on first use, from a default-constructed TPylScatterChart. The stored-settings
    // path falls back to these colours when PlotColors is missing or malformed.
    static const TPylDynArrayInt colors = TPylScatterChart().SeriesColors();
    return colors;
}

QString seriesLineText(int row, const QString& name)
{
    // Rows are numbered from 1, so row 0 reads "Series 1 - " followed by the name.
    return QStringLiteral("Series %1 - ").arg(row + 1) + name;
}

// "1,2,3" into numbers; nothing when any part is not a number.
std::vector<qint32> numberList(const QString& text)
{
    std::vector<qint32> numbers;
    // Blank or all-space text gives an empty list, which callers treat as "use the defaults".
    if (text.trimmed().isEmpty())
        return numbers;
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const qint32 v = part.trimmed().toInt(&ok);
        // One bad part discards the whole list. For example, "1,x,3" gives nothing, and so does
        // "1,2,", because its last part is empty.
        if (!ok)
            return {};
        numbers.push_back(v);
    }
    return numbers;
}

QString listText(const QListWidget* list)
{
    QStringList parts;
    for (int i = 0; i < list->count(); ++i)
        parts << QString::number(list->item(i)->data(Qt::UserRole).toInt());
    return parts.join(QLatin1Char(','));
}

}  // namespace

TBaseGraphDialog::TBaseGraphDialog(TAzi2Dat& data, TPylBaseChart* chart, QWidget* parent)
    : TBaseSelDialog(data, parent), FChart(chart)
{
    setWindowTitle(QStringLiteral("BaseGraphDialog"));
    // Each build step ends in AddPage, so the pages appear in this order ahead of SelectPage. All
    // four must exist before the fill calls below touch their widgets.
    buildTitlesPage();
    buildFontsPage();
    buildColorsPage();
    buildLinesPage();

    // FontChooser is an assignable member. This default opens the shared FD seeded with the
    // current font and writes the choice back only on OK, so Cancel leaves font unchanged.
    FontChooser = [this](QFont& font) {
        FD->setCurrentFont(font);
        if (FD->exec() != QDialog::Accepted)
            return false;
        font = FD->selectedFont();
        return true;
    };

    // With a chart, the dialog edits that chart and hides the variable selection; without one, it
    // starts from the stored options.
    if (FChart) {
        fillFromChart(*FChart);
        HidePage(SelectPage);
    } else {
        fillFromSettings();
    }

    // Filling may leave a value unchanged and so emit no signal, so each handler runs once here to
    // bring the dependent enable states into line. The width handlers run before the style
    // handlers, so a width above 1 wins. For example, a loaded dash style with width index 2 ends
    // as a solid line with width index 2.
    MonoPlotClick();
    PlotSeriesClick();
    PatternSeriesClick();
    AxesWidthChange();
    GridWidthChange();
    AxesStyleChange();
    GridStyleChange();
    ShowMainTitleClick();
    ShowXTitleClick();
    ShowYTitleClick();
    ShowLegendTitleClick();
}

TAzi2Dat& TBaseGraphDialog::NoData()
{
    // One default-constructed data set, shared by all dialogs opened without data. It lives until
    // program exit, so references handed out stay valid.
    static TAzi2Dat empty;
    return empty;
}

void TBaseGraphDialog::AddPage(QWidget* page, const QString& caption)
{
    // Inserting at SelectPage's index keeps the selection page after every page added this way. If
    // SelectPage is not a tab, indexOf gives -1 and the page is appended.
    PageControl1->insertTab(PageControl1->indexOf(SelectPage), page, caption);
}

void TBaseGraphDialog::ShowFontsFirst()
{
    PageControl1->setCurrentWidget(FontsPage);
}

// ---- Pages ----------------------------------------------------------------------------------

void TBaseGraphDialog::buildTitlesPage()
{
    TitlesPage = new QWidget;
    TitlesPage->setObjectName(QStringLiteral("TitlesPage"));
    auto* grid = new QGridLayout(TitlesPage);
    // The members are references to the dialog's pointer fields, so assigning row.box below sets
    // the field itself.
    struct TRow {
        QCheckBox*& box;
        const char* boxName;
        QLineEdit*& edit;
        const char* editName;
        const char* caption;
        void (TBaseGraphDialog::*click)();
    };
    // The array is const, but its reference members still write through to the dialog's fields.
    const TRow rows[] = {
        {ShowMainTitle, "ShowMainTitle", MainTitle, "MainTitle", "&Main Title",
         &TBaseGraphDialog::ShowMainTitleClick},
        {ShowXTitle, "ShowXTitle", XAxisTitle, "XAxisTitle", "&X Axis Title",
         &TBaseGraphDialog::ShowXTitleClick},
        {ShowYTitle, "ShowYTitle", YAxisTitle, "YAxisTitle", "&Y Axis Title",
         &TBaseGraphDialog::ShowYTitleClick},
        {ShowLegendTitle, "ShowLegendTitle", LegendTitle, "LegendTitle", "Legend &Title",
         &TBaseGraphDialog::ShowLegendTitleClick},
    };
    int r = 0;
    for (const TRow& row : rows) {
        row.box = new QCheckBox(TitlesPage);
        row.box->setObjectName(QString::fromLatin1(row.boxName));
        // All titles start shown; filling from a chart or from settings overrides this.
        row.box->setChecked(true);
        row.edit = new QLineEdit(TitlesPage);
        row.edit->setObjectName(QString::fromLatin1(row.editName));
        auto* label = new QLabel(QString::fromLatin1(row.caption), TitlesPage);
        label->setObjectName(QString::fromLatin1(row.editName) + QStringLiteral("Label"));
        label->setBuddy(row.edit);
        // Each row's label goes on an even grid row, above its edit; its checkbox sits beside the
        // edit on the next row. For example, r = 1 (X axis) puts the label on row 2 and the box
        // and edit on row 3.
        grid->addWidget(row.box, 2 * r + 1, 0);
        grid->addWidget(label, 2 * r, 1);
        grid->addWidget(row.edit, 2 * r + 1, 1);
        // Each box is wired to its own handler, so toggling it enables or disables just its own
        // edit.
        connect(row.box, &QCheckBox::toggled, this, row.click);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    // Stretching the empty row after the last one (row 8) keeps the rows packed at the top.
    grid->setRowStretch(2 * r, 1);
    AddPage(TitlesPage, QStringLiteral("Titles"));
}

void TBaseGraphDialog::buildFontsPage()
{
    FontsPage = new QWidget;
    FontsPage->setObjectName(QStringLiteral("FontsPage"));
    auto* grid = new QGridLayout(FontsPage);
    struct TRow {
        QPushButton*& button;
        const char* buttonName;
        QLabel*& example;
        const char* exampleName;
        const char* caption;
        int tag;
        QFont font;
    };
    // Each tag is shared by a button and its example, and exampleOfTag finds the example through
    // it. Tag 1 is not used here because it marks colour widgets.
    const TRow rows[] = {
        {TitleBtn, "TitleBtn", TitleEx, "TitleEx", "&Main Title", 6, formFont(30)},
        {AxesBtn, "AxesBtn", AxesEx, "AxesEx", "&Axes Titles", 2, formFont(17)},
        {LargeAxBtn, "LargeAxBtn", LargeAxEx, "LargeAxEx", "&Large Axis Labels", 3, formFont(8)},
        {SmallAxBtn, "SmallAxBtn", SmallAxEx, "SmallAxEx", "&Small Axis Labels", 4, formFont(8)},
        {LegendBtn, "LegendBtn", LegendEx, "LegendEx", "Le&gend", 5, formFont(8)},
    };
    int r = 0;
    for (const TRow& row : rows) {
        row.button = new QPushButton(QString::fromLatin1(row.caption), FontsPage);
        row.button->setObjectName(QString::fromLatin1(row.buttonName));
        row.button->setProperty(kTag, row.tag);
        // The example's font, not its text, is the value that is saved and applied.
        row.example = new QLabel(QStringLiteral("AaBbYyZz"), FontsPage);
        row.example->setObjectName(QString::fromLatin1(row.exampleName));
        row.example->setProperty(kTag, row.tag);
        row.example->setFont(row.font);
        grid->addWidget(row.button, r, 0, Qt::AlignVCenter);
        grid->addWidget(row.example, r, 1, Qt::AlignVCenter);
        // The pointer is copied so the lambda does not refer to rows, which ends with this
        // function.
        QPushButton* button = row.button;
        connect(button, &QPushButton::clicked, this, [this, button] { FontBtnClick(button); });
        ++r;
    }

    // The row counter carries on after the five font rows, so the three lists land on grid rows 5
    // to 7.
    auto addList = [&](QComboBox*& box, const char* name, const char* caption,
                       const QStringList& items) {
        box = new QComboBox(FontsPage);
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(items);
        auto* label = new QLabel(QString::fromLatin1(caption), FontsPage);
        label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
        label->setBuddy(box);
        grid->addWidget(label, r, 0, Qt::AlignRight);
        grid->addWidget(box, r, 1, Qt::AlignLeft);
        ++r;
    };
    // ApplyBaseSettings casts the selected index straight to the box style and legend position, so
    // the item order must match those values.
    addList(TitleBox, "TitleBox", "Title Bo&x Style:", PylBoxStyleNames());
    addList(LegendPos, "LegendPos", "&Legend Position:", PylLegendPosNames());
    addList(LegendBox, "LegendBox", "Legend Box St&yle:", PylBoxStyleNames());
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(r, 1);

    // A single font dialog, owned by this dialog and reused for every font button through
    // FontChooser.
    FD = new QFontDialog(this);
    FD->setObjectName(QStringLiteral("FD"));
    AddPage(FontsPage, QStringLiteral("Fonts"));
}

void TBaseGraphDialog::buildColorsPage()
{
    ColorsPage = new QWidget;
    ColorsPage->setObjectName(QStringLiteral("ColorsPage"));
    // Both the box and its label get tag 1, so MonoPlotClick disables them together.
    auto colorRow = [this](QFormLayout* form, QWidget* parent, TColorBox*& box, const char* name,
                           const char* caption) {
        box = new TColorBox(parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setProperty(kTag, 1);
        auto* label = new QLabel(QString::fromLatin1(caption), parent);
        label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
        label->setProperty(kTag, 1);
        label->setBuddy(box);
        form->addRow(label, box);
    };
    auto* backs = new QGroupBox(QStringLiteral("Backgrounds"), ColorsPage);
    backs->setObjectName(QStringLiteral("BackgroundsGroup"));
    auto* backForm = new QFormLayout(backs);
    colorRow(backForm, backs, ChartBack, "ChartBack", "C&hart:");
    colorRow(backForm, backs, GridBack, "GridBack", "G&rid:");
    colorRow(backForm, backs, TitleBack, "TitleBack", "T&itle:");
    colorRow(backForm, backs, LegendBack, "LegendBack", "L&egend:");
    // These are form defaults; fillFromChart or fillFromSettings replaces them.
    for (TColorBox* b : {ChartBack, GridBack, TitleBack, LegendBack})
        b->SetColor(PylColors::White);

    auto* lines = new QGroupBox(QStringLiteral("Lines"), ColorsPage);
    lines->setObjectName(QStringLiteral("LinesGroup"));
    auto* lineForm = new QFormLayout(lines);
    colorRow(lineForm, lines, AxesColor, "AxesColor", "A&xes:");
    colorRow(lineForm, lines, GridColor, "GridColor", "Gri&d Lines:");
    colorRow(lineForm, lines, StatsColor, "StatsColor", "S&tatistics:");
    AxesColor->SetColor(PylColors::Black);
    GridColor->SetColor(PylColors::Black);
    StatsColor->SetColor(PylColors::Blue);

    MonoPlot = new QCheckBox(QStringLiteral("&Monochrome Graphs"), ColorsPage);
    MonoPlot->setObjectName(QStringLiteral("MonoPlot"));
    // MonoPlot itself has no tag, so it stays usable while checked.
    connect(MonoPlot, &QCheckBox::toggled, this, &TBaseGraphDialog::MonoPlotClick);

    auto* series = new QGroupBox(QStringLiteral("Plot Series Colors"), ColorsPage);
    series->setObjectName(QStringLiteral("PlotSeriesGroup"));
    PlotSeries = new QListWidget(series);
    PlotSeries->setObjectName(QStringLiteral("PlotSeries"));
    auto* seriesLayout = new QVBoxLayout(series);
    seriesLayout->addWidget(PlotSeries);
    connect(PlotSeries, &QListWidget::currentRowChanged, this, &TBaseGraphDialog::PlotSeriesClick);

    SeriesColorGroup = new QGroupBox(QStringLiteral("Set Series Color"), ColorsPage);
    SeriesColorGroup->setObjectName(QStringLiteral("SeriesColorGroup"));
    SeriesColor = new TColorBox(SeriesColorGroup);
    SeriesColor->setObjectName(QStringLiteral("SeriesColor"));
    // The series colour box is tagged too, so Monochrome turns it off as well.
    SeriesColor->setProperty(kTag, 1);
    auto* setLayout = new QVBoxLayout(SeriesColorGroup);
    setLayout->addWidget(SeriesColor);
    // activated fires only on user choice, so PlotSeriesClick setting the box in code does not
    // write back into the list.
    connect(SeriesColor, &QComboBox::activated, this, &TBaseGraphDialog::SeriesColorChange);

    auto* left = new QVBoxLayout;
    left->addWidget(backs);
    left->addWidget(lines);
    left->addWidget(MonoPlot);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(series, 1);
    right->addWidget(SeriesColorGroup);
    auto* layout = new QHBoxLayout(ColorsPage);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    AddPage(ColorsPage, QStringLiteral("Colors"));
}

void TBaseGraphDialog::buildLinesPage()
{
    LinesPage = new QWidget;
    LinesPage->setObjectName(QStringLiteral("LinesPage"));
    auto styleRow = [this](QFormLayout* form, QWidget* parent, TStyleBox*& box,
                           TStyleBox::TKind kind, const char* name, const char* caption) {
        box = new TStyleBox(kind, parent);
        box->setObjectName(QString::fromLatin1(name));
        auto* label = new QLabel(QString::fromLatin1(caption), parent);
        label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
        label->setBuddy(box);
        form->addRow(label, box);
    };
    auto* axes = new QGroupBox(QStringLiteral("Axes"), LinesPage);
    axes->setObjectName(QStringLiteral("AxesGroup"));
    auto* axesForm = new QFormLayout(axes);
    styleRow(axesForm, axes, AxesStyle, TStyleBox::PenStyle, "AxesStyle", "St&yle:");
    styleRow(axesForm, axes, AxesWidth, TStyleBox::PenWidth, "AxesWidth", "&Width:");
    auto* grid = new QGroupBox(QStringLiteral("Grid"), LinesPage);
    grid->setObjectName(QStringLiteral("GridGroup"));
    auto* gridForm = new QFormLayout(grid);
    styleRow(gridForm, grid, GridStyle, TStyleBox::PenStyle, "GridStyle", "Sty&le:");
    styleRow(gridForm, grid, GridWidth, TStyleBox::PenWidth, "GridWidth", "W&idth:");
    // Style indices are the pylps values, so the style box items must follow that order.
    AxesStyle->setCurrentIndex(pylpsSolid);
    GridStyle->setCurrentIndex(pylpsDash);
    // These four handlers couple width and style. A width above 1 forces a solid style, and a
    // non-solid style forces width index 0. For example, choosing dash while the width index is 3
    // drops the width index to 0.
    connect(AxesStyle, &QComboBox::currentIndexChanged, this, &TBaseGraphDialog::AxesStyleChange);
    connect(GridStyle, &QComboBox::currentIndexChanged, this, &TBaseGraphDialog::GridStyleChange);
    connect(AxesWidth, &QComboBox::currentIndexChanged, this, &TBaseGraphDialog::AxesWidthChange);
    connect(GridWidth, &QComboBox::currentIndexChanged, this, &TBaseGraphDialog::GridWidthChange);

    auto check = [this](QCheckBox*& box, const char* name, const char* caption, bool on) {
        box = new QCheckBox(QString::fromLatin1(caption), LinesPage);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(on);
    };
    check(OutlineShapes, "OutlineShapes", "&Outline around bars", true);
    check(OutlineSymbols, "OutlineSymbols", "O&utline around symbols", false);
    check(DrawGrid, "DrawGrid", "&Draw Grid", true);
    // This box is the inverse of the chart's UseAPIHatching, both when filling and when applying.
    check(AltHatchPrint, "AltHatchPrint", "A&lternate printing method", false);

    auto* patterns = new QGroupBox(QStringLiteral("Plot Series Patterns"), LinesPage);
    patterns->setObjectName(QStringLiteral("PatternSeriesGroup"));
    PatternSeries = new QListWidget(patterns);
    PatternSeries->setObjectName(QStringLiteral("PatternSeries"));
    auto* patternsLayout = new QVBoxLayout(patterns);
    patternsLayout->addWidget(PatternSeries);
    connect(PatternSeries, &QListWidget::currentRowChanged, this,
            &TBaseGraphDialog::PatternSeriesClick);

    SeriesPatternGroup = new QGroupBox(QStringLiteral("Set Series Pattern"), LinesPage);
    SeriesPatternGroup->setObjectName(QStringLiteral("SeriesPatternGroup"));
    SeriesPattern = new TStyleBox(TStyleBox::BrushPattern, SeriesPatternGroup);
    SeriesPattern->setObjectName(QStringLiteral("SeriesPattern"));
    SeriesPatternLabel = new QLabel(QStringLiteral("&Pattern:"), SeriesPatternGroup);
    SeriesPatternLabel->setObjectName(QStringLiteral("SeriesPatternLabel"));
    SeriesPatternLabel->setBuddy(SeriesPattern);
    auto* setLayout = new QHBoxLayout(SeriesPatternGroup);
    setLayout->addWidget(SeriesPatternLabel);
    setLayout->addWidget(SeriesPattern, 1);
    // Only user choices trigger the handler, for the same reason as with SeriesColor.
    connect(SeriesPattern, &QComboBox::activated, this, &TBaseGraphDialog::SeriesPatternChange);

    auto* left = new QVBoxLayout;
    left->addWidget(axes);
    left->addWidget(grid);
    for (QCheckBox* b : {OutlineShapes, OutlineSymbols, DrawGrid, AltHatchPrint})
        left->addWidget(b);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(patterns, 1);
    right->addWidget(SeriesPatternGroup);
    auto* layout = new QHBoxLayout(LinesPage);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    // "&&" shows a literal ampersand in the tab caption instead of marking a mnemonic.
    AddPage(LinesPage, QStringLiteral("Lines && Patterns"));
}

// ---- Filling ------------------------------------------------------------------------------

void TBaseGraphDialog::setFont(QLabel* example, const QFont& font)
{
    example->setFont(font);
}

QLabel* TBaseGraphDialog::exampleOfTag(int tag) const
{
    // Returns the first example whose tag matches, or nullptr when none does, in which case
    // FontBtnClick disables the button.
    for (QLabel* l : {TitleEx, AxesEx, LargeAxEx, SmallAxEx, LegendEx})
        if (l->property(kTag).toInt() == tag)
            return l;
    return nullptr;
}

void TBaseGraphDialog::setColorLines(const std::vector<qint32>& colors)
{
    PlotSeries->clear();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        auto* item = new QListWidgetItem(
            seriesLineText(static_cast<int>(i), TColorBox::ColorName(colors[i])), PlotSeries);
        // The colour value in UserRole is what SaveOptions and ApplyBaseSettings read back; the
        // text and icon are only for display.
        item->setData(Qt::UserRole, colors[i]);
        item->setIcon(TColorBox::Swatch(colors[i]));
    }
}

void TBaseGraphDialog::setPatternLines(const std::vector<qint32>& patterns)
{
    const QStringList names = TStyleBox::Names(TStyleBox::BrushPattern);
    PatternSeries->clear();
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        // Out-of-range indices become 0. For example, -1, or a value equal to or above the number
        // of pattern names, shows and stores pattern 0.
        const qint32 p = patterns[i] >= 0 && patterns[i] < names.size() ? patterns[i] : 0;
        auto* item =
            new QListWidgetItem(seriesLineText(static_cast<int>(i), names[p]), PatternSeries);
        item->setData(Qt::UserRole, p);
        item->setIcon(TStyleBox::Sample(TStyleBox::BrushPattern, p));
    }
}

void TBaseGraphDialog::fillFromChart(const TPylBaseChart& chart)
{
    setFont(TitleEx, chart.TitleFont());
    setFont(AxesEx, chart.AxesLabelFont());
    setFont(LargeAxEx, chart.AxisLargeFont());
    setFont(SmallAxEx, chart.AxisSmallFont());
    setFont(LegendEx, chart.LegendFont());

    MainTitle->setText(chart.Title());
    XAxisTitle->setText(chart.XAxisTitle());
    YAxisTitle->setText(chart.YAxisTitle());
    LegendTitle->setText(chart.LegendTitle());
    ShowMainTitle->setChecked(chart.ShowMainTitle());
    ShowXTitle->setChecked(chart.ShowXTitle());
    ShowYTitle->setChecked(chart.ShowYTitle());
    ShowLegendTitle->setChecked(chart.ShowLegendTitle());
    // A stored position or style beyond the list falls back to the first item.
    LegendPos->setCurrentIndex(chart.LegendPos() < LegendPos->count() ? chart.LegendPos() : 0);
    LegendBox->setCurrentIndex(chart.LegendBoxStyle() < LegendBox->count() ? chart.LegendBoxStyle()
                                                                           : 0);
    TitleBox->setCurrentIndex(chart.TitleBoxStyle() < TitleBox->count() ? chart.TitleBoxStyle()
                                                                        : 0);

    ChartBack->SetColor(chart.BackgroundColor());
    GridBack->SetColor(chart.GridBackgroundColor());
    TitleBack->SetColor(chart.TitleBackgroundColor());
    LegendBack->SetColor(chart.LegendBackgroundColor());
    AxesColor->SetColor(chart.AxesColor());
    GridColor->SetColor(chart.GridColor());
    StatsColor->SetColor(chart.StatsLinesColor());

    // Any style above pylpsClear is shown as index 0.
    AxesStyle->setCurrentIndex(chart.AxesStyle() <= pylpsClear ? chart.AxesStyle() : 0);
    GridStyle->setCurrentIndex(chart.GridStyle() <= pylpsClear ? chart.GridStyle() : 0);
    // Widths 1 to 10 map to indices 0 to 9, and values outside that range are clamped. For
    // example, width 0 shows index 0, and width 12 shows index 9.
    AxesWidth->setCurrentIndex(std::clamp(chart.AxesWidth(), 1, 10) - 1);
    GridWidth->setCurrentIndex(std::clamp(chart.GridWidth(), 1, 10) - 1);
    // The Monochrome box reflects the chart's patterned-bars flag.
    MonoPlot->setChecked(chart.PatternedBars());
    OutlineShapes->setChecked(chart.OutlineShapes());
    OutlineSymbols->setChecked(chart.OutlineSymbols());
    DrawGrid->setChecked(chart.DrawGrid());
    AltHatchPrint->setChecked(!chart.UseAPIHatching());

    setColorLines(chart.SeriesColors());
    std::vector<qint32> patterns;
    // A fixed PatternLines entries are read, however many series colours the chart has.
    for (int i = 0; i < PatternLines; ++i)
        patterns.push_back(chart.SeriesPattern(i));
    setPatternLines(patterns);
}

void TBaseGraphDialog::fillFromSettings()
{
    for (auto [label, ident] : {std::pair{TitleEx, "TitleFont"},
                                {AxesEx, "AxesFont"},
                                {LargeAxEx, "LargeAxFont"},
                                {SmallAxEx, "SmallAxFont"},
                                {LegendEx, "LegendFont"}}) {
        // Starting from the label's form font means a missing or malformed entry keeps that font.
        QFont font = label->font();
        ReadGraphFont(kGraphs, ident, font);
        setFont(label, font);
    }
    auto index = [](QComboBox* box, const char* ident, int def) {
        const int i = ReadGraphInt(kGraphs, ident, def);
        // A stored index outside the list gives def. For example, a stored -1 for LegendBox gives
        // index 3.
        box->setCurrentIndex(i >= 0 && i < box->count() ? i : def);
    };
    index(TitleBox, "TitleBox", 0);
    index(LegendBox, "LegendBox", 3);
    index(LegendPos, "LegendPos", 1);

    ShowMainTitle->setChecked(ReadGraphBool(kGraphs, "ShowMainTitle", true));
    ShowXTitle->setChecked(ReadGraphBool(kGraphs, "ShowXTitle", true));
    ShowYTitle->setChecked(ReadGraphBool(kGraphs, "ShowYTitle", true));
    ShowLegendTitle->setChecked(ReadGraphBool(kGraphs, "ShowLegendTitle", true));

    for (auto [box, ident] : {std::pair{ChartBack, "ChartBack"},
                              {GridBack, "GridBack"},
                              {LegendBack, "LegendBack"},
                              {TitleBack, "TitleBack"},
                              {StatsColor, "StatsColor"},
                              {GridColor, "GridColor"},
                              {AxesColor, "AxesColor"}})
        box->SetColorIndex(ReadGraphInt(kGraphs, ident, box->currentIndex()));
    for (auto [box, ident] : {std::pair{AxesStyle, "AxesStyle"},
                              {AxesWidth, "AxesWidth"},
                              {GridStyle, "GridStyle"},
                              {GridWidth, "GridWidth"}}) {
        // A stored value out of range is ignored, leaving the build-time default in place.
        const int i = ReadGraphInt(kGraphs, ident, box->currentIndex());
        if (i >= 0 && i < box->count())
            box->setCurrentIndex(i);
    }
    for (QCheckBox* b : {MonoPlot, OutlineShapes, OutlineSymbols, DrawGrid, AltHatchPrint})
        b->setChecked(
            ReadGraphBool(kGraphs, b->objectName().toLatin1().constData(), b->isChecked()));

    std::vector<qint32> colors = numberList(
        IniFile().ReadString(QString::fromLatin1(kGraphs), QStringLiteral("PlotColors")));
    // A missing, blank or malformed PlotColors list falls back to the default chart colours.
    if (colors.empty())
        colors = defaultSeriesColors();
    setColorLines(colors);
    std::vector<qint32> patterns = numberList(
        IniFile().ReadString(QString::fromLatin1(kGraphs), QStringLiteral("PlotPatterns")));
    // With no stored patterns, series i gets pattern i, from 0 to PatternLines - 1.
    if (patterns.empty())
        for (int i = 0; i < PatternLines; ++i)
            patterns.push_back(i);
    setPatternLines(patterns);
}

// ---- Handlers ------------------------------------------------------------------------------

void TBaseGraphDialog::FontBtnClick(QPushButton* button)
{
    // The button's tag picks its example label.
    QLabel* example = exampleOfTag(button->property(kTag).toInt());
    if (!example) {
        button->setEnabled(false);
        return;
    }
    QFont font = example->font();
    // FontChooser is assignable and may be empty, so it is checked before the call. A false result
    // (Cancel) leaves the example unchanged.
    if (FontChooser && FontChooser(font))
        setFont(example, font);
}

void TBaseGraphDialog::MonoPlotClick()
{
    const bool colours = !MonoPlot->isChecked();
    // Every descendant of the Colors page tagged 1 is switched: the colour boxes, their labels and
    // the series colour box.
    for (QWidget* w : ColorsPage->findChildren<QWidget*>())
        if (w->property(kTag).toInt() == 1)
            w->setEnabled(colours);
    // The tag loop has just enabled or disabled SeriesColor without regard to the selection, so
    // its state is recomputed here.
    PlotSeriesClick();
}

void TBaseGraphDialog::PlotSeriesClick()
{
    const int row = PlotSeries->currentRow();
    // A list can have a current row with no selected item, so both are required. currentItem is
    // non-null whenever row is 0 or more.
    const bool selected = row >= 0 && PlotSeries->currentItem()->isSelected();
    SeriesColorGroup->setEnabled(selected);
    SeriesColor->setEnabled(selected && !MonoPlot->isChecked());
    if (selected) {
        // Signals from SeriesColor are blocked while it is set to match the selected series.
        QSignalBlocker block(SeriesColor);
        SeriesColor->SetColor(PlotSeries->item(row)->data(Qt::UserRole).toInt());
    }
}

void TBaseGraphDialog::PatternSeriesClick()
{
    const int row = PatternSeries->currentRow();
    const bool selected = row >= 0 && PatternSeries->currentItem()->isSelected();
    SeriesPatternGroup->setEnabled(selected);
    SeriesPatternLabel->setEnabled(selected);
    SeriesPattern->setEnabled(selected);
    if (selected) {
        QSignalBlocker block(SeriesPattern);
        SeriesPattern->setCurrentIndex(PatternSeries->item(row)->data(Qt::UserRole).toInt());
    }
}

void TBaseGraphDialog::SeriesColorChange()
{
    QListWidgetItem* item = PlotSeries->currentItem();
    if (!item)
        return;
    const TPylColor color = SeriesColor->Color();
    // Text, stored value and icon are all rebuilt from the chosen colour, so the row's label and
    // its saved value agree.
    item->setText(seriesLineText(PlotSeries->row(item), TColorBox::ColorName(color)));
    item->setData(Qt::UserRole, color);
    item->setIcon(TColorBox::Swatch(color));
}

void TBaseGraphDialog::SeriesPatternChange()
{
    QListWidgetItem* item = PatternSeries->currentItem();
    if (!item)
        return;
    const int pattern = SeriesPattern->currentIndex();
    // Pattern rows are rebuilt the same way, from the index and the box's current text.
    item->setText(seriesLineText(PatternSeries->row(item), SeriesPattern->currentText()));
    item->setData(Qt::UserRole, pattern);
    item->setIcon(TStyleBox::Sample(TStyleBox::BrushPattern, pattern));
}

void TBaseGraphDialog::AxesWidthChange()
{
    // Index 0 is width 1, so any wider line is switched to the solid style.
    if (AxesWidth->currentIndex() > 0)
        AxesStyle->setCurrentIndex(pylpsSolid);
}

void TBaseGraphDialog::GridWidthChange()
{
    if (GridWidth->currentIndex() > 0)
        GridStyle->setCurrentIndex(pylpsSolid);
}

void TBaseGraphDialog::AxesStyleChange()
{
    // A non-solid axes style drops the width to index 0, which is width 1.
    if (AxesStyle->currentIndex() != pylpsSolid)
        AxesWidth->setCurrentIndex(0);
}

void TBaseGraphDialog::GridStyleChange()
{
    if (GridStyle->currentIndex() != pylpsSolid)
        GridWidth->setCurrentIndex(0);
}

void TBaseGraphDialog::ShowMainTitleClick()
{
    // The edit also depends on the checkbox being enabled, so a box turned off by
    // SetTitleBoxEnabled disables its edit too.
    MainTitle->setEnabled(ShowMainTitle->isEnabled() && ShowMainTitle->isChecked());
}

void TBaseGraphDialog::ShowXTitleClick()
{
    XAxisTitle->setEnabled(ShowXTitle->isEnabled() && ShowXTitle->isChecked());
}

void TBaseGraphDialog::ShowYTitleClick()
{
    YAxisTitle->setEnabled(ShowYTitle->isEnabled() && ShowYTitle->isChecked());
}

void TBaseGraphDialog::ShowLegendTitleClick()
{
    LegendTitle->setEnabled(ShowLegendTitle->isEnabled() && ShowLegendTitle->isChecked());
}

void TBaseGraphDialog::SetTitleBoxEnabled(QCheckBox* box, bool enabled, const char* ident)
{
    // Disabling the box also unchecks it. Re-enabling a box that was disabled restores the stored
    // choice for ident, defaulting to shown. A box that stays enabled keeps its state.
    const bool was = box->isEnabled();
    box->setEnabled(enabled);
    if (!enabled)
        box->setChecked(false);
    else if (!was)
        box->setChecked(ReadGraphBool(kGraphs, ident, true));
    // All four edits are refreshed, because the caller may pass any of the title checkboxes.
    ShowMainTitleClick();
    ShowXTitleClick();
    ShowYTitleClick();
    ShowLegendTitleClick();
}

// ---- OK and applying -------------------------------------------------------------------------

void TBaseGraphDialog::accept()
{
    // When not editing, OK takes the base selection dialog's path. When editing, the options are
    // saved and the dialog closes directly through QDialog::accept, skipping that base path.
    if (!Editing()) {
        TBaseSelDialog::accept();
        return;
    }
    SaveOptions();
    QDialog::accept();
}

void TBaseGraphDialog::SaveOptions()
{
    for (auto [label, ident] : {std::pair{TitleEx, "TitleFont"},
                                {AxesEx, "AxesFont"},
                                {LargeAxEx, "LargeAxFont"},
                                {SmallAxEx, "SmallAxFont"},
                                {LegendEx, "LegendFont"}})
        WriteGraphFont(kGraphs, ident, label->font());
    WriteGraphInt(kGraphs, "TitleBox", TitleBox->currentIndex());
    WriteGraphInt(kGraphs, "LegendBox", LegendBox->currentIndex());
    WriteGraphInt(kGraphs, "LegendPos", LegendPos->currentIndex());
    WriteGraphBool(kGraphs, "ShowMainTitle", ShowMainTitle->isChecked());
    // The X, Y and legend flags are written only while their boxes are enabled, so a box forced
    // off by SetTitleBoxEnabled does not overwrite the stored choice. The main-title flag is
    // always written.
    for (auto [box, ident] : {std::pair{ShowXTitle, "ShowXTitle"},
                              {ShowYTitle, "ShowYTitle"},
                              {ShowLegendTitle, "ShowLegendTitle"}})
        if (box->isEnabled())
            WriteGraphBool(kGraphs, ident, box->isChecked());
    for (auto [box, ident] : {std::pair{ChartBack, "ChartBack"},
                              {GridBack, "GridBack"},
                              {LegendBack, "LegendBack"},
                              {TitleBack, "TitleBack"},
                              {StatsColor, "StatsColor"},
                              {GridColor, "GridColor"},
                              {AxesColor, "AxesColor"}})
        WriteGraphInt(kGraphs, ident, box->currentIndex());
    // Series colours are saved as a comma list of the UserRole values, for example "1,2,3", which
    // numberList reads back.
    IniFile().WriteString(QString::fromLatin1(kGraphs), QStringLiteral("PlotColors"),
                          listText(PlotSeries));
    for (auto [box, ident] : {std::pair{AxesStyle, "AxesStyle"},
                              {AxesWidth, "AxesWidth"},
                              {GridStyle, "GridStyle"},
                              {GridWidth, "GridWidth"}})
        WriteGraphInt(kGraphs, ident, box->currentIndex());
    for (QCheckBox* b : {MonoPlot, OutlineShapes, OutlineSymbols, DrawGrid, AltHatchPrint})
        WriteGraphBool(kGraphs, b->objectName().toLatin1().constData(), b->isChecked());
    IniFile().WriteString(QString::fromLatin1(kGraphs), QStringLiteral("PlotPatterns"),
                          listText(PatternSeries));
}

void TBaseGraphDialog::ApplyBaseSettings(TPylBaseChart& chart) const
{
    // A new graph keeps the titles its data preparation gave it where the edit is empty.
    auto title = [this](const QString& edit, const QString& current) {
        // A new graph keeps the title it already has when the edit is empty. When editing, an
        // empty edit clears the title.
        return !Editing() && edit.isEmpty() ? current : edit;
    };
    chart.SetTitle(title(MainTitle->text(), chart.Title()));
    chart.SetShowMainTitle(ShowMainTitle->isChecked());
    chart.SetXAxisTitle(title(XAxisTitle->text(), chart.XAxisTitle()));
    chart.SetShowXTitle(ShowXTitle->isChecked());
    chart.SetYAxisTitle(title(YAxisTitle->text(), chart.YAxisTitle()));
    chart.SetShowYTitle(ShowYTitle->isChecked());
    chart.SetLegendTitle(title(LegendTitle->text(), chart.LegendTitle()));
    chart.SetShowLegendTitle(ShowLegendTitle->isChecked());
    // Combo indices are cast straight to chart values, which relies on the item orders set up in
    // buildFontsPage.
    chart.SetTitleBoxStyle(static_cast<TPylBoxStyle>(TitleBox->currentIndex()));
    chart.SetLegendBoxStyle(static_cast<TPylBoxStyle>(LegendBox->currentIndex()));
    chart.SetLegendPos(static_cast<quint8>(LegendPos->currentIndex()));

    chart.SetTitleFont(TitleEx->font());
    chart.SetAxesLabelFont(AxesEx->font());
    chart.SetAxisLargeFont(LargeAxEx->font());
    chart.SetAxisSmallFont(SmallAxEx->font());
    chart.SetLegendFont(LegendEx->font());

    chart.SetBackgroundColor(ChartBack->Color());
    chart.SetGridBackgroundColor(GridBack->Color());
    chart.SetTitleBackgroundColor(TitleBack->Color());
    chart.SetLegendBackgroundColor(LegendBack->Color());
    chart.SetAxesColor(AxesColor->Color());
    chart.SetGridColor(GridColor->Color());
    chart.SetStatsLinesColor(StatsColor->Color());

    chart.SetOutlineShapes(OutlineShapes->isChecked());
    chart.SetOutlineSymbols(OutlineSymbols->isChecked());
    chart.SetDrawGrid(DrawGrid->isChecked());
    // Checking the alternate printing method turns API hatching off.
    chart.SetUseAPIHatching(!AltHatchPrint->isChecked());
    // One colour is set per list row; the row index is the series number.
    for (int i = 0; i < PlotSeries->count(); ++i)
        chart.SetSeriesColor(i, PlotSeries->item(i)->data(Qt::UserRole).toInt());
    chart.SetAxesStyle(static_cast<quint8>(AxesStyle->currentIndex()));
    chart.SetGridStyle(static_cast<quint8>(GridStyle->currentIndex()));
    // Indices 0 to 9 become widths 1 to 10, the inverse of the clamp in fillFromChart.
    chart.SetAxesWidth(AxesWidth->currentIndex() + 1);
    chart.SetGridWidth(GridWidth->currentIndex() + 1);
    chart.SetPatternedBars(MonoPlot->isChecked());
    for (int i = 0; i < PatternSeries->count(); ++i)
        chart.SetSeriesPattern(i, PatternSeries->item(i)->data(Qt::UserRole).toInt());
}

int TBaseGraphDialog::HelpTopicOfPage() const
{
    const QWidget* page = PageControl1->currentWidget();
    if (page == TitlesPage)
        return TitlesHelpTopic;
    if (page == FontsPage)
        return FontsHelpTopic;
    if (page == ColorsPage)
        return ColorsHelpTopic;
    if (page == LinesPage)
        return LinesHelpTopic;
    // Subclass pages, the selection page and anything else fall through to the base dialog's
    // topic.
    return TBaseSelDialog::HelpTopicOfPage();
}
