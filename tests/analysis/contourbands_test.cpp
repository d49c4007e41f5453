// The contour page as every target paints it, against the surface itself:
// each pixel two or more pixels from whatever is drawn over the bands (the
// lines, their labels) shows the colour of the band that its true value
// falls in, and every contour line shows over the bands. On the image
// canvas (the screen and the bitmap files) at several page and grid sizes,
// on a printed PDF page read back by poppler's pdftoppm, and in the
// metafiles read back by emf2svg-conv (libemf2svg) and wmf2gd (libwmf).

#include "analysis/chartsettings.h"
#include "analysis/contourplot.h"
#include "charts/chartpage.h"
#include "charts/drawerrors.h"
#include "charts/emfcanvas.h"
#include "charts/imagecanvas.h"
#include "charts/printcanvas.h"
#include "charts/wmfcanvas.h"
#include "contourfixture.h"
#include "frame/settings.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"
#include "stats/regressfixture.h"
#include "support/recordingui.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

namespace vx::test {
namespace {

QRgb rgbOf(CanvasColour c) {
    const auto v = static_cast<uint32_t>(c);
    return qRgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// The surface a chart was traced on, from the model it packs (natural
// units), evaluated in double precision.
struct Surface {
    std::array<double, 10> k{};
    explicit Surface(const Chart& c) {
        QString packed = c.sText3;
        EXPECT_EQ(PopBarItem(packed), u"0");
        for (double& v : k)
            v = num::leadingNumber(PopBarItem(packed));
    }
    double operator()(double x, double y) const {
        return k[0] + k[1] * x + k[2] * y + k[3] * x * y + k[4] * x * x + k[5] * y * y +
               k[6] * x * x * x + k[7] * x * x * y + k[8] * x * y * y + k[9] * y * y * y;
    }
};

// The bands of a chart: band i (from 0) holds the values between the i-th
// and the (i + 1)-th of its traced levels (the target's line bounds none).
// Each band's colour is that of the seeds whose true value lies in it; the
// seeds of one band agree, and the colours run along the rainbow with the
// bands.
struct Bands {
    std::vector<double> levels;
    std::vector<QRgb> colours; // NoBand where no seed lies
    static constexpr QRgb NoBand = 0xFF000000u;

    Bands(const Chart& c, const ChartStyle& s, const Surface& z) {
        std::set<float> bounding;
        for (const DataPoint& p : c.DataPoints)
            if (p.sId.isEmpty()) bounding.insert(p.fZ);
        levels.assign(bounding.begin(), bounding.end());
        std::vector<float> marks(levels.size() + 1, -1);
        for (const DataPoint& p : c.DataPoints) {
            if (p.sId != u"COL") continue;
            float& mark = marks[bandOf(z(p.fX, p.fY))];
            EXPECT_TRUE(mark < 0 || mark == p.fZ) << "seeds of one band marked " << mark << " and " << p.fZ;
            mark = p.fZ;
        }
        float last = -1;
        for (const float mark : marks) {
            if (mark < 0) {
                colours.push_back(NoBand);
                continue;
            }
            EXPECT_GT(mark, last) << "bands out of the rainbow's order";
            last = mark;
            CanvasColour colour = RainbowColour(int(std::trunc(mark)), s.RainbowReversed);
            if (colour == s.ChartDataLine || colour == s.ChartAxes) colour ^= 1;
            colours.push_back(rgbOf(colour) & 0xFFFFFF);
        }
    }
    std::size_t bandOf(double z) const {
        return std::size_t(std::upper_bound(levels.begin(), levels.end(), z) - levels.begin());
    }
};

// A picture of the page: a page unit u across lands on pixel column
// u * sx + ox (and likewise down). An image's pixel is the unit it stands
// on; a reader's pixel is a piece of the page, taken at its centre.
struct Picture {
    QImage image;
    double sx = 1, sy = 1, ox = 0, oy = 0;
    bool vector = false;
    QString what;
    double toUnitX(int px) const { return vector ? (px + 0.5 - ox) / sx : px; }
    double toUnitY(int py) const { return vector ? (py + 0.5 - oy) / sy : py; }
    int toPixelX(double u) const { return int(std::floor(vector ? u * sx + ox : u + 0.5)); }
    int toPixelY(double v) const { return int(std::floor(vector ? v * sy + oy : v + 0.5)); }
};

// Whether each pixel lies within `margin` pixels (either way, diagonals
// too) of one that is no band's colour and not the plot area's: a line, a
// label, or the blend of either with a band.
class Overdrawn {
public:
    Overdrawn(const QImage& image, const std::set<QRgb>& plain, int margin)
        : m_w(image.width()), m_h(image.height()), m_margin(margin),
          m_sum(std::size_t(m_w + 1) * std::size_t(m_h + 1), 0) {
        for (int y = 0; y < m_h; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < m_w; ++x)
                at(x + 1, y + 1) = at(x, y + 1) + at(x + 1, y) - at(x, y) +
                                   (plain.count(row[x] & 0xFFFFFF) ? 0 : 1);
        }
    }
    bool near(int x, int y) const {
        const int x0 = std::max(0, x - m_margin), x1 = std::min(m_w, x + m_margin + 1);
        const int y0 = std::max(0, y - m_margin), y1 = std::min(m_h, y + m_margin + 1);
        return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0) > 0;
    }

private:
    int64_t& at(int x, int y) { return m_sum[std::size_t(y) * std::size_t(m_w + 1) + std::size_t(x)]; }
    int64_t at(int x, int y) const {
        return m_sum[std::size_t(y) * std::size_t(m_w + 1) + std::size_t(x)];
    }
    int m_w, m_h, m_margin;
    std::vector<int64_t> m_sum;
};

// The pixels of the plot areas that were checked, and those in a colour
// other than their band's.
struct Tally {
    int64_t checked = 0, wrong = 0;
    QString first; // where the first wrong pixel is, and its colours
};

// Every pixel of every chart's plot area that lies at least `margin` pixels
// from anything drawn over the bands must show its true band's colour. The
// lines run straight from one crossing of a grid of cells x cells to the
// next, and stray from the level's true curve by up to a sixteenth of a
// cell (on the surfaces here): so must the pixels near that curve.
Tally checkBands(const Picture& pic, ChartPage& page, const ChartStyle& s, int margin, int cells) {
    std::set<QRgb> plain{rgbOf(s.ChartArea) & 0xFFFFFF};
    std::vector<std::pair<Bands, Surface>> charts;
    for (const auto& c : page.Charts) {
        const Surface z(*c);
        charts.emplace_back(Bands(*c, s, z), z);
        for (const QRgb colour : charts.back().first.colours)
            if (colour != Bands::NoBand) plain.insert(colour);
    }
    const QImage& img = pic.image;
    const Overdrawn over(img, plain, margin);
    Tally t;
    int k = 0;
    for (const auto& c : page.Charts) {
        const auto& [bands, z] = charts[std::size_t(k++)];
        const double left = c->iPlotLeft, right = c->iPlotRight;
        const double top = c->iPlotTop, bottom = c->iPlotBottom;
        const int x0 = std::max(0, pic.toPixelX(left)), x1 = std::min(img.width(), pic.toPixelX(right));
        const int y0 = std::max(0, pic.toPixelY(top)), y1 = std::min(img.height(), pic.toPixelY(bottom));
        if (x1 <= x0 || y1 <= y0) continue;
        const int reach = margin + int(std::ceil(std::max(x1 - x0, y1 - y0) / 16.0 / cells));
        // The band of each pixel of the area and of that reach round it.
        const int w = x1 - x0 + 2 * reach, h = y1 - y0 + 2 * reach;
        std::vector<std::size_t> band(std::size_t(w) * std::size_t(h));
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const double u = pic.toUnitX(x0 - reach + i), v = pic.toUnitY(y0 - reach + j);
                band[std::size_t(j) * std::size_t(w) + std::size_t(i)] = bands.bandOf(
                    z(c->fXMin + (u - left) * (c->fXMax - c->fXMin) / (right - left),
                      c->fYMin + (v - bottom) * (c->fYMax - c->fYMin) / (top - bottom)));
            }
        const auto bandAt = [&](int px, int py) {
            return band[std::size_t(py - y0 + reach) * std::size_t(w) + std::size_t(px - x0 + reach)];
        };
        for (int py = y0; py < y1; ++py) {
            const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(py));
            for (int px = x0; px < x1; ++px) {
                if (over.near(px, py)) continue;
                const std::size_t b = bandAt(px, py);
                bool nearLevel = false;
                for (const auto& [dx, dy] : {std::pair{-1, -1}, std::pair{0, -1}, std::pair{1, -1},
                                             std::pair{-1, 0}, std::pair{1, 0}, std::pair{-1, 1},
                                             std::pair{0, 1}, std::pair{1, 1}})
                    nearLevel = nearLevel || bandAt(px + dx * reach, py + dy * reach) != b;
                if (nearLevel) continue;
                const QRgb want = bands.colours[b];
                ++t.checked;
                if ((row[px] & 0xFFFFFF) != want) {
                    if (!t.wrong++)
                        t.first = QStringLiteral("(%1, %2) is %3, its band %4")
                                      .arg(px)
                                      .arg(py)
                                      .arg(QColor(row[px]).name(), QColor(want).name());
                }
            }
        }
    }
    return t;
}

