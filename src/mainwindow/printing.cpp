// Printing of views: the document composed in the print preview, its page
// header, orientation and page numbers, the tables of the reports laid out
// in the hidden print grid, the chart page on a landscape page, and sending
// the document to the chosen printer or PDF file.

#include "analysis/chartsettings.h"
#include "analysis/reporttables.h"
#include "charts/chartpage.h"
#include "charts/drawerrors.h"
#include "charts/drawprimitives.h"
#include "charts/measuredrecording.h"
#include "charts/printcanvas.h"
#include "frame/appstate.h"
#include "frame/language.h"
#include "frame/shellhooks.h"
#include "frame/writefailure.h"
#include "mainwindow/frmmain.h"
#include "guibase/printgrid.h"
#include "mainwindow/propertysheet.h"
#include "platform/chartpane.h"
#include "platform/filenames.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/printers.h"
#include "platform/printpreview.h"
#include "platform/safewrite.h"
#include "platform/vxerror.h"
#include "views/dispatcher.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>

namespace vx {

namespace {

constexpr double PageNumberGap = 300; // twips below the bottom margin

QString label(const char* key, const char* english) {
    return uiText(key, english) + QStringLiteral(": ");
}

bool isReport(const QString& view) {
    return FindPrintedReport(view) != nullptr;
}

// The main window's own views, and the grid views of the analyses.
bool isSheetOrGrid(const QString& view) {
    for (const char* v : {"Problem", "Factor", "RespVar", "Data", "Design", "Study"})
        if (view == QString::fromLatin1(v)) return true;
    return FindGridView(view) != nullptr;
}

// A chart page recorded once, in the printer's dots, and played on the page
// whenever the page is painted.
class ChartPicture : public PagePicture {
public:
    ChartPicture(std::shared_ptr<const MeasuredRecording> page, double dpi, int32_t width,
                 int32_t height)
        : m_page(std::move(page)), m_dpi(dpi), m_width(width), m_height(height) {}

