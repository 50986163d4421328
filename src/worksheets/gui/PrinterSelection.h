#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;

// The program's current printer, shared by every document window: each
// window remembers its own printer (index and name) and selects it when it is
// activated; printer dialogs change the selection.

// The system's printers in the order a printer index counts (from 0).
QStringList PrinterNames();
// Replaces the list of printers (nullptr: the system's list again). Used
// where no printers are installed, such as tests.
void SetPrinterListSource(std::function<QStringList()> source);
// Index of the system's default printer, or -1 when there are no printers.
int DefaultPrinterIndex();
bool PrintersExist();

// The index of the selected printer: the default printer's index while -1
// is selected; -1 when there are no printers.
int CurrentPrinterIndex();
// -1 (or an index past the list) selects the default printer.
void SelectPrinter(int index);
// Name of the printer at index, empty outside the list.
QString PrinterNameAt(int index);

// The device of the selected printer (PDF output when there are no printers).
QPrinter& CurrentPrinter();
// Takes the printer chosen in a print or printer-setup dialog on CurrentPrinter
// as the selection.
void SyncPrinterSelection();
