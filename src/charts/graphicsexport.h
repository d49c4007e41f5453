#pragma once
// The chart page as a graphics file: a Windows bitmap (BMP), a JPEG
// picture, a placeable Windows metafile (WMF) or an enhanced metafile (EMF).
// Each draws the page once more, through the page layout, onto a surface
// made for the file, with the drawing target of that file.
//
// A file is written in full beside its name first and only then takes the
// name, so a failed save leaves an existing file as it was. Failures are
// reported in an error box; the functions return whether the file was
// written.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>

namespace vx {

class ChartPage;
class DrawErrors;
struct ChartStyle;

// The size of the bitmap for the JPGSize setting (1: 640 x 480, 2: 800 x
// 600, 3: 1024 x 768, anything else as large as can be) on a screen of that
// size, each side cut to the screen's.
QSize bitmapSize(int jpgSize, const QSize& screen);
// The bytes of one row of a 24-bit bitmap: three a pixel, rounded up to a
// multiple of four.
int32_t BytesPerScanLine(int32_t width);

// The page drawn as a bitmap file holds it: a 24-bit image of the size, its
// rows BytesPerScanLine bytes long.
QImage chartBitmap(ChartPage& page, const QSize& size, const ChartStyle& style, DrawErrors& errors);
// The whole files of the two metafile kinds, the page drawn on 800 x 600
// units.
QByteArray chartWmf(ChartPage& page, const ChartStyle& style, DrawErrors& errors);
QByteArray chartEmf(ChartPage& page, const ChartStyle& style, DrawErrors& errors);

// Writes the 24-bit image as a JPEG file at the quality (10 to 99). The
// messages name the writer: "QImageWriter: Failed to initialise library
// (n)" when no JPEG writer is there, "QImageWriter: Failed to save to JPG
// (n)" when the write failed, n the writer's error code.
bool SaveJPG(const QImage& dib, const QString& file, int quality);

// Whether the file's extension (any letter case) names a kind the writers
// write; otherwise reports "Invalid extension for graphics file".
bool checkGraphicsExtension(const QString& file);

// The page of the chart pane as a file in the style, at the size chosen by
// jpgSize (as bitmapSize takes it) on the screen, a JPEG at the quality.
bool SaveChartBitmap(const QString& file, const ChartStyle& style, int jpgSize);
bool SaveChartJpeg(const QString& file, const ChartStyle& style, int jpgSize, int jpgQuality);
// WMF or EMF by the file's extension (any letter case); any other
// extension reports "Invalid extension for graphics file".
bool SaveMetafile(const QString& file, const ChartStyle& style);

} // namespace vx
