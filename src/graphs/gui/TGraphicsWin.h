#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "worksheets/gui/TPylForm.h"

class QAction;
class QMenu;
class QPagedPaintDevice;
class QTabWidget;
class TAziWorkspace;
class TPylBaseChart;
class TPylNewFileDlg;

// The one window that holds every graph made so far, titled "Azimara Graphs": a notebook with
// its tabs at the bottom whose pages each show one chart. It prints, copies, exports and edits
// the chart of the shown page, renames pages (double click on a tab) and deletes them with
// undo, warns before its graphs are lost, and writes all its pages into desktops.
//
// Making a graph (the graph commands, once per sample):
//
//     win.MakeGraph(std::make_unique<TAziHistChart>(), [&](TPylBaseChart& chart) {
//         // data, dialog settings, statistics, frequencies (see HistChartPreparation.h)
//     });
//
// A failure inside the preparation removes the half-made page and passes the error on.
class TGraphicsWin : public TPylForm {
    Q_OBJECT
public:
    static constexpr const char* WindowTitle = "Azimara Graphs";
    static constexpr const char* ClassNameText = "TGraphicsWin";

    // The graph editor: shows the dialog that suits the chart, filled from it (its Fonts page
    // first with fontsFirst), and returns the step that applies the confirmed dialog to the
    // chart, or an empty function when the user cancelled or no dialog suits the chart.
    using TApplyStep = std::function<void(TPylBaseChart& chart)>;
    using TGraphEditor =
        std::function<TApplyStep(TGraphicsWin& window, TPylBaseChart& chart, bool fontsFirst)>;

    // workspace gives the desktop for the closing question and takes the window as its graph
    // window; it may be null.
    explicit TGraphicsWin(TAziWorkspace* workspace = nullptr, QWidget* parent = nullptr);
    ~TGraphicsWin() override;

    // ---- Pages ----------------------------------------------------------------------------
    // A new page with the chart under the caption, appended (index -1, or a window without
    // pages) or inserted at index; it becomes the shown page and the window comes to the
    // front. Returns the page's index, -1 without a chart. A requested abort raises
    // SilentAbort after the page was removed again.
    int AddPage(std::unique_ptr<TPylBaseChart> chart, const QString& caption, int index);
    // Frees the page and its chart (no undo).
    void DeletePage(int index);
    int PageCount() const;
    int ActivePageIndex() const;
    void SetActivePage(int index);
    QString PageCaption(int index) const;
    void SetPageCaption(int index, const QString& text);
    // The chart on page index; nullptr while the window is being destroyed, without pages, for
    // an index out of range or a page without a chart.
    TPylBaseChart* ChartAt(int index) const;
    TPylBaseChart* ActiveChart() const;
    bool IsEmpty() const override { return ActiveChart() == nullptr; }
    QTabWidget* Notebook() const { return FNotebook; }

    // Graphs made or captions changed since the last desktop save.
    bool GraphsChanged() const { return FGraphsChanged; }
    void SetGraphsChanged(bool on) { FGraphsChanged = on; }

    // ---- Making, editing, deleting, renaming ------------------------------------------------
    // Adds a page with the chart captioned "P", runs prepare on it, switches its drawing on
    // and marks the graphs changed. Returns the page's index (-1 without a chart). When
    // prepare fails the page is deleted and the error passed on.
    int MakeGraph(std::unique_ptr<TPylBaseChart> chart,
                  const std::function<void(TPylBaseChart& chart)>& prepare);
    // Editing the shown graph through the installed graph editor: on confirmation the change
    // is recorded as a TGREditGraphUndoItem (drawing off, apply, derived data recomputed,
    // drawing on). Nothing without a chart or an editor.
    void EditGraph(bool fontsFirst);
    // EditGraph(false) when there is a chart.
    void GraphEditClick();
    // The confirmed part of an edit: apply changes the chart of the shown page under an undo
    // item. Nothing without a chart.
    void ApplyEdit(const TApplyStep& apply);
    static void SetGraphEditor(TGraphEditor editor);
    static const TGraphEditor& GraphEditor();
    // Deletes the shown page through a TGRDelPageUndoItem on the window's undo stack.
    void DeletePage() override;
    // Asks "Enter new tab label" with the caption preset; OK renames the page.
    void RenamePage(int index);
    // The rename itself: the tab caption and the chart's GraphName become text, and the
    // graphs are changed.
    void RenamePageTo(int index, const QString& text);

    // ---- Output -----------------------------------------------------------------------------
    bool GetModified() const override;
    void SetModified(bool modified) override;
    // Writes the shown chart again to its FileName in the kind of its extension (busy meanwhile),
    // or runs Export when it has none.
    void Save() override;
    // "Export graphs": a save dialog for the shown chart; the chosen type is remembered as
    // "ExGraphType" of section "ImportExport".
    void Export() override;
    // Exports the shown chart under fileName with the extension of filter entry filterIndex
    // (1-based, as in ExportFilter) and remembers it as the chart's FileName; then Save.
    void ExportAs(const QString& fileName, int filterIndex);
    // The export dialog's filter: the picture kinds in the order of PylExportExtensions.
    static QString ExportFilter();
    // The print dialog, then PrintTo on the chosen printer.
    void Print() override;
    // Prints the shown chart on a paged device with the window's margins and print border,
    // busy with "Printing..." meanwhile. Nothing without a chart.
    void PrintTo(QPagedPaintDevice& device, int copies, bool deviceMakesCopies = false);
    // Font: EditGraph(true).
    void ChooseFont() override;
    // Puts the shown chart on the clipboard.
    void Copy() override;

    // ---- Settings and desktop record ----------------------------------------------------------
    void LoadSettings() override;
    // The form record, the number of pages, each page's record and caption, the shown page.
    void SaveToStream(QDataStream& stream) override;
    void LoadFromStream(QDataStream& stream) override;

    // Given to the export dialog once it shows (tests answer it).
    std::function<void(TPylNewFileDlg&)> OnExportDialogShown;
    // The rename question (tests answer it): returns false on Cancel, else sets text.
    std::function<bool(const QString& current, QString& text)> OnAskPageName;
    QMenu* PopupMenu() const { return FPopup; }
    // The main window's Print, Copy and Edit Graph commands in the pop-up menu.
    void SetPopupActions(QAction* print, QAction* copy, QAction* editGraph);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool CloseQuery();
    void BringToFront();

    TAziWorkspace* FWorkspace;
    QTabWidget* FNotebook = nullptr;
    QMenu* FPopup = nullptr;
    bool FGraphsChanged = false;
    bool FDestroying = false;
};