// The segments of the contour lines that do not show: no pixel within
// `reach` of the segment's middle has the line's colour or a blend of it
// with a band (at least a third of the line's), and no label hides it.
struct Unseen {
    int segments = 0, unseen = 0;
    QString first; // where the first few are
};

Unseen checkLines(const Picture& pic, ChartPage& page, const ChartStyle& s, int reach) {
    Unseen u;
    const QImage& img = pic.image;
    const auto close = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
               std::abs(qBlue(a) - qBlue(b)) < 40;
    };
    // How much of the line's colour the pixel holds over the band's; 0
    // when it is no blend of the two.
    const auto share = [](QRgb p, QRgb band, QRgb line) {
        const double d[3] = {double(qRed(line) - qRed(band)), double(qGreen(line) - qGreen(band)),
                             double(qBlue(line) - qBlue(band))};
        const double q[3] = {double(qRed(p) - qRed(band)), double(qGreen(p) - qGreen(band)),
                             double(qBlue(p) - qBlue(band))};
        const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        if (dd == 0) return 0.0;
        const double a = (q[0] * d[0] + q[1] * d[1] + q[2] * d[2]) / dd;
        double off = 0;
        for (int i = 0; i < 3; ++i)
            off = std::max(off, std::abs(q[i] - a * d[i]));
        return off < 40 ? a : 0.0;
    };
    // A label hides a line by its text or the background it is written on
    // (a label stands on its own line);
    // a line that would not show on its bands in the axes' colour is drawn
    // in the axis texts'.
    const QRgb text = rgbOf(s.LabelText), labelBack = rgbOf(s.LabelBackground),
               axisText = rgbOf(s.ChartAxisText);
    const auto shows = [&](int cx, int cy, QRgb line) {
        std::set<QRgb> bands;
        std::vector<QRgb> pixels;
        for (int y = std::max(0, cy - reach); y <= std::min(img.height() - 1, cy + reach); ++y)
            for (int x = std::max(0, cx - reach); x <= std::min(img.width() - 1, cx + reach); ++x)
                pixels.push_back(img.pixel(x, y));
        for (const QRgb p : pixels) {
            if (close(p, line) || close(p, text) || close(p, labelBack) || close(p, axisText))
                return true;
            // A label's smoothed glyphs, over the line it stands on.
            if (share(p, labelBack, text) > 0) return true;
            bands.insert(p);
        }
        for (const QRgb p : pixels)
            for (const QRgb b : bands)
                if (share(p, b, line) >= 1.0 / 3) return true;
        return false;
    };
    for (const auto& c : page.Charts) {
        const DataPoint* before = nullptr;
        for (const DataPoint& p : c->DataPoints) {
            if (p.sId == u"COL") continue;
            if (p.bJoined && before) {
                const double mx = (c->DataToX(p.fX) + c->DataToX(before->fX)) / 2.0;
                const double my = (c->DataToY(p.fY) + c->DataToY(before->fY)) / 2.0;
                const int cx = pic.toPixelX(mx), cy = pic.toPixelY(my);
                ++u.segments;
                if (!shows(cx, cy, rgbOf(p.sId == u"T" ? s.ChartLimits : s.ChartAxes)) &&
                    u.unseen++ < 6)
                    u.first += QStringLiteral(" (%1, %2)").arg(cx).arg(cy);
            }
            before = &p;
        }
    }
    return u;
}

