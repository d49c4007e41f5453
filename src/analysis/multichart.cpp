/*
 * Works out which charts a study can put on a multi-chart page, and packs and unpacks the text
 * entry that identifies each one. Rows are built by asking which analyses are ready, first those
 * of structured designs, then the regression charts, which either kind of study may have. A row is
 * ticked when its freshly built entry equals a stored one character for character, so a change to
 * the encoding or to an option's text unticks choices already saved in studies.
 */
#include "analysis/multichart.h"

#include "analysis/prerequisites.h"
#include "frame/language.h"
#include "model/study.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"

namespace vx {

QString MultiChartEntry(MultiChartItem code, const QString& option) {
    // Adding 100 supplies the leading zero: code 2 becomes 102 and then "02". Codes must stay
    // within 0 to 99, since 100 would come out as "00".
    return QString::number(int(code) + 100).right(2) + u'+' + option;
}

std::optional<MultiChartParts> ParseMultiChartEntry(const QString& entry) {
    // Splitting at the first plus lets an option contain one itself: "02+A+B" gives code 2 and
    // option "A+B".
    const qsizetype plus = entry.indexOf(u'+');
    if (plus < 0) return std::nullopt;
    return MultiChartParts{int(num::leadingNumber(entry.left(plus))), entry.mid(plus + 1)};
}

std::vector<MultiChartRow> MultiChartRows(Study& s, const Statistics& st) {
    QStringList stored;
    // PopCommaItem shortens the string it is given, so the loop consumes a copy and leaves the
    // study's list intact.
    QString list = s.sMultiChart;
    while (!list.isEmpty()) stored << PopCommaItem(list);

    std::vector<MultiChartRow> rows;
    const auto offer = [&](MultiChartItem code, const QString& option, const QString& text) {
        const QString entry = MultiChartEntry(code, option);
        rows.push_back({entry, text, stored.contains(entry)});
    };
    const auto ready = [&](int code) { return IsAnalysisReady(s, st, code); };
    const auto text = [](const char* key) { return GetText(QString::fromLatin1(key)); };
    const QString zero = QStringLiteral("0");
    const int factors = s.Factors.count();

    // Set once the run chart is listed, so that a structured study with a regression does not get
    // the same entry twice.
    bool runChart = false;
    if (!(s.iDesFlag & DesUnstructured)) {
        if (ready(AnalysisANOM)) {
            offer(MultiChartANOM, QStringLiteral("1WX"), text("MCmsg1"));
            if (s.iReps > 1) offer(MultiChartANOM, QStringLiteral("1WR"), text("MCmsg2"));
            for (int f = 1; f <= factors; ++f) {
                // The option here is the factor's key, whereas the regression residual rows
                // further down use the factor's number.
                const QString key = s.Factors.item(f)->sText;
                offer(MultiChartANOM, key, text("MEANOM") + u' ' + s.GetPFactorName(key));
            }
        }
        if (ready(AnalysisANOVA)) {
            offer(MultiChartScree, zero, text("MCmsg4"));
            offer(MultiChartEffectsNormal, zero, text("Chtj"));
        }
        if (ready(AnalysisRunChart)) {
            offer(MultiChartRunChart, zero, text("RunChart"));
            runChart = true;
        }
        if (ready(AnalysisPairwise)) offer(MultiChartPairwise, zero, text("Cht4"));
        if (ready(AnalysisResiduals)) {
            offer(MultiChartResidualsNormal, zero, text("Chtc"));
            offer(MultiChartResidualsByRun, zero, text("RESot"));
            offer(MultiChartResidualsByFit, zero, text("RESfit"));
        }
        if (ready(AnalysisEffectsPlot)) {
            // Popped from a copy again. An empty filter list adds no row, even though the analysis
            // is ready.
            QString filters = s.FXPLOT_sFilter;
            while (!filters.isEmpty()) {
                const QString filter = PopCommaItem(filters);
                offer(MultiChartEffects, filter, text("MCmsgb") + u' ' + s.FilterToText(filter));
            }
        }
        if (ready(AnalysisResponsePlot)) offer(MultiChartResponse, zero, text("ResPlot"));
        if (ready(AnalysisMarginalMeans)) {
            offer(MultiChartMeans, QStringLiteral("X"), text("MCmsgd"));
            if (s.iReps > 1) offer(MultiChartMeans, QStringLiteral("S"), text("MCmsge"));
        }
    }
    if (!ready(AnalysisRegression)) return rows;
    // A free-form study's run chart comes with its regression charts.
    if (ready(AnalysisRunChart) && !runChart) offer(MultiChartRunChart, zero, text("RunChart"));
    // Negative options keep the general residual plots apart from the plots by factor, which share
    // this code and use the factor numbers from 1 up.
    offer(MultiChartRegressionResiduals, QStringLiteral("-3"), text("MCmsgf"));
    // A model of the run standard deviations has no residuals in run order.
    if (!(s.REGRESS_iFlag & 1))
        offer(MultiChartRegressionResiduals, QStringLiteral("-2"), text("RESot"));
    offer(MultiChartRegressionResiduals, QStringLiteral("-1"), text("MCmsgg"));
    for (int n = 1; n <= factors; ++n)
        offer(MultiChartRegressionResiduals, QString::number(n),
              text("RESfac") + u' ' + s.GetFactorName(n));
    if (GetRSMFactors(s, st) == 1) {
        if (s.CONTOUR_KeyFactor.isEmpty()) {
            offer(MultiChartContour, zero, text("ConPlot"));
        } else {
            const QString keyName = s.GetPFactorName(s.CONTOUR_KeyFactor);
            QString values = s.CONTOUR_KeyValues;
            // The body runs before the test, so a contour with a key factor gets one row even when
            // its value list is empty.
            do {
                const QString value = PopBarItem(values);
                offer(MultiChartContour, value,
                      text("Chtg") + u' ' + keyName + QStringLiteral(" = ") +
                          num::userText(value));
            } while (!values.isEmpty());
        }
        offer(MultiChartSurface, zero, text("RespSurf"));
    }
    return rows;
}

OptionCheck CheckMultiChartChoice(int count) {
    if (count < 1 || count > MultiChartMaxItems) return OptionCheck::refused(QStringLiteral("MCerr1"));
    return {};
}

} // namespace vx
