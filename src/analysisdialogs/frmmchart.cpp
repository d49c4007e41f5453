/*
 * Lets the user tick charts for the multi-chart page and stores the ticked entries in the study as
 * a comma list. The constructor does the whole load: it computes the statistics, asks for the
 * charts they allow and fills the grid. From then on the grid alone holds the choice, and OK reads
 * it back row by row. The study is written after the number of charts has passed its check.
 */
#include "analysisdialogs/frmmchart.h"

#include "analysis/multichart.h"
#include "analysisdialogs/analysisdialog.h"
#include "analysisdialogs/chartlistgrid.h"
#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "model/study.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/texthelpers.h"
#include "stats/statistics.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx {

namespace {

constexpr int HelpTopic = 126;
enum Column { ColCheck = 0, ColEntry = 1, ColText = 2 };

} // namespace

frmMChart::frmMChart(QWidget* parent) : ModalDialog(QStringLiteral("frmMChart"), HelpTopic, parent) {
    setWindowTitle(QStringLiteral("Varidex - MultiChart"));
    lbl1 = new QLabel(QStringLiteral("Select up to 6 charts from the list below"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    // Only the ticks take input; the entry stays out of sight.
    grdMChart = MakeChartListGrid(this, QStringLiteral("grdMChart"), [this] { m_changed = true; });
    grdMChart->setColWidth(ColText, 4800);
    // This grid has no caption row: charts start at row 0, and cmdOK_Click() loops from there.
    grdMChart->setRows(0);
    grdMChart->setMinimumSize(380, 260);
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl1);
    layout->addWidget(grdMChart, 1);
    layout->addWidget(OkCancelBox(this, cmdOK, cmdCancel));
    onClick(cmdOK, QStringLiteral("frmMChart.cmdOK"), [this] { cmdOK_Click(); });
    onClick(cmdCancel, QStringLiteral("frmMChart.cmdCancel"), [this] { cmdCancel_Click(); });

    // The load: the title, the captions, then the charts the study's
    // analyses can give with its statistics as they are now.
    setWindowTitle(GetText(QStringLiteral("MCcap")));
    translate();
    Guarded(QStringLiteral("LoadMultiChart"), [&] {
        Study& s = CurrentStudy();
        Statistics& st = app().TheStats();
        // The statistics must be up to date before MultiChartRows() reads them to decide what can
        // be offered.
        st.Compute(s);
        std::vector<ChartListRow> offered;
        // Runs parallel to offered: the same index in both vectors means the same chart, so they
        // must be filled together.
        std::vector<bool> ticked;
        for (const MultiChartRow& row : MultiChartRows(s, st)) {
            offered.push_back({row.entry, row.text});
            ticked.push_back(row.checked);
        }
        FillChartListGrid(*grdMChart, offered, ticked);
    });
    // Cleared after the grid is filled, so that m_changed reports the user's edits alone.
    m_changed = false;
}

void frmMChart::cmdOK_Click() {
    Guarded(QStringLiteral("MChartOK"), [&] {
        QString list;
        int count = 0;
        for (int r = 0; r < grdMChart->rows(); ++r) {
            if (grdMChart->cellChecked(r, ColCheck) != CheckState::Checked) continue;
            ++count;
            // Entries are added from the top row down, so the list follows the grid and not the
            // order in which the user ticked.
            AddCommaItem(list, grdMChart->text(r, ColEntry));
        }
        // A refused count returns before the study is touched, and the dialog stays open with its
        // ticks.
        if (const OptionCheck check = CheckMultiChartChoice(count); !check.passed()) {
            ErrorBox(check.message);
            return;
        }
        CurrentStudy().sMultiChart = list;
        // An OK without an edit still writes the list but does not mark the document changed.
        if (m_changed) app().ThisProblem()->bChanged = true;
        accept();
    });
}

void frmMChart::cmdCancel_Click() {
    if (OkToCancel(m_changed)) reject();
}

} // namespace vx
