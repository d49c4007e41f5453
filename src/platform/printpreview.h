#pragma once
// PrintPreview: the print-preview pane. It holds the document last composed
// (a PrintDoc), shows its pages as they print, and prints them. Under the
// pages a small bar offers the zoom and the page, with the zoom in the
// status text ("Zoom = 75%"); Ctrl and the mouse wheel zoom too.

#include "platform/printdoc.h"

#include <QWidget>
#include <functional>

class QIODevice;
class QLabel;
class QPageLayout;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QPrintPreviewWidget;
class QToolButton;
class QVBoxLayout;

namespace vx {

// The status text of a zoom given in percent, rounded to a whole number.
QString previewZoomText(double percent);

class PrintPreview : public QWidget {
    Q_OBJECT
public:
    explicit PrintPreview(QWidget* parent = nullptr);
    ~PrintPreview() override;

    PrintDoc& doc() { return m_doc; }
    const PrintDoc& doc() const { return m_doc; }

    // Shows the document's pages afresh.
    void refresh();
    // The zoom in percent of the page's real size.
    double zoomPercent() const;
    QString statusText() const;

    // Prints every page on the printer, the document's name and orientation
    // set on it first. `progress` is told each page before it prints (1 and
    // up) and may answer false to stop. False, with the reason, when the
    // printer could not be opened or printing stopped.
    bool print(QPrinter& printer, QString* error,
               const std::function<bool(int page)>& progress = {});
    // The same pages as a PDF document at `dpi`, written to `out` (a buffer:
    // the PDF engine does not report the writes that failed, so its bytes go
    // to the disk by a path that does).
    bool printPdf(QIODevice& out, double dpi, QString* error,
                  const std::function<bool(int page)>& progress = {});

    QPrintPreviewWidget* view = nullptr; // made when the pane is first shown or used
    QLabel* lblStatus = nullptr;

signals:
    // The zoom changed (the user's doing, or a new document).
    void zoomChanged(double percent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ensureView();
    void paintPages(QPrinter* printer);
    void showZoom();
    void setUpPrinter(QPrinter& printer) const;
    QPageLayout pageLayout() const;
    bool paintAll(QPainter& painter, QPagedPaintDevice& device, double dpi, QString* error,
                  const std::function<bool(int page)>& progress);

    PrintDoc m_doc;
    std::unique_ptr<QPrinter> m_printer; // the page geometry the preview shows
    QVBoxLayout* m_layout = nullptr;
    double m_lastZoom = -1;
};

} // namespace vx
