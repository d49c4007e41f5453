/*
 * Shows one held document in a preview widget and sends the same pages to a printer or a PDF
 * writer. The preview asks for its pages by a signal, answered by painting them on the pane's
 * private printer; real output goes through one shared page loop that can be stopped and reports
 * failures. The paper and orientation come from the document on both paths, so they must be set
 * there before a refresh or a print. The view is made late, so code that uses it first makes sure
 * that it exists.
 */
#include "platform/printpreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace vx {

QString previewZoomText(double percent) {
    // Rounds to the nearest whole number, halves upwards: 74.6 shows as 75%, 62.5 as 63%.
    return QStringLiteral("Zoom = ") + QString::number(std::lround(percent)) + u'%';
}

PrintPreview::PrintPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("vP"));

    const auto button = [this](const char* name, const QString& text, const QString& tip,
                               const std::function<void()>& act) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        // The actions capture the pane, not the view, which is still null while the buttons are
        // built; it is read at the click, after ensureView has made it.
        connect(b, &QToolButton::clicked, this, [this, act] {
            ensureView();
            act();
            showZoom();
        });
        return b;
    };
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(button("cmdPrevPage", QStringLiteral("<"), QStringLiteral("Previous page"),
                          [this] { view->setCurrentPage(view->currentPage() - 1); }));
    bar->addWidget(button("cmdNextPage", QStringLiteral(">"), QStringLiteral("Next page"),
                          [this] { view->setCurrentPage(view->currentPage() + 1); }));
    bar->addWidget(button("cmdZoomOut", QStringLiteral("-"), QStringLiteral("Zoom out"),
                          [this] { view->zoomOut(); }));
    bar->addWidget(button("cmdZoomIn", QStringLiteral("+"), QStringLiteral("Zoom in"),
                          [this] { view->zoomIn(); }));
    bar->addWidget(button("cmdFitWidth", QStringLiteral("Width"), QStringLiteral("Fit the width"),
                          [this] { view->fitToWidth(); }));
    bar->addWidget(button("cmdFitPage", QStringLiteral("Page"), QStringLiteral("Fit the page"),
                          [this] { view->fitInView(); }));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    bar->addWidget(lblStatus, 1);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addLayout(bar);
}

// A printer, even one that only ever makes PDF, asks the print system for
// its printers when it is made, which costs the program's start a good part
// of its time; so the pages' view and its printer wait until the pane is
// first shown or used.
void PrintPreview::ensureView() {
    if (view) return;
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat); // never sent anywhere
    setUpPrinter(*m_printer);
    view = new QPrintPreviewWidget(m_printer.get(), this);
    view->setObjectName(QStringLiteral("vPpages"));
    view->setZoomMode(QPrintPreviewWidget::FitToWidth);
    connect(view, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* p) { paintPages(p); });
    connect(view, &QPrintPreviewWidget::previewChanged, this, [this] { showZoom(); });
    // Wheel events arrive at the view's inner widgets, not at the pane, so the filter goes on each
    // of them. Only children that exist at this moment are covered.
    for (QWidget* w : view->findChildren<QWidget*>()) w->installEventFilter(this);
    // The bar is already in the layout; index 0 puts the pages above it, and the stretch gives
    // them the spare height.
    m_layout->insertWidget(0, view, 1);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    view->show();
}

void PrintPreview::showEvent(QShowEvent* event) {
    ensureView();
    QWidget::showEvent(event);
}

// Defined here because the unique_ptr member needs the complete QPrinter type to delete it.
PrintPreview::~PrintPreview() = default;