    void paint(QPainter& p) const override {
        p.save();
        p.scale(1440.0 / m_dpi, 1440.0 / m_dpi);
        {
            PrintCanvas canvas(p, m_width, m_height);
            m_page->replay(canvas);
        }
        p.restore();
    }

private:
    std::shared_ptr<const MeasuredRecording> m_page;
    double m_dpi;
    int32_t m_width, m_height;
};

int32_t toDots(double twips, double dpi) {
    // The product is whole; the quotient goes to the nearest whole number.
    const auto r = num::toInt32(std::round(twips) * std::round(dpi) / 1440.0);
    if (!r) throw VxError(ErrOverflow, QStringLiteral("Overflow"));
    return *r;
}

} // namespace

// ---------------------------------------------------------------- composing

void frmMain::PrintLabelValue(const QString& label, const QString& value) {
    vP->doc().Text(label, true);
    vP->doc().Paragraph(value);
}

namespace {

const Study& requireStudy() {
    if (!app().CurStudy) throw VxError(ErrInvalidCall, QStringLiteral("No study is selected"));
    return *app().CurStudy;
}

} // namespace

void frmMain::printGrid(const FlexGrid& grid) {
    const Problem& p = *app().ThisProblem();
    // The design viewer can show a study that is still being set up, before
    // any study is selected; its page then names the study it shows.
    const Study& study = app().CurStudy || !app().DlgStudy ? requireStudy() : *app().DlgStudy;
    PrintLabelValue({}, label("Problem", "Problem") + p.sName);
    PrintLabelValue({}, label("Study", "Study") + study.sName);
    vP->doc().Paragraph(QStringLiteral(" "));
    vP->doc().Table(printTableOf(grid));
}

void frmMain::composeView(const QString& view) {
    PrintDoc& d = vP->doc();
    d.StartDoc();
    if (view == u"Data" || FindGridView(view)) {
        printGrid(*grdMain);
    } else if (view == u"Design") {
        if (!m_designGrid) throw VxError(ErrInvalidCall, QStringLiteral("No design is shown"));
        printGrid(*m_designGrid);
    } else {
        for (const SheetLine& line : propertySheet(view, true))
            PrintLabelValue(line.label, line.value);
    }
}

// The report is composed by the analyses' side; each of its tables is laid
// out in the print grid, as a grid prints it.
void frmMain::composeReport(const ReportView& report) {
    PrintDoc& d = vP->doc();
    const Problem& p = *app().ThisProblem();
    const Study& s = requireStudy();
    d.Orientation = PrintOrientation::Portrait;
    d.StartDoc();
    const PrintedReport r = report.compose(p, s, app().TheStats());
    d.Paragraph(r.title, true);
    for (const PrintedReport::Line& line : r.heading)
        PrintLabelValue(line.label, line.value);
    d.Paragraph(QStringLiteral(" "));
    for (const PrintedReport::Part& part : r.parts) {
        for (const QString& text : part.above)
            d.Paragraph(text);
        copyToGrid(part.table, printLayoutGrid());
        d.Table(printTableOf(printLayoutGrid()));
    }
}

void frmMain::composeChartPage() {
    PrintDoc& d = vP->doc();
    d.Header.clear();
    d.Orientation = PrintOrientation::Landscape;
    d.StartDoc();
    const double dpi = printerResolution(settings().VRXprinter);
    const int32_t pageWidth = toDots(d.PageWidth(), dpi);
    const int32_t pageHeight = toDots(d.PageHeight(), dpi);
    int32_t width = pageWidth, height = pageHeight;
    const ChartStyle style = chartStyleFromSettings();
    SetPrintArea(width, height, picMain->width(), picMain->height(), style);
    // Markers and texts keep the least size they have on the screen.
    drawState().PixelUnits = dpi / ScreenPixelsPerInch;
    auto page = std::make_shared<MeasuredRecording>();
    ChartPage& charts = chartPage();
    charts.LabelFontName = lblAnnotate->font().family();
    DrawErrors errors;
    charts.gphDrawAll(*page, width, height, TargetPrinter, style, errors);
    d.Picture(std::make_shared<ChartPicture>(page, dpi, pageWidth, pageHeight));
    if (!errors.empty()) ErrorBox(errors.text());
}

// Numbers every page below its bottom margin, when there is more than one.
void frmMain::addPageNumbers() {
    PrintDoc& d = vP->doc();
    const int pages = d.PageCount();
    if (pages <= 1) return;
    for (int i = 1; i <= pages; ++i) {
        d.StartOverlay(i);
        d.CurrentX = d.MarginLeft;
        d.CurrentY = d.PageHeight() - d.MarginBottom + PageNumberGap;
        QString text = GetTextSpaced(QStringLiteral("PrtMsg2"));
        ReplacePercentS(text, QString::number(i));
        d.Paragraph(text + QString::number(pages));
        d.EndOverlay();
    }
}

// ---------------------------------------------------------------- printing

bool frmMain::PrintIt(const QString& viewName) {
    bool composed = false;
    const bool ok = Guarded(QStringLiteral("PrintIt"), [&] {
        Settings& s = settings();
        AppState& a = app();
        if (s.VRXprinter.isEmpty()) choosePrinter();
        if (s.VRXprinter.isEmpty()) {
            ErrorBox(uiText("MNerr5", "No printer has been chosen."));
            return;
        }
        if (!PrinterExists(s.VRXprinter)) {
            ErrorBox(FormatPercentS(uiText("MNerr6", "The printer '%s' is not installed."),
                                    s.VRXprinter));
            return;
        }
        PrintDoc& d = vP->doc();
        // The report on show is printed again as it was composed.
        if (viewName.isEmpty() && isReport(a.CurView) && d.PageCount() > 0 && !d.Error) {
            composed = true;
            printDocument();
            return;
        }

        d.Preview = true;
        d.DocName = QStringLiteral("Varidex document");
        d.PrinterName = s.VRXprinter;
        const QSizeF paper = printerPaper(s.VRXprinter);
        d.setPaperSize(paper.width(), paper.height());
        if (viewName.isEmpty() && (iChartTools & 1)) {
            composeChartPage();
            d.EndDoc();
            composed = true;
            vP->refresh();
            printDocument();
            return;
        }

        d.FontName = d.HeaderFontName = s.TextFont;
        d.FontSize = d.HeaderFontSize = s.TextSize;
        d.Header = s.CompanyName + QStringLiteral("| |") + label("Date", "Date") +
                   QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
        d.Orientation = PrintOrientation::Portrait;
        const QString view = viewName.isEmpty() ? a.CurView : viewName;

        if (isSheetOrGrid(view)) {
            // A free-form study prints without the empty rows at the end of
            // its grid; the grid shows them again whatever happens.
            std::vector<std::pair<int, int>> hidden; // row, height
            const auto showAgain = [&] {
                for (const auto& [r, h] : hidden) grdMain->setRowHeight(r, h);
            };
            try {
                if (view == u"Data" && a.CurStudy && (a.CurStudy->iDesFlag & DesUnstructured) &&
                    grdMain->cols() > 1)
                    for (int r = grdMain->rows() - 1; r >= grdMain->fixedRows(); --r) {
                        if (!grdMain->text(r, 1).trimmed().isEmpty()) break;
                        if (grdMain->rowHeight(r) == 0) continue;
                        hidden.emplace_back(r, grdMain->rowHeight(r));
                        grdMain->setRowHeight(r, 0);
                    }
                composeOriented(s.ForcePortrait != 0, [&](PrintOrientation o) {
                    d.Orientation = o;
                    composeView(view);
                    return d.PageCount();
                });
            } catch (...) {
                showAgain();
                d.KillDoc();
                throw;
            }
            showAgain();
        } else if (isReport(view)) {
            try {
                composeReport(*FindPrintedReport(view));
            } catch (...) {
                d.KillDoc();
                throw;
            }
        } else {
            d.KillDoc();
            return;
        }
        d.EndDoc();
        addPageNumbers();
        composed = true;
        vP->refresh();
        printDocument();
    });
    if (!ok || !composed) vP->doc().Error = true;
    return ok && composed;
}

bool frmMain::ViewPrintable() const {
    const QString& view = app().CurView;
    return (iChartTools & 1) || isSheetOrGrid(view) || isReport(view);
}

void frmMain::PrintGrid(const FlexGrid& grid) {
    m_designGrid = &grid;
    PrintIt(QStringLiteral("Design"));
    m_designGrid = nullptr;
}

void frmMain::printDocument() {
    PrintDoc& d = vP->doc();
    const QString printer = settings().VRXprinter;
    QString pdf;
    if (isPdfPrinter(printer)) {
        FileDialogRequest r;
        r.save = true;
        r.confirmOverwrite = true;
        r.title = uiText("PRNpdf", "Print to a PDF file");
        r.folder = settings().DataDir;
        r.fileName = QFileInfo(app().ThisProblem()->sPathFileName).completeBaseName() +
                     QStringLiteral(".pdf");
        r.filter = QStringLiteral("PDF (*.pdf *.PDF)");
        r.defaultExtension = QStringLiteral(".pdf");
        pdf = askFile(r);
        if (pdf.isEmpty()) return; // cancelled: nothing is printed
        if (QFileInfo(pdf).suffix().isEmpty()) pdf += r.defaultExtension;
    }

    QProgressDialog progress(GetTextSpaced(QStringLiteral("PrtMsg1")) +
                                 QString::number(d.PageCount()),
                             uiText("Cancel", "Cancel"), 0, d.PageCount(), this);
    progress.setObjectName(QStringLiteral("frmPrinting"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    const auto onPage = [&](int page) {
        progress.setValue(page - 1);
        return !progress.wasCanceled();
    };
    QString error;
    bool printed = false;
    if (!pdf.isEmpty()) {
        // The PDF engine takes a failed write for a finished file; so the
        // document is made in memory and written by the path that checks
        // every byte and keeps the old file when one fails.
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        printed = vP->printPdf(bytes, printerResolution(printer), &error, onPage);
        QString why;
        if (printed && !WriteWholeFile(pdf, bytes.data(), &why)) {
            printed = false;
            error = WriteFailureMessage(uiText("MNerr4", "Could not write the file") + u' ' + pdf,
                                        why);
        }
    } else {
        auto device = openPrinter(printer, QString());
        device->setDocName(d.DocName);
        printed = vP->print(*device, &error, onPage);
    }
    progress.setValue(d.PageCount());
    if (!printed && progress.wasCanceled()) return;
    if (!error.isEmpty()) throw VxError(ErrFile, error);
}

} // namespace vx
