/*
 * Resets a chart page and refills it with fixed data, so that everything drawn from it can be
 * predicted. Each chart is created on the page, then given its texts and its points, which
 * demoPoint builds one at a time and AddData takes over. The window tests find the charts by their
 * order and quote some of the values, so both are part of the contract.
 */
#pragma once
// A page of four charts built in code, as an analysis view will build one:
// decision-limit chart of run averages, normal probability plot of effects,
// run chart of two responses, scattergram with its fitted line. The window
// tests show it in the chart pane; the chart demo program shows it in the
// running program.

#include "charts/chartpage.h"
#include "platform/specialvalues.h"

#include <QString>
#include <memory>

namespace vx::test {

inline std::unique_ptr<DataPoint> demoPoint(float x, float y, int dot, bool joined,
                                            const QString& id = {}, const QString& id2 = {},
                                            int idf = 0) {
    auto p = std::make_unique<DataPoint>();
    p->fX = x;
    p->fY = y;
    p->iDotType = static_cast<int16_t>(dot);
    p->bJoined = joined;
    p->sId = id;
    p->sId2 = id2;
    p->idf = idf;
    return p;
}

// Drops what the page held before, so it can be called on a used page; drawing is left to the
// caller.
inline void buildDemoPage(ChartPage& page) {
    page.gphStart();

    auto anom = page.NewChart(ChartDecision);
    anom->sTitle = QStringLiteral("ANOM chart of run averages");
    anom->sYlabel = QStringLiteral("Gloss");
    anom->sXlabel = QStringLiteral("Run");
    anom->sTextType = QStringLiteral("X-bar");
    anom->sText1 = QStringLiteral("alpha = 0.05");
    // Their mean is 687.9 / 8, about 86.0, the centre line set below; all eight lie between the
    // limits 83.1 and 88.9.
    const float means[] = {84.2f, 86.9f, 85.1f, 88.4f, 83.7f, 86.2f, 87.5f, 85.9f};
    anom->xAxisCount = 8;
    for (int i = 0; i < 8; ++i)
        anom->AddData(demoPoint(float(i + 1), means[i], 1, i > 0, QString::number(i + 1), {}, 1));
    anom->SetLimits(83.1f, 86.0f, 88.9f);

    auto npp = page.NewChart(ChartNormalEffects);
    npp->sTitle = QStringLiteral("Normal plot of effects");
    npp->sXlabel = QStringLiteral("Effect");
    npp->sTextType = QStringLiteral("LHNPP");
    // The dots start as type 2 because the rectangle test expects fitting to turn them into type
    // 1.
    const float effects[] = {-0.4f, 2.9f, 0.1f, -0.2f, 0.5f, 1.6f, 0.3f};
    const char* names[] = {"A", "B", "C", "AB", "AC", "BC", "ABC"};
    for (int i = 0; i < 7; ++i)
        npp->AddData(demoPoint(effects[i], MissingValue, 2, false, QString::fromLatin1(names[i])));
    // Ranking needs the whole set, so it comes after the last effect is added.
    npp->RankForNPP();
    npp->fYMin = 0;
    npp->fYMax = 1;

    auto run = page.NewChart(ChartRun);
    run->sTitle = QStringLiteral("Run chart of averages");
    run->sXlabel = QStringLiteral("Run");
    run->sYlabel = QStringLiteral("Value");
    run->xAxisCount = 8;
    const float a[] = {12.1f, 12.8f, 11.6f, 13.4f, 12.9f, 12.2f, 13.1f, 12.5f};
    const float b[] = {9.4f, 9.9f, 10.6f, 10.1f, 9.2f, 9.8f, 10.4f, 10.0f};
    for (int i = 0; i < 8; ++i)
        run->AddData(demoPoint(float(i + 1), a[i], 1, i > 0, {}, QStringLiteral("Gloss")));
    // Again the first point is not joined, which keeps the two responses as separate lines.
    for (int i = 0; i < 8; ++i)
        run->AddData(demoPoint(float(i + 1), b[i], 3, i > 0, {}, QStringLiteral("Haze")));

    auto scatter = page.NewChart(ChartScattergram);
    scatter->sTitle = QStringLiteral("Scattergram");
    scatter->sXlabel = QStringLiteral("Temperature");
    scatter->sYlabel = QStringLiteral("Gloss");
    const float xs[] = {180, 190, 200, 210, 220};
    const float ys[] = {81.5f, 83.9f, 85.2f, 88.1f, 89.4f};
    for (int i = 0; i < 5; ++i)
        scatter->AddData(demoPoint(xs[i], ys[i], 5, false));
    // Ends of the least-squares line: mean 85.62 at 200 and slope 0.2 give 81.62 at 180 and 89.62
    // at 220.
    scatter->AddLinePoint(180, 81.6f, 0, 1, false);
    scatter->AddLinePoint(220, 89.6f, 0, 1, true);
}

} // namespace vx::test
