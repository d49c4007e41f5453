#include "charts/graphicsexport.h"

#include "charts/chartpage.h"
#include "charts/drawerrors.h"
#include "charts/emfcanvas.h"
#include "charts/imagecanvas.h"
#include "charts/wmfcanvas.h"
#include "platform/filenames.h"
#include "platform/msgbox.h"
#include "platform/safewrite.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>
#include <QScreen>

namespace vx {

namespace {

// Metafile pages are drawn on this many logical units; the placeable header
// gives them 72 to the inch.
constexpr int32_t MetafileWidth = 800, MetafileHeight = 600;
constexpr uint16_t MetafileUnitsPerInch = 72;

const QString WriterName = QStringLiteral("QImageWriter");

QSize screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

// Faults of the drawing come after it, one box for the lot.
void reportDrawing(const DrawErrors& errors) {
    if (!errors.empty()) ErrorBox(errors.text());
}

void reportInvalidExtension() {
    ErrorBox(QStringLiteral("Invalid extension for graphics file"));
}

// The file and, when known, why it could not be written.
void reportFailedSave(const QString& file, const QString& why) {
    ErrorBox(QStringLiteral("Failed to save the chart to file: '") + file +
             u'\'' + (why.isEmpty() ? QString() : QStringLiteral(" (") + why + u')'));
}

// Encodes the image through the writer, then writes the file whole,
// replacing it only when every byte was written; the writer's error code
// and the reason otherwise.
bool writeImage(const QImage& image, const QString& file, const char* format, int quality,
                int* errorCode, QString* why) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image)) {
        *errorCode = writer.error();
        *why = writer.errorString();
        return false;
    }
    if (!WriteWholeFile(file, bytes, why)) {
        *errorCode = QImageWriter::DeviceError;
        return false;
    }
    return true;
}

// Writes the JPEG; false with why when it could not be. A writer without
// JPEG support is said at once (`said`), as there is no file to name.
bool saveJpeg(const QImage& dib, const QString& file, int quality, QString* why, bool* said) {
    if (!QImageWriter::supportedImageFormats().contains("jpeg")) {
        ErrorBox(WriterName + QStringLiteral(": Failed to initialise library  (") +
                 QString::number(QImageWriter::UnsupportedFormatError) + u')');
        *said = true;
        return false;
    }
    int code = 0;
    return writeImage(dib, file, "jpeg", quality, &code, why);
}

// One box for a file that could not be written: the file and why.
bool drawAndSaveBitmap(const QString& file, const ChartStyle& style, int jpgSize, int jpgQuality,
                       bool jpeg) {
    DrawErrors errors;
    const QImage dib = chartBitmap(chartPage(), bitmapSize(jpgSize, screenSize()), style, errors);
    reportDrawing(errors);
    QString why;
    bool said = false;
    int code = 0;
    if (jpeg ? saveJpeg(dib, file, jpgQuality, &why, &said)
             : writeImage(dib, file, "bmp", -1, &code, &why))
        return true;
    if (!said) reportFailedSave(file, why);
    return false;
}

} // namespace

QSize bitmapSize(int jpgSize, const QSize& screen) {
    QSize size(9999, 9999);
    if (jpgSize == 1) size = QSize(640, 480);
    if (jpgSize == 2) size = QSize(800, 600);
    if (jpgSize == 3) size = QSize(1024, 768);
    return QSize(std::max(1, std::min(size.width(), screen.width())),
                 std::max(1, std::min(size.height(), screen.height())));
}

int32_t BytesPerScanLine(int32_t width) {
    return (3 * width + 3) & ~3;
}

QImage chartBitmap(ChartPage& page, const QSize& size, const ChartStyle& style, DrawErrors& errors) {
    // Drawn as on the screen, then copied into the 24-bit image.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        ImageCanvas canvas(image);
        int32_t height = size.height();
        page.gphDrawAll(canvas, size.width(), height, TargetBitmap, style, errors);
    }
    return image.convertToFormat(QImage::Format_RGB888);
}

QByteArray chartWmf(ChartPage& page, const ChartStyle& style, DrawErrors& errors) {
    WmfCanvas canvas(MetafileWidth, MetafileHeight);
    int32_t height = MetafileHeight;
    page.gphDrawAll(canvas, MetafileWidth, height, TargetWmf, style, errors);
    return WmfCanvas::placeableHeader(MetafileWidth, MetafileHeight, MetafileUnitsPerInch) +
           canvas.finish();
}

QByteArray chartEmf(ChartPage& page, const ChartStyle& style, DrawErrors& errors) {
    EmfCanvas canvas;
    int32_t height = MetafileHeight;
    page.gphDrawAll(canvas, MetafileWidth, height, TargetEmf, style, errors);
    return canvas.finish();
}

bool SaveJPG(const QImage& dib, const QString& file, int quality) {
    QString why;
    bool said = false;
    if (saveJpeg(dib, file, quality, &why, &said)) return true;
    if (!said) reportFailedSave(file, why);
    return false;
}

bool SaveChartBitmap(const QString& file, const ChartStyle& style, int jpgSize) {
    return drawAndSaveBitmap(file, style, jpgSize, 0, false);
}

bool SaveChartJpeg(const QString& file, const ChartStyle& style, int jpgSize, int jpgQuality) {
    return drawAndSaveBitmap(file, style, jpgSize, jpgQuality, true);
}

bool checkGraphicsExtension(const QString& file) {
    const QString ext = GetFExt(file);
    if (ext == u"BMP" || ext == u"JPG" || ext == u"WMF" || ext == u"EMF") return true;
    reportInvalidExtension();
    return false;
}

bool SaveMetafile(const QString& file, const ChartStyle& style) {
    const QString ext = GetFExt(file);
    if (ext != u"WMF" && ext != u"EMF") {
        reportInvalidExtension();
        return false;
    }
    DrawErrors errors;
    const QByteArray bytes =
        ext == u"WMF" ? chartWmf(chartPage(), style, errors) : chartEmf(chartPage(), style, errors);
    reportDrawing(errors);
    QString why;
    if (!WriteWholeFile(file, bytes, &why)) {
        ReportError(why + QStringLiteral(": ") + file, QStringLiteral("SaveMetafile"));
        return false;
    }
    return true;
}

} // namespace vx