// A canvas of the kind that notes, at each fill, where the page's charts
// stand.
template <class Base>
class Watching : public Base {
public:
    using Base::Base;
    void floodFill(int32_t x, int32_t y, CanvasColour border) override {
        for (const auto& c : chartPage().Charts)
            drawnAt[c] = c->geometry();
        Base::floodFill(x, y, border);
    }
    std::map<std::shared_ptr<Chart>, ChartGeometry> drawnAt;
};

bool ranOk(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class ContourBandsTest : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        // The colours and page of a fresh installation.
        ReadSettings(settings(), dir.filePath(QStringLiteral("absent.ini")));
        rec = &installRecorder();
        chartPage().gphStart();
    }
    void TearDown() override {
        chartPage().gphStart();
        setUi(nullptr);
    }

    static void addTerm(Study& s, const char* code, float value = NoFactorValue) {
        s.REGRESS_Rterms.add(regressTerm(QString::fromLatin1(code), 0.0f, value));
    }

    // Temp and Time at -2 .. 2, a full quadratic with a saddle: the lines
    // are slanted and curved, the bands run into each other at the saddle.
    std::shared_ptr<Study> saddle() {
        return quadratic({"-2", "-1", "0", "1", "2"}, [](float x, float y) {
            return 20 + 3 * x - 2 * y + 4 * x * y + 2 * x * x - 3 * y * y;
        });
    }
    // Nearly flat: 100 and a few hundredths over -1 .. 1.
    std::shared_ptr<Study> nearlyFlat() {
        return quadratic({"-1", "0", "1"}, [](float x, float y) {
            return 100 + 0.02f * x + 0.03f * y - 0.01f * x * y + 0.015f * x * x;
        });
    }
    template <class F>
    std::shared_ptr<Study> quadratic(const std::vector<QString>& levels, F f) {
        std::vector<std::vector<int>> runs;
        std::vector<std::vector<float>> data;
        const int n = int(levels.size());
        for (int a = 1; a <= n; ++a)
            for (int b = 1; b <= n; ++b) {
                runs.push_back({a, b});
                const float wobble = 1e-4f * float(int(runs.size() * 7) % 5 - 2);
                data.push_back({f(levels[a - 1].toFloat(), levels[b - 1].toFloat()) *
                                (1 + wobble)});
            }
        auto s = AddRegressStudy(*app().ThisProblem(), {levels, levels}, runs, 1, data);
        addTerm(*s, "0");
        addTerm(*s, "1", FreeFactorValue);
        addTerm(*s, "2", FreeFactorValue);
        addTerm(*s, "1,2");
        addTerm(*s, "1,1");
        addTerm(*s, "2,2");
        return s;
    }

    // The study in a new problem, over Temp across and Time up; Stepped is
    // the three-factor model with Speed stepped over six values.
    enum Surfaces { Saddle, Stepped, NearlyFlat };
    std::shared_ptr<Study> make(Surfaces which) {
        app().setThisProblem(std::make_shared<Problem>());
        auto s = which == Saddle    ? saddle()
                 : which == Stepped ? AddSteppedContourStudy(*app().ThisProblem())
                                    : nearlyFlat();
        s->sRSM_f1Key = QStringLiteral("f1");
        s->sRSM_f2Key = QStringLiteral("f2");
        return s;
    }

    // The contour page of the study, traced on a grid of `cells`.
    void trace(Study& s, const QString& keyValues, int cells) {
        chartPage().gphStart();
        settings().ContourCellSize = int16_t(cells);
        Statistics stats;
        SetupContourPlot(chartPage(), s, stats, keyValues, nullptr);
        ASSERT_TRUE(rec->shown.empty()) << rec->shown[0].text.toStdString();
        ASSERT_FALSE(chartPage().Charts.isEmpty());
    }

    static ChartStyle style() { return chartStyleFromSettings(); }

    // Draws the page on the canvas for the target, the charts left where
    // the canvas saw them (the page puts them back after any target but the
    // screen).
    template <class C>
    static void drawPage(C& canvas, int32_t width, int32_t height, int32_t target) {
        DrawErrors errors;
        chartPage().gphDrawAll(canvas, width, height, target, style(), errors);
        EXPECT_TRUE(errors.empty()) << errors.text().toStdString();
        for (const auto& [c, g] : canvas.drawnAt)
            c->setGeometry(g);
    }

    // The page as the screen and the bitmap files draw it.
    static Picture bitmap(const QSize& size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            Watching<ImageCanvas> canvas(image);
            drawPage(canvas, size.width(), size.height(), TargetBitmap);
        }
        return {image, 1, 1, 0, 0, false, QStringLiteral("bitmap")};
    }

    // The page printed on a landscape letter page at 1,200 dots an inch,
    // read back at each resolution.
    std::vector<Picture> printed(const std::vector<int>& dpis) {
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(1200);
            writer.setPageSize(QPageSize(QPageSize::Letter));
            writer.setPageOrientation(QPageLayout::Landscape);
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            Watching<PrintCanvas> canvas(&writer);
            drawPage(canvas, writer.width(), writer.height(), TargetPrinter);
        }
        std::vector<Picture> out;
        for (const int dpi : dpis) {
            const QString png = dir.filePath(QStringLiteral("page%1").arg(dpi));
            EXPECT_TRUE(ranOk(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), pdf, png}));
            const double scale = dpi / 1200.0;
            out.push_back({QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32),
                           scale, scale, 0, 0, true, QStringLiteral("PDF at %1 dpi").arg(dpi)});
        }
        return out;
    }

    // The page as an EMF file, drawn by emf2svg-conv as SVG, and that drawn
    // at its size.
    Picture emf() {
        const QString file = dir.filePath(QStringLiteral("page.emf"));
        const QString svg = dir.filePath(QStringLiteral("page.svg"));
        Watching<EmfCanvas> canvas;
        drawPage(canvas, 800, 600, TargetEmf);
        EXPECT_TRUE(writeBytes(file, canvas.finish()));
        EXPECT_TRUE(ranOk(QStringLiteral("emf2svg-conv"),
                          {QStringLiteral("-i"), file, QStringLiteral("-o"), svg}));
        QSvgRenderer reader(svg);
        EXPECT_TRUE(reader.isValid());
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            reader.render(&p);
        }
        return {image, 1, 1, 0, 0, true, QStringLiteral("EMF")};
    }

    // The page as a WMF file, drawn by wmf2gd.
    Picture wmf() {
        const QString file = dir.filePath(QStringLiteral("page.wmf"));
        const QString png = dir.filePath(QStringLiteral("wmf.png"));
        Watching<WmfCanvas> canvas(800, 600);
        drawPage(canvas, 800, 600, TargetWmf);
        EXPECT_TRUE(writeBytes(file, WmfCanvas::placeableHeader(800, 600, 72) + canvas.finish()));
        // The reader fits what is drawn, the texts as it measures them, to
        // the pixels: the page lies where its outer frame is.
        EXPECT_TRUE(ranOk(QStringLiteral("wmf2gd"),
                          {QStringLiteral("-t"), QStringLiteral("png"), QStringLiteral("--maxwidth=800"),
                           QStringLiteral("--maxheight=600"), QStringLiteral("--maxsize"),
                           QStringLiteral("-o"), png, file}));
        Picture pic{QImage(png).convertToFormat(QImage::Format_RGB32), 1, 1, 0, 0, true,
                    QStringLiteral("WMF")};
        const QImage& image = pic.image;
        const QRgb frame = rgbOf(style().ChartAxes) & 0xFFFFFF;
        const auto ends = [&](int n, auto at) {
            int first = -1, last = -1;
            for (int i = 0; i < n; ++i)
                if ((at(i) & 0xFFFFFF) == frame) {
                    if (first < 0) first = i;
                    last = i;
                }
            return std::pair{first, last};
        };
        const auto [left, right] =
            ends(image.width(), [&](int x) { return image.pixel(x, image.height() / 2); });
        const auto [top, bottom] =
            ends(image.height(), [&](int y) { return image.pixel(image.width() / 2, y); });
        // The frame's outer pixels are units 0 and 799 across, 0 and 599 down.
        pic.sx = (right - left) / 799.0;
        pic.sy = (bottom - top) / 599.0;
        pic.ox = left;
        pic.oy = top;
        return pic;
    }

    // The bands right at least two screen pixels from what is drawn over
    // them (a screen pixel being 1/96 inch of a printed page), and every
    // line seen.
    void expectRight(const Picture& pic, double pixelsPerScreenPixel) {
        SCOPED_TRACE(pic.what.toStdString());
        ASSERT_FALSE(pic.image.isNull());
        const int margin = std::max(2, int(std::ceil(2 * pixelsPerScreenPixel)));
        const Tally t = checkBands(pic, chartPage(), style(), margin, settings().ContourCellSize);
        EXPECT_GT(t.checked, 0);
        EXPECT_EQ(t.wrong, 0) << "of " << t.checked << "; " << t.first.toStdString();
        // A reader places a line to within a pixel of where the page has it.
        const Unseen u = checkLines(pic, chartPage(), style(),
                                    int(std::ceil(pixelsPerScreenPixel)) + (pic.vector ? 1 : 0));
        EXPECT_GT(u.segments, 0);
        EXPECT_EQ(u.unseen, 0) << "of " << u.segments << "; " << u.first.toStdString();
    }

    RecordingUi* rec = nullptr;
    QTemporaryDir dir;
};

