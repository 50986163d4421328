#pragma once

#include <QFont>
#include <functional>

#include "analyses/gui/TBaseSelDialog.h"

class QCheckBox;
class QComboBox;
class QFontDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TColorBox;
class TPylBaseChart;
class TStyleBox;

// The base of the graph dialogs: the variable selection of the analysis dialogs plus four
// pages of appearance shared by every graph: "Titles", "Fonts", "Colors" and "Lines &&
// Patterns".
//
// Use: construct with the data set and, to edit a graph, its chart (the dialog is then filled
// from the chart and its Select page is hidden; without a chart a new graph starts from the
// remembered settings of section "Graphs"); exec(); on Accepted call the dialog's Apply...
// operation on the chart. OK remembers the settings (also when editing); when editing it does
// not check the variable selection.
//
// Rules: MonoPlot disables the colour boxes and their labels; a series colour or pattern can
// be set only while a line of its list is selected; a width above 1 makes the matching style
// solid and a style other than solid makes the width 1; each title edit is enabled only while
// its check box is checked and enabled.
class TBaseGraphDialog : public TBaseSelDialog {
    Q_OBJECT
public:
    static constexpr int TitlesHelpTopic = 257000;
    static constexpr int FontsHelpTopic = 258000;
    static constexpr int ColorsHelpTopic = 259000;
    static constexpr int LinesHelpTopic = 260000;
    // Lines of the series lists when editing (all colours, the first patterns).
    static constexpr int PatternLines = 8;

    // chart: the graph being edited, or nullptr for a new graph. The chart must outlive the
    // dialog.
    TBaseGraphDialog(TAzi2Dat& data, TPylBaseChart* chart, QWidget* parent = nullptr);

    TPylBaseChart* Chart() const { return FChart; }
    bool Editing() const { return FChart != nullptr; }
    // Shows the Fonts page (the graph window's font command).
    void ShowFontsFirst();

    // Titles, show flags, boxes, legend position, fonts, colours, outlines, grid, hatching,
    // series colours and patterns, line styles and widths onto the chart. When a new graph is
    // made, an empty title edit leaves the title its data preparation gave the chart.
    void ApplyBaseSettings(TPylBaseChart& chart) const;

    int HelpTopicOfPage() const override;

    // An empty data set for editing a graph when no data file is open.
    static TAzi2Dat& NoData();

    // Opens the font dialog on a font and returns true with the chosen font on OK. The
    // default runs FD; tests replace it.
    std::function<bool(QFont&)> FontChooser;

    // Titles page.
    QWidget* TitlesPage = nullptr;
    QCheckBox* ShowMainTitle = nullptr;
    QCheckBox* ShowXTitle = nullptr;
    QCheckBox* ShowYTitle = nullptr;
    QCheckBox* ShowLegendTitle = nullptr;
    QLineEdit* MainTitle = nullptr;
    QLineEdit* XAxisTitle = nullptr;
    QLineEdit* YAxisTitle = nullptr;
    QLineEdit* LegendTitle = nullptr;
    // Fonts page: buttons and example labels paired by their "tag" property (6, 2, 3, 4, 5).
    QWidget* FontsPage = nullptr;
    QPushButton* TitleBtn = nullptr;
    QPushButton* AxesBtn = nullptr;
    QPushButton* LargeAxBtn = nullptr;
    QPushButton* SmallAxBtn = nullptr;
    QPushButton* LegendBtn = nullptr;
    QLabel* TitleEx = nullptr;
    QLabel* AxesEx = nullptr;
    QLabel* LargeAxEx = nullptr;
    QLabel* SmallAxEx = nullptr;
    QLabel* LegendEx = nullptr;
    QComboBox* TitleBox = nullptr;
    QComboBox* LegendPos = nullptr;
    QComboBox* LegendBox = nullptr;
    QFontDialog* FD = nullptr;
    // Colors page; the colour boxes and their labels carry the "tag" property 1.
    QWidget* ColorsPage = nullptr;
    TColorBox* ChartBack = nullptr;
    TColorBox* GridBack = nullptr;
    TColorBox* TitleBack = nullptr;
    TColorBox* LegendBack = nullptr;
    TColorBox* AxesColor = nullptr;
    TColorBox* GridColor = nullptr;
    TColorBox* StatsColor = nullptr;
    QCheckBox* MonoPlot = nullptr;
    QListWidget* PlotSeries = nullptr;  // each line carries its colour (Qt::UserRole)
    QGroupBox* SeriesColorGroup = nullptr;
    TColorBox* SeriesColor = nullptr;
    // Lines & Patterns page.
    QWidget* LinesPage = nullptr;
    TStyleBox* AxesStyle = nullptr;
    TStyleBox* GridStyle = nullptr;
    TStyleBox* AxesWidth = nullptr;
    TStyleBox* GridWidth = nullptr;
    QCheckBox* OutlineShapes = nullptr;
    QCheckBox* OutlineSymbols = nullptr;
    QCheckBox* DrawGrid = nullptr;
    QCheckBox* AltHatchPrint = nullptr;
    QListWidget* PatternSeries = nullptr;  // each line carries its pattern (Qt::UserRole)
    QGroupBox* SeriesPatternGroup = nullptr;
    QLabel* SeriesPatternLabel = nullptr;
    TStyleBox* SeriesPattern = nullptr;

public slots:
    void accept() override;
    void FontBtnClick(QPushButton* button);
    void PlotSeriesClick();
    void PatternSeriesClick();
    void SeriesColorChange();
    void SeriesPatternChange();
    void MonoPlotClick();
    void AxesWidthChange();
    void GridWidthChange();
    void AxesStyleChange();
    void GridStyleChange();
    void ShowMainTitleClick();
    void ShowXTitleClick();
    void ShowYTitleClick();
    void ShowLegendTitleClick();

protected:
    // Writes the keys of section "Graphs"; derived dialogs add their own keys after it.
    void SaveOptions() override;
    // Enables or disables a title check box with its edit. Disabling unchecks it; enabling a
    // disabled box reads its check from the ident of section "Graphs".
    void SetTitleBoxEnabled(QCheckBox* box, bool enabled, const char* ident);
    // Inserts an appearance page before the Select page.
    void AddPage(QWidget* page, const QString& caption);

private:
    void buildTitlesPage();
    void buildFontsPage();
    void buildColorsPage();
    void buildLinesPage();
    void fillFromChart(const TPylBaseChart& chart);
    void fillFromSettings();
    void setColorLines(const std::vector<qint32>& colors);
    void setPatternLines(const std::vector<qint32>& patterns);
    void setFont(QLabel* example, const QFont& font);
    QLabel* exampleOfTag(int tag) const;

    TPylBaseChart* FChart = nullptr;
};
