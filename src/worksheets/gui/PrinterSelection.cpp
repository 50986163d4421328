#include "worksheets/gui/PrinterSelection.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace {

std::function<QStringList()>& ListSource()
{
    static std::function<QStringList()> source;
    return source;
}

int& SelectedIndex()
{
    static int index = -1;
    return index;
}

std::unique_ptr<QPrinter>& PrinterDevice()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

}  // namespace

QStringList PrinterNames()
{
    if (ListSource())
        return ListSource()();
    return QPrinterInfo::availablePrinterNames();
}

void SetPrinterListSource(std::function<QStringList()> source)
{
    ListSource() = std::move(source);
    SelectedIndex() = -1;
}

int DefaultPrinterIndex()
{
    const QStringList names = PrinterNames();
    if (names.isEmpty())
        return -1;
    if (ListSource())
        return 0;
    const int i = names.indexOf(QPrinterInfo::defaultPrinterName());
    return i < 0 ? 0 : i;
}

bool PrintersExist()
{
    return !PrinterNames().isEmpty();
}

int CurrentPrinterIndex()
{
    const int count = static_cast<int>(PrinterNames().size());
    const int i = SelectedIndex();
    return (i >= 0 && i < count) ? i : DefaultPrinterIndex();
}

QString PrinterNameAt(int index)
{
    const QStringList names = PrinterNames();
    return (index >= 0 && index < names.size()) ? names[index] : QString();
}

void SelectPrinter(int index)
{
    const int count = static_cast<int>(PrinterNames().size());
    SelectedIndex() = (index >= 0 && index < count) ? index : -1;
    if (PrinterDevice() && !ListSource()) {
        const QString name = PrinterNameAt(CurrentPrinterIndex());
        if (!name.isEmpty() && PrinterDevice()->printerName() != name)
            PrinterDevice()->setPrinterName(name);
    }
}

QPrinter& CurrentPrinter()
{
    if (!PrinterDevice()) {
        PrinterDevice() = std::make_unique<QPrinter>(QPrinter::HighResolution);
        SelectPrinter(SelectedIndex());
    }
    return *PrinterDevice();
}

void SyncPrinterSelection()
{
    if (!PrinterDevice() || ListSource())
        return;
    const int i = PrinterNames().indexOf(PrinterDevice()->printerName());
    if (i >= 0)
        SelectedIndex() = i;
}
