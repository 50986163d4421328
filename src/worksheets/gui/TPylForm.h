#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "worksheets/TUndoStack.h"
#include "worksheets/gui/TWindowPlacement.h"

class QCloseEvent;
class QDataStream;
class QKeyEvent;

// The kinds of document window the workspace holds at most one of each.
enum class TWindowKind { None, StatusWindow, DataEditor, ResultsWindow, GraphWindow, Notepad };

// Base of every document window shown inside the main window. It owns the
// window's undo stack and offers the virtual operations through which the
// main window routes its generic commands (undo, clipboard, print, font,
// format, export, page setup) to the active document window.
//
// Every window class keeps its settings under idents formed from its class
// name in section "WindowsInfo": the placement (the class name alone),
// "_Deci", "_Printer", "PageMarg", "PrintBorder" and "_Font". The window's
// desktop record is its placement, printer name and decimal places.
//
// The form lives inside a QMdiSubWindow (or alone as a top-level window);
// placements describe that outer window.
class TPylForm : public QWidget {
    Q_OBJECT
public:
    // className names the window's class in its settings keys ("TDataEditor").
    explicit TPylForm(const QString& className, QWidget* parent = nullptr);
    ~TPylForm() override;

    const QString& ClassName() const { return FClassName; }
    TUndoStack& UndoStack() { return *FUndoStack; }
    const TUndoStack& UndoStack() const { return *FUndoStack; }

    // The generic operations; the base does nothing (GetModified: false).
    virtual bool GetModified() const { return false; }
    virtual void SetModified(bool) {}
    virtual void Save() {}
    virtual void Export() {}
    virtual void Print() {}
    virtual void ChooseFont() {}
    // When printers exist and the current printer differs from the window's:
    // takes the current one and, unless a desktop is being read, saves it.
    virtual void PrinterChanged();
    virtual void Cut() {}
    virtual void Copy() {}
    virtual void Paste() {}
    virtual void Delete() {}
    virtual void SelectAll() {}
    virtual void Format() {}
    // The page-setup dialog on the window's margins.
    virtual void PageSetup();
    // Undo(1) / Redo(1) on the window's stack.
    virtual void Undo();
    virtual void Redo();
    // Shows "Modified" in the main window's indicator when GetModified, else
    // clears it.
    virtual void UpdateStatus();

    // Named operations of the notebook windows (results, graphs) and of the
    // notepad, reached by the main window's enabling rules: whether the
    // window shows nothing, removing its current page, and whether text is
    // selected (Cut and Copy of the notepad).
    virtual bool IsEmpty() const { return false; }
    virtual void DeletePage() {}
    virtual bool HasSelectedText() const { return false; }

    // ---- Settings and desktop record ------------------------------------------
    // Section of every window setting.
    static constexpr const char* SettingsSection = "WindowsInfo";
    // Whether a desktop is being read (the workspace answers; false when no
    // query is installed). While it is, windows neither load nor write their
    // settings: the desktop record supplies them.
    static void SetDesktopLoadingQuery(std::function<bool()> query);
    static bool DesktopLoading();

    int Decimals() const { return FDecimals; }
    // Stores n and writes it to the settings ("_Deci").
    virtual void SetDecimals(int n);

    double MarginLeft() const { return FMarginLeft; }
    double MarginRight() const { return FMarginRight; }
    double MarginTop() const { return FMarginTop; }
    double MarginBottom() const { return FMarginBottom; }
    bool PrintBorder() const { return FPrintBorder; }
    // Store and write "PageMarg" (inches, 2 decimals) and "PrintBorder".
    void SetPageMargins(double left, double right, double top, double bottom);
    void SetPrintBorder(bool on);

    bool LayoutChanged() const { return FLayoutChanged; }
    void SetLayoutChanged(bool on) { FLayoutChanged = on; }
    QString ExportFileName() const { return FExportFileName; }
    void SetExportFileName(const QString& name) { FExportFileName = name; }

    int PrinterIndex() const { return FPrinterIndex; }
    QString PrinterName() const { return FPrinterName; }
    // "_Printer": index and name joined by ",".
    virtual void SavePrinterSetting();
    // Selects the stored printer (by index when the name there matches, else
    // by name, else the default), then reads margins and border.
    virtual void LoadPrinterSettings();
    virtual void WritePrinter(QDataStream& stream);
    virtual void ReadPrinter(QDataStream& stream);
    // "_Font": name, size and style integer joined by ",". Loading leaves the
    // font unchanged when the key is absent.
    virtual void SaveFontSetting(const QFont& font);
    virtual void LoadFontSetting(QFont& font);
    // Placement, printer and decimals.
    virtual void SaveSettings();
    virtual void LoadSettings();
    // The desktop record: placement (10 integers), printer name, decimal
    // places (16 bits); all little-endian.
    virtual void SaveToStream(QDataStream& stream);
    virtual void LoadFromStream(QDataStream& stream);

    // The window that is placed: the enclosing QMdiSubWindow, else the form.
    QWidget* PlacedWindow() const;
    TWindowPlacement Placement() const;
    // Normal rectangle first, then the minimized or maximized state.
    void ApplyPlacement(const TWindowPlacement& placement);
    // Writes the placement under the class name.
    void SavePlacement();
    // The placement stored under the class name (invalid when none).
    TWindowPlacement StoredPlacement() const;

    // Pushes an item on the window's stack; when the oldest item had to be
    // dropped, says "Undo Stack is full; only the last %d actions can be
    // undone". Returns what the stack's Push returned.
    bool PushUndoItem(std::unique_ptr<TUndoItem> item, bool freeze);

    // While a wait cursor is shown the document windows cannot be closed
    // (except by the close-all of the workspace).
    void SetCloseEnabled(bool enable);
    bool CloseEnabled() const { return FCloseEnabled; }

    // Window activation: selects the window's own printer, UpdateStatus.
    virtual void Activated();

protected:
    // Esc while an operation runs asks to abort it.
    void keyPressEvent(QKeyEvent* event) override;
    // Refuses to close while closing is disabled, unless every window is
    // being closed; otherwise saves the settings.
    void closeEvent(QCloseEvent* event) override;
    // The first show loads the settings unless a desktop is being read.
    void showEvent(QShowEvent* event) override;
    // Follows the enclosing sub-window (moves, resizes, activation).
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Whether the first show has happened.
    bool Shown() const { return FShown; }

private:
    void attachPlacedWindow();
    // Margins ("PageMarg") and border ("PrintBorder") from the settings.
    void loadPageSettings();

    QString FClassName;
    std::unique_ptr<TUndoStack> FUndoStack;
    bool FCloseEnabled = true;
    int FDecimals = 3;
    double FMarginLeft = 1, FMarginRight = 1, FMarginTop = 1, FMarginBottom = 1;
    bool FPrintBorder = false;
    bool FLayoutChanged = false;
    QString FExportFileName;
    int FPrinterIndex = -1;
    QString FPrinterName;
    bool FShown = false;
    QWidget* FWatched = nullptr;
    // The last rectangle of the placed window in the normal state.
    QRect FNormalRect;
};
