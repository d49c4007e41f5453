/*
 * Lists printer names, finds a name's paper and opens a printer by name. The name is the handle:
 * each lookup asks for the printer again, so one that has gone is noticed at the next call. The
 * PDF entry is told apart by comparing names alone.
 */
#include "platform/printers.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace vx {

namespace {

std::function<QStringList()>& source() {
    static std::function<QStringList()> s;
    return s;
}

QSizeF twips(const QPageSize& size) {
    const QSizeF inches = size.size(QPageSize::Inch);
    // Letter paper, 8.5 by 11 inches, gives 12240 by 15840.
    return QSizeF(inches.width() * 1440, inches.height() * 1440);
}

} // namespace

QStringList InstalledPrinters() {
    if (source()) return source()();
    QStringList names = QPrinterInfo::availablePrinterNames();
    names << QString::fromLatin1(PdfPrinterName);
    return names;
}

void setPrinterSource(std::function<QStringList()> s) {
    source() = std::move(s);
}

bool PrinterExists(const QString& name) {
    return InstalledPrinters().contains(name, Qt::CaseSensitive);
}

bool isPdfPrinter(const QString& name) {
    return name == QString::fromLatin1(PdfPrinterName);
}

QSizeF printerPaper(const QString& name) {
    if (!isPdfPrinter(name)) {
        const QPageSize size = QPrinterInfo::printerInfo(name).defaultPageSize();
        // An unknown name gives an invalid size, so it falls through to A4.
        if (size.isValid()) return twips(size);
    }
    return twips(QPageSize(QPageSize::A4));
}

double printerResolution(const QString& name) {
    return openPrinter(name, QString())->resolution();
}

std::unique_ptr<QPrinter> openPrinter(const QString& name, const QString& pdfPath) {
    std::unique_ptr<QPrinter> printer;
    if (isPdfPrinter(name)) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath);
    } else {
        printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    }
    // Puts the painter's origin at the paper's corner instead of the printable area's, as the
    // document's coordinates expect.
    printer->setFullPage(true);
    return printer;
}

} // namespace vx