// The size passed is the upright paper, even for landscape; the orientation does the turning, so
// swapping the sides here would turn the page twice. The fuzzy match lets a rounded size find its
// standard paper: 11906 twips are about 8.268 inches, close enough to A4's width.
QPageLayout PrintPreview::pageLayout() const {
    const QPageSize paper(QSizeF(m_doc.paperWidth() / 1440.0, m_doc.paperHeight() / 1440.0),
                          QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(paper,
                       m_doc.Orientation == PrintOrientation::Landscape ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// Used for the preview's printer and the real one alike, which keeps their geometry equal. The
// printer's margins are zero because the document's own are already part of its items' positions.
void PrintPreview::setUpPrinter(QPrinter& printer) const {
    printer.setPageLayout(pageLayout());
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!m_doc.DocName.isEmpty()) printer.setDocName(m_doc.DocName);
}

void PrintPreview::refresh() {
    ensureView();
    // Must come before the update, which paints the pages at once with the printer's current
    // layout.
    setUpPrinter(*m_printer);
    view->updatePreview();
    showZoom();
}

double PrintPreview::zoomPercent() const {
    // Even this const query may have to build the view, since the zoom is kept there.
    const_cast<PrintPreview*>(this)->ensureView();
    return view->zoomFactor() * 100.0;
}

QString PrintPreview::statusText() const {
    return lblStatus->text();
}

void PrintPreview::showZoom() {
    const double zoom = zoomPercent();
    lblStatus->setText(previewZoomText(zoom));
    // One zoom step can reach this twice, from the button and from the view's own signal;
    // comparing with the last value emits the change once. The starting value of -1 is no real
    // zoom, so the first call emits.
    if (zoom != m_lastZoom) {
        m_lastZoom = zoom;
        emit zoomChanged(zoom);
    }
}

void PrintPreview::paintPages(QPrinter* printer) {
    QPainter painter(printer);
    const double dpi = printer->resolution();
    for (int page = 1; page <= m_doc.PageCount(); ++page) {
        // An active painter already has its first page, so three pages need two breaks.
        if (page > 1) printer->newPage();
        m_doc.paintPage(painter, page, dpi, dpi);
    }
}

bool PrintPreview::paintAll(QPainter& painter, QPagedPaintDevice& device, double dpi,
                            QString* error, const std::function<bool(int)>& progress) {
    for (int page = 1; page <= m_doc.PageCount(); ++page) {
        // Asked before the page break, so stopping does not leave a fresh blank page behind.
        if (progress && !progress(page)) {
            if (error) *error = QStringLiteral("Printing was stopped");
            return false;
        }
        if (page > 1 && !device.newPage()) {
            if (error) *error = QStringLiteral("The printer refused a new page");
            return false;
        }
        m_doc.paintPage(painter, page, dpi, dpi);
    }
    // Ended here rather than by the destructor, because a failure to finish the output is only
    // reported by this call. The earlier returns leave the painter active, which the callers use
    // to tell the cases apart.
    if (!painter.end()) {
        if (error) *error = QStringLiteral("The document could not be finished on the printer");
        return false;
    }
    return true;
}

bool PrintPreview::print(QPrinter& printer, QString* error,
                         const std::function<bool(int)>& progress) {
    setUpPrinter(printer);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error) *error = QStringLiteral("The printer could not be opened");
        return false;
    }
    const bool ok = paintAll(painter, printer, printer.resolution(), error, progress);
    // Still active means the loop stopped early, so the job is aborted; after end() there is
    // nothing left to abort.
    if (!ok && painter.isActive()) printer.abort();
    return ok;
}

bool PrintPreview::printPdf(QIODevice& out, double dpi, QString* error,
                            const std::function<bool(int)>& progress) {
    QPdfWriter writer(&out);
    writer.setResolution(int(std::lround(dpi)));
    writer.setPageLayout(pageLayout());
    if (!m_doc.DocName.isEmpty()) writer.setTitle(m_doc.DocName);
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error) *error = QStringLiteral("The PDF document could not be started");
        return false;
    }
    const bool ok = paintAll(painter, writer, dpi, error, progress);
    // After an early stop this closes the PDF, so `out` may hold the pages painted so far; the
    // result, not the buffer's contents, tells whether the document is whole.
    if (painter.isActive()) painter.end();
    return ok;
}

bool PrintPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // The view exists here, as the filter is installed only once it is made. A purely
            // sideways turn has y = 0 and changes nothing.
            if (wheel->angleDelta().y() > 0) view->zoomIn();
            if (wheel->angleDelta().y() < 0) view->zoomOut();
            showZoom();
            // Swallows the event so that the pages do not scroll while zooming; a wheel without
            // Ctrl goes on as usual.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vx