// On the image canvas: slanted and curved lines of a saddle at coarse and
// fine grids, on pages of several sizes (odd ones too), the stepped model's
// six charts on one page, and a nearly flat surface.
TEST_F(ContourBandsTest, ImageBandsFollowTheSurface) {
    struct Case {
        const char* what;
        Surfaces study;
        const char* keyValues;
        int cells;
        QSize size;
    };
    const std::vector<Case> cases = {
        {"saddle, 20 cells", Saddle, "", 20, {1024, 768}},
        {"saddle, 10 cells", Saddle, "", 10, {640, 480}},
        {"saddle, 50 cells", Saddle, "", 50, {517, 389}},
        {"saddle, 13 cells", Saddle, "", 13, {800, 600}},
        {"six charts", Stepped, "1|2|3|4|5|6", 20, {1024, 768}},
        {"six charts, small", Stepped, "1|2|3|4|5|6", 30, {640, 480}},
        {"nearly flat", NearlyFlat, "", 20, {1024, 768}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const auto s = make(k.study);
        trace(*s, QString::fromLatin1(k.keyValues), k.cells);
        expectRight(bitmap(k.size), 1);
    }
}

// The printed page, read at a screen's resolution and finer: fills first,
// the lines over them at least a screen pixel wide.
TEST_F(ContourBandsTest, PrintedBandsAndLines) {
    for (const bool six : {false, true}) {
        SCOPED_TRACE(six ? "six charts" : "saddle");
        const auto s = make(six ? Stepped : Saddle);
        trace(*s, six ? QStringLiteral("1|2|3|4|5|6") : QString(), 20);
        for (const Picture& pic : printed({80, 200}))
            expectRight(pic, pic.sx * 1200 / 96);
    }
}

// Each line stands out from both bands it parts: drawn in the axes' blue,
// the line between the blue band (moved to (1, 0, 255)) and its neighbour
// once could not be seen. Near each segment's middle some pixel differs
// from both bands' colours by a good third of the colour cube's edge.
TEST_F(ContourBandsTest, LinesStandOutFromTheBandsTheyPart) {
    const auto distance = [](QRgb a, QRgb b) {
        return std::hypot(qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b));
    };
    for (const Surfaces which : {Saddle, Stepped, NearlyFlat}) {
        SCOPED_TRACE(int(which));
        const auto s = make(which);
        trace(*s, which == Stepped ? QStringLiteral("1|2|3|4|5|6") : QString(), 20);
        const Picture pic = bitmap({1024, 768});
        int parting = 0, faint = 0;
        QString first;
        for (const auto& c : chartPage().Charts) {
            const Bands bands(*c, style(), Surface(*c));
            const DataPoint* before = nullptr;
            for (const DataPoint& p : c->DataPoints) {
                if (!p.sId.isEmpty()) continue;
                if (p.bJoined && before) {
                    const auto k = std::size_t(std::lower_bound(bands.levels.begin(),
                                                                bands.levels.end(), p.fZ) -
                                               bands.levels.begin());
                    const QRgb below = bands.colours[k], above = bands.colours[k + 1];
                    if (below != Bands::NoBand && above != Bands::NoBand) {
                        ++parting;
                        const int cx = (c->DataToX(p.fX) + c->DataToX(before->fX)) / 2;
                        const int cy = (c->DataToY(p.fY) + c->DataToY(before->fY)) / 2;
                        double best = 0;
                        for (int y = cy - 1; y <= cy + 1; ++y)
                            for (int x = cx - 1; x <= cx + 1; ++x) {
                                const QRgb px = pic.image.pixel(x, y);
                                best = std::max(best, std::min(distance(px, below), distance(px, above)));
                            }
                        if (best < 100 && !faint++)
                            first = QStringLiteral("(%1, %2) between %3 and %4")
                                        .arg(cx)
                                        .arg(cy)
                                        .arg(QColor(below).name(), QColor(above).name());
                    }
                }
                before = &p;
            }
        }
        EXPECT_GT(parting, 0);
        EXPECT_EQ(faint, 0) << "of " << parting << "; " << first.toStdString();
    }
}

