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
#include "charts/recordingcanvas.h"
#include "frame/appstate.h"
#include "frame/settings.h"
#include "platform/specialvalues.h"
#include "support/recordingui.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vx::test {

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
        auto p = std::make_unique<DataPoint>();
        p->fX = x;
        p->fY = y;
        p->iDotType = static_cast<int16_t>(dot);
        p->bJoined = joined;
        return p;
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
