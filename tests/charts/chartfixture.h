#pragma once
// The chart engine's tests: default settings, a recorder for message boxes,
// a fresh drawing state and page, and charts set into a cell as the page
// sets them.

#include "analysis/chartsettings.h"
#include "charts/chart.h"
#include "charts/chartpage.h"
#include "charts/drawerrors.h"
#include "charts/drawprimitives.h"
#include "charts/imagecanvas.h"
#include "charts/measuredrecording.h"
#include "charts/recordingcanvas.h"
#include "frame/appstate.h"
#include "frame/settings.h"
#include "platform/specialvalues.h"
#include "support/recordingui.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace vx::test {

inline std::unique_ptr<DataPoint> newPoint(float x, float y, int dot = 1, bool joined = false) {
    auto p = std::make_unique<DataPoint>();
    p->fX = x;
    p->fY = y;
    p->iDotType = static_cast<int16_t>(dot);
    p->bJoined = joined;
    return p;
}
// The point added to the chart's data, as the chart keeps it.
inline DataPoint* addPoint(Chart& c, float x, float y, int dot = 1, bool joined = false) {
    auto p = newPoint(x, y, dot, joined);
    c.AddData(p);
    return &c.DataPoints.back();
}
// A group's name under the axis at x, outside the data the scales are
// made for.
inline void addGroupName(Chart& c, float x, const QString& name) {
    auto p = std::make_unique<DataPoint>();
    p->sId2 = name;
    p->fX = x;
    c.AddDataUnconsidered(p);
}

// A response plot's nx x ny x nz nodes, joined and each named by
// `node(x, y, z)`, then the level names of its axes, `level(axis, l)` for
// the axes 0 .. 2.
inline void addResponseNodes(Chart& c, int nx, int ny, int nz, const std::function<QString(int, int, int)>& node,
                             const std::function<QString(int, int)>& level) {
    c.xAxisCount = static_cast<int16_t>(nx);
    c.yAxisCount = static_cast<int16_t>(ny);
    c.zAxisCount = static_cast<int16_t>(nz);
    for (int x = 1; x <= nx; ++x)
        for (int y = 1; y <= ny; ++y)
            for (int z = 1; z <= nz; ++z) {
                DataPoint* p = addPoint(c, float(x), float(y), 0, true);
                p->fZ = float(z);
                p->sId2 = node(x, y, z);
            }
    const int counts[] = {nx, ny, nz};
    for (int k = 0; k < 3; ++k)
        for (int l = 1; l <= counts[k]; ++l) {
            DataPoint* p = addPoint(c, k == 0 ? float(l) : 0, k == 1 ? float(l) : 0, 0, false);
            p->fZ = k == 2 ? float(l) : 0;
            p->sId = level(k, l);
        }
}

// The titles and captions of a chart; those not given are left empty.
struct ChartTexts {
    QString title = {};
    QString xLabel = {};
    QString yLabel = {};
    QString text1 = {};
    QString text2 = {};
    QString type = {};
};
inline void setTexts(Chart& c, const ChartTexts& t) {
    c.sTitle = t.title;
    c.sXlabel = t.xLabel;
    c.sYlabel = t.yLabel;
    c.sText1 = t.text1;
    c.sText2 = t.text2;
    c.sTextType = t.type;
}

class ChartTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        ReadSettings(settings(), dir.filePath(QStringLiteral("absent.ini")));
        rec = &installRecorder();
        drawState() = DrawState{};
        chartPage().gphStart();
    }
    void TearDown() override {
        chartPage().gphStart();
        setUi(nullptr);
    }

    // The style of the settings as they stand, as the program draws in it.
    static ChartStyle style() { return chartStyleFromSettings(); }

    // A chart of the kind in a cell of w x h at (x, y), scaled as the page
    // scales it before drawing.
    static void place(Chart& c, int32_t x, int32_t y, int32_t w, int32_t h) {
        c.ox = x;
        c.oy = y;
        c.Width(w);
        c.Height(h);
        c.SetScaling();
    }
    static std::unique_ptr<Chart> chart(int32_t kind, int32_t w = 600, int32_t h = 400) {
        auto c = std::make_unique<Chart>();
        c->Init(kind);
        place(*c, 0, 0, w, h);
        return c;
    }
    static std::unique_ptr<DataPoint> point(float x, float y, int dot = 1, bool joined = false) {
        return newPoint(x, y, dot, joined);
    }
    static QColor colour(int32_t bgr) {
        const auto v = static_cast<uint32_t>(bgr);
        return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
    }
    static QImage blankImage(int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }

    // Draws the chart through the recording canvas; no fault is expected.
    static RecordingCanvas drawn(Chart& c) {
        RecordingCanvas rc;
        DrawErrors errors;
        c.Draw(rc, style(), errors);
        EXPECT_TRUE(errors.empty()) << errors.text().toStdString();
        return rc;
    }
    // The chart page drawn at w x h as the screen measures its texts; no
    // fault is expected.
    static MeasuredRecording measuredPage(int32_t w, int32_t h) {
        MeasuredRecording rc;
        DrawErrors errors;
        drawState() = DrawState{};
        int32_t height = h;
        chartPage().gphDrawAll(rc, w, height, TargetScreen, style(), errors);
        EXPECT_TRUE(errors.empty()) << errors.text().toStdString();
        return rc;
    }
    // The texts drawn inside the chart's cell, in drawing order.
    static std::vector<const CanvasOp*> textsInCell(const RecordingCanvas& rc, const Chart& c) {
        std::vector<const CanvasOp*> out;
        for (const CanvasOp& op : rc.ops())
            if (op.kind == CanvasOp::Text && QRect(c.ox, c.oy, c.iWidth, c.iHeight).contains(op.a, op.b))
                out.push_back(&op);
        return out;
    }
    // Six charts of the kind on a fresh page, each with the texts and, for
    // every word, the point `add` makes of it (by its index); the x axis
    // holds one position more than the words.
    static std::vector<std::shared_ptr<Chart>> sixToAPage(int32_t kind, const ChartTexts& texts,
                                                          const QStringList& words,
                                                          const std::function<void(Chart&, qsizetype)>& add) {
        ChartPage& page = chartPage();
        page.gphStart();
        std::vector<std::shared_ptr<Chart>> charts;
        for (int n = 0; n < 6; ++n) {
            charts.push_back(page.NewChart(kind));
            Chart& c = *charts.back();
            setTexts(c, texts);
            c.xAxisCount = int16_t(words.size() + 1);
            for (qsizetype i = 0; i < words.size(); ++i) add(c, i);
        }
        return charts;
    }
    // The first text drawn as `text`; null when none is.
    static const CanvasOp* textOp(const RecordingCanvas& rc, const QString& text) {
        for (const CanvasOp& op : rc.ops())
            if (op.kind == CanvasOp::Text && op.text == text) return &op;
        return nullptr;
    }

    QTemporaryDir dir;
    RecordingUi* rec = nullptr;
};

} // namespace vx::test
