#include "views/reportviews.h"

#include "analysis/textreports.h"
#include "frame/appstate.h"
#include "frame/language.h"
#include "frame/reportfiles.h"
#include "frame/reportwriter.h"
#include "frame/texteditor.h"
#include "frame/writefailure.h"
#include "platform/msgbox.h"
#include "stats/statistics.h"

#include <QDate>
#include <QLocale>
#include <functional>

namespace vx {

namespace {

// Writes the report into the next report file and opens it in the editor.
// An error while writing ends the report with the error box; the lines
// written before it stay in the file, which is not opened.
void writeAndOpen(const QString& tag, const std::function<void(Report&, const QString&)>& write) {
    const Settings& st = settings();
    const QString file = NextReportFile();
    Report rep(st.ReportMode, st.ReportColWidth);
    if (!rep.RepOpen(file)) {
        ErrorBox(WriteFailureMessage(FormatPercentS(GetText(QStringLiteral("MNerra")), file),
                                     rep.failure()));
        return;
    }
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    const bool written = Guarded(tag, [&] { write(rep, date); });
    rep.RepClose();
    if (!written) return;
    if (!rep.failure().isEmpty()) {
        ReportError(QStringLiteral("The report file %1 could not be written whole: %2")
                        .arg(file, rep.failure()),
                    tag);
        return;
    }
    if (!st.TextEd.isEmpty()) StartTextEditor(st.TextEd, file, tag);
}

} // namespace

void ShowStats() {
    AppState& a = app();
    if (!a.CurStudy) return;
    const Study& study = *a.CurStudy;
    Statistics& stats = a.TheStats();
    const QString tag = QStringLiteral("ShowStats");
    if (!Guarded(tag, [&] { stats.Compute(study); })) return;
    if (!StatsReportHasData(study, stats)) {
        InfoBox(GetText(QStringLiteral("MNmsgj")));
        return;
    }
    writeAndOpen(tag, [&](Report& rep, const QString& date) {
        WriteStatsReport(rep, *a.ThisProblem(), study, stats, date);
    });
}

void ShowWorksheet() {
    AppState& a = app();
    if (!a.CurStudy) return;
    const Study& study = *a.CurStudy;
    if (study.iDesFlag & DesUnstructured) {
        InfoBox(GetText(QStringLiteral("MNerrb")));
        return;
    }
    writeAndOpen(QStringLiteral("ShowWorksheet"), [&](Report& rep, const QString& date) {
        WriteWorksheetReport(rep, *a.ThisProblem(), study, date);
    });
}

} // namespace vx
