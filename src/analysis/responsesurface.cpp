/*
 * Draws a fitted regression model as a net over the ranges of two factors. The net size is
 * checked, the model is fitted and then folded for fast evaluation, and a failure in any of these
 * shows its reason before a chart is created. The net is then laid down strip by strip from the
 * greatest y to the least, each point's height coming from the model.
 */
#include "analysis/responsesurface.h"

#include "charts/chart.h"
#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "frame/language.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "stats/regress.h"

#include <utility>

namespace vx {

void SetupRSM(ChartPage& page, Study& s, Statistics& st) {
    Regress model;
    Guarded(QStringLiteral("SetupRSM"), [&] {
        const int n = s.REGRESS_RSM_iNetSize;
        if (n < MinNetSize || n > MaxNetSize) {
            QString text = uiText("RSMsize", "The net size %s is not between 10 and 40");
            ReplacePercentS(text, QString::number(n));
            ErrorBox(text);
            return;
        }
        // The coefficients stored with the model may be those of data that
        // has changed since: the net is drawn from a fit of the data as it is.
        if (const RegressResult fit = FitStudyModel(model, s, st); !fit) {
            ErrorBox(fit.reason);
            return;
        }
        const bool coded = s.REGRESS_iFlag & RegressCoded;
        const QString conditions = model.GetConditions(0);
        // Has to follow the fit and precede the first FastEvaluate, which the net calls for every
        // point.
        if (const RegressResult fold = model.SetupFastConstants(); !fold) {
            ErrorBox(fold.reason);
            return;
        }

        QString label = s.GetPRVDisplayAbbr(s.REGRESS_sRVkey);
        if (s.REGRESS_iFlag & RegressRunSD) label += QStringLiteral(" (SD)");
        const QString f1 = s.sRSM_f1Key, f2 = s.sRSM_f2Key;
        auto c = page.NewChart(ChartSurfaceNet);
        c->sTitle = GetTextSpaced(QStringLiteral("Chth")) + label;
        c->sXlabel = s.GetPFactorName2(f1);
        c->sYlabel = s.GetPFactorName2(f2);
        c->sText1 = label;
        c->sText2 = conditions;
        c->RSMsettings(s.REGRESS_RSM_iAlpha, s.REGRESS_RSM_iBeta, int16_t(n),
                       uint8_t(s.REGRESS_RSM_flags & 15));

        const float xmin = s.FGetMinLevel(f1), xmax = s.FGetMaxLevel(f1);
        const float ymin = s.FGetMinLevel(f2), ymax = s.FGetMaxLevel(f2);
        // The net size counts steps, not lines: a range of 20 to 60 with n = 10 gives steps of 4
        // and 11 columns.
        const float dx = (xmax - xmin) / float(n), dy = (ymax - ymin) / float(n);
        // The points keep the factors' own values; a coded model is
        // evaluated at their coded equivalents.
        const auto value = [&](float x, float y) {
            // The parameters are copies, so coding them leaves the plotted position as it was.
            if (coded) {
                x = s.FValueToCode(f1, x);
                y = s.FValueToCode(f2, y);
            }
            return model.FastEvaluate(x, y);
        };
        const auto add = [&](float x, float y, bool joined) {
            c->AddLinePoint(x, y, value(x, y), 1, joined);
        };
        // Strip j spans y to y + dy, so the last one starts at the least y. Positions are computed
        // from the index rather than by repeated addition, which keeps rounding errors from
        // building up.
        for (int j = 1; j <= n; ++j) {
            const float y = ymax - float(j) * dy;
            // Swapping the two offsets makes the path zigzag: lower then upper at the first
            // column, upper then lower at the next, so consecutive columns are linked along an
            // edge and not by a diagonal.
            float a = 0, b = dy;
            for (int k = 0; k < n; ++k) {
                const float x = xmin + float(k) * dx;
                add(x, y + a, true);
                add(x, y + b, true);
                std::swap(a, b);
            }
            // The final column closes the strip with its two points passed as not joined, giving
            // 2n + 2 points per strip.
            const float x = xmin + float(n) * dx;
            add(x, y + a, false);
            add(x, y + b, false);
        }
    });
}

void SetupRSM() {
    AppState& a = app();
    if (!a.CurStudy) return;
    SetupRSM(chartPage(), *a.CurStudy, a.TheStats());
}

} // namespace vx
