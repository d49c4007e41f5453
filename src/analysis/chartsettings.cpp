/*
 * Turns the settings into a chart style: plain values are taken once, when the style is made,
 * while three callbacks look up header fields, catalogue texts and a run's factor settings each
 * time they are called.
 */
#include "analysis/chartsettings.h"

#include "frame/appstate.h"
#include "frame/language.h"
#include "frame/reportfiles.h"

#include <QStringList>

namespace vx {

namespace {

// The factor settings of a run of the current study; a factor whose level
// cannot be told is left out.
QString currentRunSettings(int run) {
    const auto study = app().CurStudy;
    if (!study) return {};
    QStringList lines;
    for (int i = 1; i <= study->Factors.count(); ++i) {
        // The try sits inside the loop, so a factor that throws loses only its own line: if the
        // second of three fails, the first and third still appear.
        try {
            lines << study->GetFactorAbbr(i) + QStringLiteral(" = ") +
                         study->GetTreatmentLevelText(i, run);
        } catch (const std::exception&) {
        }
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

ChartStyle chartStyleFromSettings() {
    const Settings& s = settings();
    ChartStyle style;
    style.ChartBackground = s.ChartBackground;
    style.ChartArea = s.ChartArea;
    style.ChartAxes = s.ChartAxes;
    style.ChartAxisText = s.ChartAxisText;
    style.ChartTitles = s.ChartTitles;
    style.ChartLimits = s.ChartLimits;
    style.ChartMeanLine = s.ChartMeanLine;
    style.ChartDataLine = s.ChartDataLine;
    style.ChartDataBlobs = s.ChartDataBlobs;
    style.HeaderText = s.HeaderText;
    style.HeaderBackground = s.HeaderBackground;
    style.LabelText = s.LabelText;
    style.LabelBackground = s.LabelBackground;
    style.GraphFont = s.GraphFont;
    style.NumSF = s.NumSF;
    style.RainbowReversed = s.RainbowScheme != 0;
    style.AllowNear = s.AllowNear != 0;
    style.HeadersFlag = s.HeadersFlag;
    style.PageHeaders = s.PageHeaders;
    style.HdrLinePercent = s.HdrLinePercent;
    // Entry 0 of the settings is skipped, so the style's first header is the settings' entry 1;
    // the source must not be empty, or begin() + 1 would pass its end.
    style.Headers.assign(s.Headers.begin() + 1, s.Headers.end());
    style.ExpandHeader = [](QString& text) { vx::ExpandHeader(text); };
    style.PrinterMargins = s.PrinterMargins;
    style.RetainAspect = s.RetainAspect != 0;
    // An entry the catalogue lacks comes back as its key: the English text
    // stands then.
    style.Text = [](const QString& key, const QString& english) {
        const QString text = GetText(key);
        return text.compare(key, Qt::CaseInsensitive) == 0 ? english : text;
    };
    // Called later with a run number, it reads whichever study is open then and gives empty text
    // when there is none.
    style.RunSettings = currentRunSettings;
    return style;
}

} // namespace vx
