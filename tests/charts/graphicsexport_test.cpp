// The chart page as graphics files. The files are read back field by field
// here, after the published WMF and EMF layouts, and by programs of their
// own that know nothing of ours: wmf2svg (libwmf), emf2svg-conv (libemf2svg),
// file(1) and ImageMagick's identify.

#include "charts/emfcanvas.h"
#include "charts/graphicsexport.h"
#include "charts/wmfcanvas.h"
#include "chartfixture.h"
#include "mainwindow/chartdemopage.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"

#include <cerrno>
#include <QFile>
#include <QPainterPath>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>
#include <map>
#include <tuple>
#include <vector>

namespace vx::test {

namespace {

uint16_t word(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<uint16_t>(b.constData() + at);
}
uint32_t dword(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<uint32_t>(b.constData() + at);
}

struct WmfRecord {
    uint16_t function;
    QByteArray params;
};

// The records of a WMF body (after its 18-byte header).
std::vector<WmfRecord> wmfRecords(const QByteArray& body) {
    std::vector<WmfRecord> out;
    qsizetype at = 18;
    while (at + 6 <= body.size()) {
        const uint32_t words = dword(body, at);
        if (words < 3 || at + 2 * qsizetype(words) > body.size()) break;
        out.push_back({word(body, at + 4), body.mid(at + 6, 2 * qsizetype(words) - 6)});
        at += 2 * qsizetype(words);
    }
    return out;
}

struct EmfRecord {
    uint32_t type;
    QByteArray params;
};

std::vector<EmfRecord> emfRecords(const QByteArray& file) {
    std::vector<EmfRecord> out;
    qsizetype at = 0;
    while (at + 8 <= file.size()) {
        const uint32_t size = dword(file, at + 4);
        if (size < 8 || size % 4 || at + qsizetype(size) > file.size()) break;
        out.push_back({dword(file, at), file.mid(at + 8, size - 8)});
        at += size;
    }
    return out;
}

// Runs an outside program; its standard output, empty when it failed.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The texts of an SVG picture, one after the other without blanks: a
// reader may write a text placed character by character as one element
// per character.
QString svgTexts(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression text(
        QStringLiteral(R"(<text[^>]*>\s*(?:<!\[CDATA\[)?(.*?)(?:\]\]>)?</text>)"),
        QRegularExpression::DotMatchesEverythingOption);
    QString all;
    for (const auto& m : text.globalMatch(QString::fromUtf8(f.readAll())))
        all += m.captured(1);
    return all.remove(u' ');
}

// The colour an SVG picture as emf2svg writes it shows at a point: the fill
// of the last rectangle, ellipse or path (absolute M, L and Z) holding it,
// white where none does.
QColor svgColourAt(const QString& svg, double x, double y) {
    static const QRegularExpression element(QStringLiteral(R"(<(rect|ellipse|path)\b([^>]*)>)"));
    static const QRegularExpression attribute(QStringLiteral(R"re(([\w-]+)="([^"]*)")re"));
    static const QRegularExpression step(QStringLiteral(R"(([MLZ])\s*([-\d.]+)?[ ,]*([-\d.]+)?)"));
    QColor found(Qt::white);
    for (const auto& e : element.globalMatch(svg)) {
        std::map<QString, QString> a;
        for (const auto& m : attribute.globalMatch(e.captured(2)))
            a[m.captured(1)] = m.captured(2);
        if (a[QStringLiteral("fill")].isEmpty() || a[QStringLiteral("fill")] == u"none") continue;
        const auto num = [&](const char* name) { return a[QString::fromLatin1(name)].toDouble(); };
        QPainterPath shape;
        if (e.captured(1) == u"rect") {
            shape.addRect(num("x"), num("y"), num("width"), num("height"));
        } else if (e.captured(1) == u"ellipse") {
            shape.addEllipse(QPointF(num("cx"), num("cy")), num("rx"), num("ry"));
        } else {
            for (const auto& m : step.globalMatch(a[QStringLiteral("d")])) {
                const QPointF p(m.captured(2).toDouble(), m.captured(3).toDouble());
                if (m.captured(1) == u"M") shape.moveTo(p);
                if (m.captured(1) == u"L") shape.lineTo(p);
                if (m.captured(1) == u"Z") shape.closeSubpath();
            }
        }
        if (shape.contains(QPointF(x, y))) found = QColor(a[QStringLiteral("fill")]);
    }
    return found;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class GraphicsExportTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        settings().CompanyName = QStringLiteral("Acme Mouldings");
        buildDemoPage(chartPage());
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST(BitmapSize, FollowsTheSettingAndTheScreen) {
    struct Case {
        int jpgSize;
        QSize screen, expected;
    } cases[] = {
        {1, {1280, 1024}, {640, 480}},  {2, {1280, 1024}, {800, 600}},
        {3, {1280, 1024}, {1024, 768}}, {0, {1280, 1024}, {1280, 1024}},
        {3, {800, 800}, {800, 768}},    {0, {800, 800}, {800, 800}},
        {9, {1024, 768}, {1024, 768}},  {2, {640, 480}, {640, 480}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bitmapSize(c.jpgSize, c.screen), c.expected) << c.jpgSize;
}

TEST(BitmapSize, RowsOfTheImageAreScanLines) {
    // Row length and the padding after three bytes a pixel.
    for (auto [width, bytes, padding] : {std::tuple{800, 2400, 0}, {641, 1924, 1}, {1023, 3072, 3}}) {
        EXPECT_EQ(BytesPerScanLine(width), bytes);
        EXPECT_EQ(BytesPerScanLine(width) - 3 * width, padding);
        QImage dib(width, 2, QImage::Format_RGB888);
        EXPECT_EQ(dib.bytesPerLine(), BytesPerScanLine(width)) << width;
    }
}

TEST_F(GraphicsExportTest, WmfHasThePlaceableHeaderAndAWholeBody) {
    DrawErrors errors;
    const QByteArray file = chartWmf(chartPage(), style(), errors);
    EXPECT_TRUE(errors.empty()) << errors.text().toStdString();
    ASSERT_GT(file.size(), 22 + 18);
    EXPECT_EQ(file.left(4), QByteArray::fromHex("D7CDC69A"));
    EXPECT_EQ(word(file, 4), 0);
    EXPECT_EQ(int16_t(word(file, 6)), 0);
    EXPECT_EQ(int16_t(word(file, 8)), 0);
    EXPECT_EQ(word(file, 10), 800);
    EXPECT_EQ(word(file, 12), 600);
    EXPECT_EQ(word(file, 14), 72);
    EXPECT_EQ(dword(file, 16), 0u);
    EXPECT_EQ(word(file, 20), 0x5621);

    const QByteArray body = file.mid(22);
    EXPECT_EQ(word(body, 2), 9);                     // header words
    EXPECT_EQ(dword(body, 6) * 2, uint32_t(body.size())); // size in words
    const std::vector<WmfRecord> records = wmfRecords(body);
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0].function, 0x0103);
    EXPECT_EQ(word(records[0].params, 0), 8);
    EXPECT_EQ(records[1].function, 0x020C);
    EXPECT_EQ(word(records[1].params, 0), 600); // y first
    EXPECT_EQ(word(records[1].params, 2), 800);
    EXPECT_EQ(records.back().function, 0x0000);
    EXPECT_EQ(records.back().params.size(), 0);

    // Every record was walked; the largest is the header's, and no object
    // index passes the table's size.
    qsizetype walked = 18;
    uint32_t largest = 0;
    for (const WmfRecord& r : records) {
        walked += 6 + r.params.size();
        largest = std::max<uint32_t>(largest, uint32_t(3 + r.params.size() / 2));
        if (r.function == 0x012D || r.function == 0x01F0) {
            EXPECT_LT(word(r.params, 0), word(body, 10));
        }
    }
    EXPECT_EQ(walked, body.size());
    EXPECT_EQ(dword(body, 12), largest);
}

TEST_F(GraphicsExportTest, EmfHeaderCountsItsFile) {
    DrawErrors errors;
    const QByteArray file = chartEmf(chartPage(), style(), errors);
    const std::vector<EmfRecord> records = emfRecords(file);
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records.front().type, 1u);
    const QByteArray& h = records.front().params; // from offset 8 of the file
    EXPECT_EQ(int32_t(dword(h, 16)), 0);          // frame
    EXPECT_EQ(int32_t(dword(h, 20)), 0);
    EXPECT_EQ(int32_t(dword(h, 24)), 19200);
    EXPECT_EQ(int32_t(dword(h, 28)), 14400);
    EXPECT_EQ(dword(h, 32), 0x464D4520u);
    EXPECT_EQ(dword(h, 40), uint32_t(file.size())); // nBytes
    EXPECT_EQ(dword(h, 44), uint32_t(records.size())); // nRecords
    EXPECT_EQ(records.back().type, 14u);
    // Object indices stay inside the handle table.
    const uint16_t handles = word(h, 48);
    for (const EmfRecord& r : records)
        if (r.type == 37 || r.type == 40 || r.type == 38 || r.type == 39 || r.type == 82) {
            EXPECT_LT(dword(r.params, 0), handles);
        }
}

// Every primitive of the canvas reaches the file, with the state it was
// drawn in; a restore brings the earlier pen back for the next line.
TEST_F(GraphicsExportTest, EveryPrimitiveIsRecorded) {
    const auto draw = [](Canvas& c) {
        c.setPen(PenStyle::Solid, 1, 0x0000FF);
        c.moveTo(10, 10);
        c.lineTo(100, 10);
        c.save();
        c.setPen(PenStyle::Dash, 1, 0x00FF00);
        c.lineTo(100, 100);
        c.restore();
        c.lineTo(10, 100);
        c.setBrush(BrushStyle::Solid, 0xFF0000);
        c.rectangle(20, 20, 60, 60);
        c.setBrush(BrushStyle::Null, 0);
        c.ellipse(30, 30, 90, 70);
        c.setBrush(BrushStyle::Solid, 0x00FFFF);
        c.polygon({{200, 200}, {260, 200}, {230, 250}});
        c.floodFill(50, 50, 0x0000FF);
        c.setFont({QStringLiteral("DejaVu Sans"), 20, 900, 700, false});
        c.setTextColour(0x123456);
        c.setTextBackground(true, 0xC0FFFF);
        c.setTextAlign(TextHAlign::Centre, TextVAlign::Baseline);
        c.textOut(300, 300, QStringLiteral("Caf\u00e9"));
    };

    WmfCanvas wmf(800, 600);
    draw(wmf);
    std::vector<uint16_t> wmfKinds;
    for (const WmfRecord& r : wmfRecords(wmf.finish()))
        wmfKinds.push_back(r.function);
    const std::vector<uint16_t> wmfExpected = {
        0x0103, 0x020C,                 // mapping
        0x02FA, 0x012D, 0x0214, 0x0213, // red pen, move, line
        0x02FA, 0x012D, 0x01F0, 0x0213, // dashed pen replaces it
        0x02FA, 0x012D, 0x01F0, 0x0214, 0x0213, // restored: red, from the saved point
        0x02FC, 0x012D, 0x041B,         // blue brush, rectangle
        0x02FC, 0x012D, 0x01F0, 0x0418, // hollow brush, ellipse
        0x02FC, 0x012D, 0x01F0, 0x0324, // yellow brush, polygon
        0x02FA, 0x012D, 0x01F0, 0x0538, // the fill: no outline, its region's blocks
        0x02FB, 0x012D, 0x0209, 0x0201, 0x012E, 0x0A32, // font, colours, text (opaque already)
        0x0000};
    EXPECT_EQ(wmfKinds, wmfExpected);

    EmfCanvas emf;
    draw(emf);
    std::vector<uint32_t> emfKinds;
    QByteArray text;
    for (const EmfRecord& r : emfRecords(emf.finish())) {
        emfKinds.push_back(r.type);
        if (r.type == 84) text = r.params;
    }
    const std::vector<uint32_t> emfExpected = {1,  38, 37, 27, 54, 38, 37, 40, 54, 38, 37, 40, 27,
                                               54, 39, 37, 43, 39, 37, 40, 42, 39, 37, 40, 86,
                                               38, 37, 40, 91, 82, 37, 24, 25, 22, 84, 14};
    EXPECT_EQ(emfKinds, emfExpected);
    // The text record: reference point, four UTF-16 characters and their
    // advances, which add up to the measured width.
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(int32_t(dword(text, 28)), 300);
    EXPECT_EQ(dword(text, 36), 4u);
    const uint32_t offString = dword(text, 40) - 8, offDx = dword(text, 64) - 8;
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(text.constData() + offString), 4),
              QStringLiteral("Caf\u00e9"));
    int32_t sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += int32_t(dword(text, offDx + 4 * i));
    EXPECT_NEAR(sum, emf.textExtent(QStringLiteral("Caf\u00e9")).width, 1);
}

// The readers convert both files, and the header band's text is in the
// picture exactly when the settings put the band on graphics files.
TEST_F(GraphicsExportTest, OtherProgramsReadBothMetafiles) {
    for (int flag : {0, 1, 2, 3}) {
        settings().HeadersFlag = static_cast<int16_t>(flag);
        const bool band = flag & 2;
        DrawErrors errors;
        const QString wmf = path("page.wmf"), emf = path("page.emf");
        const QString wmfSvg = path("wmf.svg"), emfSvg = path("emf.svg");
        ASSERT_TRUE(writeFile(wmf, chartWmf(chartPage(), style(), errors)));
        ASSERT_TRUE(writeFile(emf, chartEmf(chartPage(), style(), errors)));
        QFile::remove(wmfSvg);
        QFile::remove(emfSvg);
        run(QStringLiteral("wmf2svg"), {QStringLiteral("-o"), wmfSvg, wmf});
        run(QStringLiteral("emf2svg-conv"), {QStringLiteral("-i"), emf, QStringLiteral("-o"), emfSvg});
        const QString fromWmf = svgTexts(wmfSvg), fromEmf = svgTexts(emfSvg);
        // Chart texts are there either way; the band's company name and
        // date only with the band.
        EXPECT_TRUE(fromWmf.contains(QStringLiteral("Scattergram"))) << flag;
        EXPECT_TRUE(fromEmf.contains(QStringLiteral("Scattergram"))) << flag;
        for (const QString& svg : {fromWmf, fromEmf}) {
            EXPECT_EQ(svg.contains(QStringLiteral("AcmeMouldings")), band) << flag;
            EXPECT_EQ(svg.contains(QStringLiteral("Date:")), band) << flag;
        }
    }
}

// A page whose first shape is a white band under black text, and three
// bands of a frame, bounded by a slanted line and a ring, filled as the
// contour plot fills its bands.
void drawBandsPage(Canvas& c) {
    c.setPen(PenStyle::Solid, 1, 0xFFFFFF);
    c.setBrush(BrushStyle::Solid, 0xFFFFFF);
    c.rectangle(0, 0, 800, 60);
    c.setFont({QStringLiteral("DejaVu Sans"), 30, 0, 400, false});
    c.setTextColour(0);
    c.setTextBackground(false, 0);
    c.setTextAlign(TextHAlign::Left, TextVAlign::Baseline);
    c.textOut(20, 45, QStringLiteral("Acme"));
    constexpr CanvasColour Axes = 0x400000;
    c.setPen(PenStyle::Solid, 1, Axes);
    c.setBrush(BrushStyle::Null, 0);
    c.rectangle(100, 100, 700, 500);
    c.moveTo(100, 400);
    c.lineTo(699, 150);
    c.ellipse(150, 150, 350, 350);
    c.setPen(PenStyle::Solid, 1, 0x00FF00); // lines of other colours do not bound
    c.moveTo(500, 300);
    c.lineTo(690, 490);
    for (const auto& [x, y, colour] :
         {std::tuple{250, 250, 0x0000FF}, std::tuple{600, 450, 0x00C000},
          std::tuple{650, 130, 0x00FFFF}}) {
        c.setBrush(BrushStyle::Solid, colour);
        c.floodFill(x, y, Axes);
    }
}

// Readers that know no flood fill paint the bands, and the band under the
// text stays white: the colours of a few points agree with the image canvas's.
TEST_F(GraphicsExportTest, ReadersPaintFillsAndTheFirstShapeAsTheImageCanvasDoes) {
    QImage screen = blankImage(800, 600);
    {
        ImageCanvas c(screen);
        drawBandsPage(c);
    }
    WmfCanvas wmf(800, 600);
    drawBandsPage(wmf);
    EmfCanvas emf;
    drawBandsPage(emf);
    const QString wmfFile = path("bands.wmf"), emfFile = path("bands.emf");
    ASSERT_TRUE(writeFile(wmfFile, WmfCanvas::placeableHeader(800, 600, 72) + wmf.finish()));
    ASSERT_TRUE(writeFile(emfFile, emf.finish()));
    // libwmf draws the WMF itself; emf2svg's SVG is read by the small reader above.
    const QString wmfPng = path("bands.png"), emfSvg = path("bands.svg");
    run(QStringLiteral("wmf2gd"),
        {QStringLiteral("-t"), QStringLiteral("png"), QStringLiteral("-o"), wmfPng, wmfFile});
    run(QStringLiteral("emf2svg-conv"),
        {QStringLiteral("-i"), emfFile, QStringLiteral("-o"), emfSvg});
    const QImage fromWmf(wmfPng);
    ASSERT_FALSE(fromWmf.isNull());
    QFile svgFile(emfSvg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QString fromEmf = QString::fromUtf8(svgFile.readAll());
    for (const auto& [x, y] : {std::pair{250, 250}, std::pair{600, 450}, std::pair{650, 130},
                               std::pair{450, 330}, std::pair{500, 30}, std::pair{750, 550}}) {
        const QColor want = screen.pixelColor(x, y);
        EXPECT_EQ(fromWmf.pixelColor(x * fromWmf.width() / 800, y * fromWmf.height() / 600), want)
            << "WMF at " << x << "," << y;
        EXPECT_EQ(svgColourAt(fromEmf, x + 0.5, y + 0.5), want) << "EMF at " << x << "," << y;
    }
}

// Points beyond the 16 bits of WMF records are clipped, so that a line
// towards one keeps its direction and a polygon its edges; EMF writes such
// a polygon with 32-bit points.
TEST_F(GraphicsExportTest, FarPointsAreClippedNotBentInSixteenBitRecords) {
    const auto draw = [](Canvas& c) {
        c.setPen(PenStyle::Solid, 1, 0);
        c.moveTo(100, 100);
        c.lineTo(100100, 50100);
        c.moveTo(-50000, 300);
        c.lineTo(-40000, 310); // wholly beyond: nothing to draw
        c.setBrush(BrushStyle::Solid, 0x0000FF);
        c.polygon({{100, 100}, {200, 100}, {150, 80100}});
    };
    WmfCanvas wmf(800, 600);
    draw(wmf);
    std::vector<std::pair<int, int>> lineEnds, corners;
    for (const WmfRecord& r : wmfRecords(wmf.finish())) {
        const auto at = [&](int i) { return int(int16_t(word(r.params, 2 * i))); };
        if (r.function == 0x0213) lineEnds.emplace_back(at(1), at(0));
        if (r.function == 0x0324)
            for (int i = 0; i < at(0); ++i)
                corners.emplace_back(at(1 + 2 * i), at(2 + 2 * i));
    }
    ASSERT_EQ(lineEnds.size(), 1u);
    const auto [x, y] = lineEnds[0];
    EXPECT_EQ(x, 32767);
    EXPECT_NEAR(y - 100, (x - 100) / 2.0, 1.0);
    // The polygon's far corner becomes the two points where its edges leave
    // the 16 bits.
    const std::vector<std::pair<int, int>> expected = {
        {100, 100}, {200, 100}, {180, 32767}, {120, 32767}};
    EXPECT_EQ(corners, expected);

    EmfCanvas emf;
    draw(emf);
    bool wide = false;
    for (const EmfRecord& r : emfRecords(emf.finish()))
        if (r.type == 3) { // a polygon of 32-bit points
            wide = true;
            EXPECT_EQ(dword(r.params, 16), 3u);
            EXPECT_EQ(int32_t(dword(r.params, 20 + 16)), 150);
            EXPECT_EQ(int32_t(dword(r.params, 20 + 20)), 80100);
        }
    EXPECT_TRUE(wide);
}

TEST_F(GraphicsExportTest, BitmapIsTheScreensDrawing) {
    settings().HeadersFlag = 3; // the band on the screen and on files alike
    settings().JPGSize = 2;
    const QString bmp = path("page.bmp");
    ASSERT_TRUE(SaveChartBitmap(bmp, style(), settings().JPGSize));
    EXPECT_TRUE(rec->shown.empty());
    EXPECT_TRUE(run(QStringLiteral("file"), {QStringLiteral("-b"), bmp})
                    .contains(QStringLiteral("PC bitmap, Windows 3.x format, 800 x 600 x 24")));

    QImage screen(800, 600, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        ImageCanvas canvas(screen);
        DrawErrors errors;
        int32_t h = 600;
        chartPage().gphDrawAll(canvas, 800, h, TargetScreen, style(), errors);
    }
    const QImage saved(bmp);
    ASSERT_EQ(saved.size(), QSize(800, 600));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), screen);
}

TEST_F(GraphicsExportTest, JpegHasTheSizeAndQuality) {
    // The test platform's screen is 800 x 800: the larger sizes are cut to it.
    for (auto [jpgSize, quality, expected] :
         {std::tuple{2, 75, "800 600 75"}, {3, 90, "800 768 90"}, {0, 10, "800 800 10"}}) {
        settings().JPGSize = static_cast<int16_t>(jpgSize);
        settings().JPGQuality = quality;
        const QString jpg = path("page.jpg");
        ASSERT_TRUE(SaveChartJpeg(jpg, style(), settings().JPGSize, settings().JPGQuality));
        EXPECT_EQ(run(QStringLiteral("identify"), {QStringLiteral("-format"),
                                                   QStringLiteral("%w %h %Q"), jpg}),
                  QString::fromLatin1(expected));
    }
    EXPECT_TRUE(rec->shown.empty());
}

TEST_F(GraphicsExportTest, FailedWritesAreReportedAndLeaveNoFile) {
    const QString nowhere = path("missing-folder/page");
    EXPECT_FALSE(SaveChartBitmap(nowhere + QStringLiteral(".bmp"), style(), settings().JPGSize));
    EXPECT_FALSE(SaveChartJpeg(nowhere + QStringLiteral(".jpg"), style(), settings().JPGSize,
                               settings().JPGQuality));
    EXPECT_FALSE(SaveMetafile(nowhere + QStringLiteral(".wmf"), style()));
    EXPECT_FALSE(SaveMetafile(path("page.jpeg"), style()));
    // One box for each: the file, and why in brackets.
    ASSERT_EQ(rec->shown.size(), 4u);
    for (int i : {0, 1}) {
        const QString file = nowhere + (i == 0 ? QStringLiteral(".bmp") : QStringLiteral(".jpg"));
        EXPECT_EQ(rec->shown[size_t(i)].text, QStringLiteral("Failed to save the chart to file: '") +
                                                  file + QStringLiteral("' (") + qt_error_string(ENOENT) + u')');
    }
    EXPECT_TRUE(rec->shown[2].text.endsWith(QStringLiteral(" [SaveMetafile]")));
    EXPECT_EQ(rec->shown[3].text, QStringLiteral("Invalid extension for graphics file"));
    EXPECT_FALSE(QFile::exists(path("page.jpeg")));

    // A JPEG the disk cannot hold keeps the old picture.
    rec->shown.clear();
    const QString jpg = path("old.jpg");
    ASSERT_TRUE(SaveChartJpeg(jpg, style(), 2, 75));
    const QByteArray old = fileBytes(jpg);
    ASSERT_GT(old.size(), 4096);
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(SaveChartJpeg(jpg, style(), 1, 90));
    }
    EXPECT_EQ(fileBytes(jpg), old);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].text, QStringLiteral("Failed to save the chart to file: '") + jpg +
                                      QStringLiteral("' (") + qt_error_string(EFBIG) + u')');

    // A lower-case extension is as good as an upper-case one.
    EXPECT_TRUE(SaveMetafile(path("chart.emf"), style()));
    QFile f(path("chart.emf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(dword(f.read(4), 0), 1u);
}

} // namespace vx::test
