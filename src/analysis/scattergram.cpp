#include "analysis/scattergram.h"

#include "charts/chart.h"
#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/vxerror.h"
#include "stats/regress.h"
#include "stats/statistics.h"

#include <memory>

namespace vx {

namespace {

constexpr int CurveSteps = 100;

// Whether the model's only free factor is study factor 1: the curve is the
// model along that factor, the others held at their values. A factor that
// only products and powers name counts as any other.
bool freeInFirstFactorOnly(const Regress& model) {
    int free = 0;
    bool first = false;
    for (const Regress::ModelFactor& m : model.GetFactorList()) {
        if (model.GetFactorSetting(m.number) != FreeFactorValue) continue;
        ++free;
        first = m.number == 1;
    }
    return free == 1 && first;
}

} // namespace

void SetupScattergram(ChartPage& page, Study& s, Statistics& st) {
    Regress model;
    Guarded(QStringLiteral("SetupScattergram"), [&] {
        const QString fKey = s.Factors.item(1)->sText;
        st.Compute(s);
        // The model's response, or the first for a model not set up or set
        // up on a response the study no longer has: that model is nobody's
        // curve here.
        QString key = s.analysisRVkey(s.REGRESS_sRVkey);
        const bool modelled = !key.isEmpty() && !s.REGRESS_Rterms.isEmpty();
        if (key.isEmpty() && !s.StudyRespVars.isEmpty()) key = s.StudyRespVars.item(1)->sKey;

        bool curve = false;
        if (modelled) {
            // Coefficients stored earlier may belong to data since changed.
            if (const RegressResult fit = FitStudyModel(model, s, st); !fit) {
                ErrorBox(fit.reason);
            } else if (freeInFirstFactorOnly(model)) {
                const RegressResult fold = model.SetupFastConstants();
                if (!fold) ErrorBox(fold.reason);
                curve = fold.ok();
            }
        }
        const bool coded = s.REGRESS_iFlag & RegressCoded;

        s.ConfigureRV(key);
        auto c = page.NewChart(ChartScattergram);
        c->sTitle = QStringLiteral("Scattergram");
        c->sXlabel = s.GetPFactorName2(fKey);
        c->sYlabel = s.GetPRVDisplayAbbr(key);
        c->sText1.clear();

        float xlo = 1e9f, xhi = -1e9f;
        for (int i = 1; i <= s.iNumRuns; ++i) {
            for (int j = 1; j <= s.iReps; ++j) {
                const float y = s.GetDataRV(i, j);
                const auto setting = num::wholeNumber(s.GetTreatmentLevelName(1, i));
                if (!setting) throw VxError::typeMismatch();
                const auto x = static_cast<float>(*setting);
                if (x < xlo) xlo = x;
                if (x > xhi) xhi = x;
                auto dp = std::make_unique<DataPoint>();
                dp->sId = QString::number(i);
                dp->iDotType = 2;
                dp->fX = x;
                dp->fY = y;
                c->AddData(dp);
            }
        }

        if (!curve || xlo > xhi) return;
        // Each step from the low end, not added on to the last: the curve
        // ends at the highest setting.
        for (int k = 0; k <= CurveSteps; ++k) {
            const double x = xlo + (double(xhi) - xlo) * k / CurveSteps;
            const float xv = coded ? s.FValueToCode(fKey, float(x)) : float(x);
            c->AddLinePoint(x, model.FastEvaluate(xv, 0), 0, 1, k > 0);
        }
    });
}

void SetupScattergram() {
    AppState& a = app();
    if (!a.CurStudy) return;
    SetupScattergram(chartPage(), *a.CurStudy, a.TheStats());
}

} // namespace vx