// No seam inside a band of the printed page: a reader smooths the edges of
// each shape it fills, so pieces of one band that meet edge to edge once
// let the plot's area show through as hairlines (16 to 34 rows a chart).
// A seam pixel is a blend of a band's colour with the area's, between two
// pixels of that band's colour above and below it, or left and right.
TEST_F(ContourBandsTest, PrintedBandsHaveNoSeams) {
    const QRgb area = rgbOf(style().ChartArea) & 0xFFFFFF;
    for (const bool six : {false, true}) {
        SCOPED_TRACE(six ? "six charts" : "saddle");
        const auto s = make(six ? Stepped : Saddle);
        trace(*s, six ? QStringLiteral("1|2|3|4|5|6") : QString(), 20);
        std::set<QRgb> bands;
        for (const auto& c : chartPage().Charts)
            for (const QRgb colour : Bands(*c, style(), Surface(*c)).colours)
                if (colour != Bands::NoBand) bands.insert(colour);
        for (const Picture& pic : printed({80, 200})) {
            SCOPED_TRACE(pic.what.toStdString());
            const QImage& img = pic.image;
            const auto rgb = [&](int x, int y) { return img.pixel(x, y) & 0xFFFFFF; };
            // Whether p lies on the way from the band's colour to the area's.
            const auto towardsArea = [&](QRgb p, QRgb band) {
                double a = -1;
                for (const int shift : {16, 8, 0}) {
                    const auto part = [shift](QRgb v) { return int(v >> shift) & 0xFF; };
                    const int d = part(area) - part(band), q = part(p) - part(band);
                    if (d == 0) {
                        if (std::abs(q) > 8) return false;
                    } else {
                        const double t = double(q) / d;
                        if (a >= 0 && std::abs(t - a) > 0.1) return false;
                        a = t;
                    }
                }
                return a > 0.03;
            };
            int seams = 0;
            QString first;
            for (const auto& c : chartPage().Charts) {
                const int x0 = pic.toPixelX(c->iPlotLeft) + 2, x1 = pic.toPixelX(c->iPlotRight) - 2;
                const int y0 = pic.toPixelY(c->iPlotTop) + 2, y1 = pic.toPixelY(c->iPlotBottom) - 2;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) {
                        const QRgb p = rgb(x, y);
                        if (bands.count(p)) continue;
                        for (const auto& [a, b] : {std::pair{rgb(x, y - 1), rgb(x, y + 1)},
                                                   std::pair{rgb(x - 1, y), rgb(x + 1, y)}})
                            if (a == b && bands.count(a) && towardsArea(p, a)) {
                                if (!seams++)
                                    first = QStringLiteral("(%1, %2) is %3 in %4")
                                                .arg(x)
                                                .arg(y)
                                                .arg(QColor(p).name(), QColor(a).name());
                                break;
                            }
                    }
            }
            EXPECT_EQ(seams, 0) << first.toStdString();
        }
    }
}

// The metafiles as other programs draw them. (No page band on files: the
// outer frame of the charts is then the page's, where the WMF reader's
// picture is found.)
TEST_F(ContourBandsTest, MetafileBandsAndLines) {
    settings().HeadersFlag = 0;
    for (const bool six : {false, true}) {
        SCOPED_TRACE(six ? "six charts" : "saddle");
        const auto s = make(six ? Stepped : Saddle);
        trace(*s, six ? QStringLiteral("1|2|3|4|5|6") : QString(), 20);
        const Picture e = emf();
        expectRight(e, 1);
        expectRight(wmf(), 1);
    }
}

} // namespace
} // namespace vx::test
