#pragma once
// The printers the program prints on: those the system's print service
// (CUPS) lists, in its order, and after them a PDF file under a fixed name
// of its own, so that printing works on a machine without any printer. The
// name is stored in the settings and so is never translated.

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;

namespace vx {

inline constexpr const char* PdfPrinterName = "PDF file";

// Every printer the program can print on, the PDF file last.
QStringList InstalledPrinters();
// Replaces where the list comes from (tests stand in printers that are
// installed or removed); null brings back the system's list.
void setPrinterSource(std::function<QStringList()> source);
// Whether an installed printer has exactly that name (letter case counts).
bool PrinterExists(const QString& name);
bool isPdfPrinter(const QString& name);

// The printer's paper, upright, in twips: its default paper, A4 for the PDF
// file and whenever the system does not say.
QSizeF printerPaper(const QString& name);
// The dots per inch the printer prints at.
double printerResolution(const QString& name);
// A printer at its high resolution, ready for a document: the named one, or
// for the PDF file the file at pdfPath.
std::unique_ptr<QPrinter> openPrinter(const QString& name, const QString& pdfPath);

} // namespace vx
