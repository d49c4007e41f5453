#include "analysisdialogs/frmmchart.h"

#include "analysis/multichart.h"
#include "analysisdialogs/analysisdialog.h"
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
    grdMChart = new FlexGrid(this);
    grdMChart->setObjectName(QStringLiteral("grdMChart"));
    grdMChart->setCols(3);
    grdMChart->setRows(1);
    grdMChart->setFixedRows(0);
    grdMChart->setFixedCols(0);
    grdMChart->setColWidth(ColCheck, grdMChart->checkBoxColWidth());
    grdMChart->setColAlignment(ColCheck, Qt::AlignCenter);
    grdMChart->setColWidth(ColEntry, 0); // the entry stays out of sight
    grdMChart->setColWidth(ColText, 4800);
    grdMChart->setRows(0);
    grdMChart->setEditable(true);
    grdMChart->setMinimumSize(380, 260);
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl1);
    layout->addWidget(grdMChart, 1);
    layout->addWidget(OkCancelBox(this, cmdOK, cmdCancel));
    onClick(cmdOK, QStringLiteral("frmMChart.cmdOK"), [this] { cmdOK_Click(); });
    onClick(cmdCancel, QStringLiteral("frmMChart.cmdCancel"), [this] { cmdCancel_Click(); });
    connect(grdMChart, &FlexGrid::afterEdit, this, [this](int, int col) {
        if (col == ColCheck) m_changed = true;
    });

    // The load: the title, the captions, then the charts the study's
    // analyses can give with its statistics as they are now.
    setWindowTitle(GetText(QStringLiteral("MCcap")));
    translate();
    Guarded(QStringLiteral("LoadMultiChart"), [&] {
        Study& s = CurrentStudy();
        Statistics& st = app().TheStats();
        st.Compute(s);
        const std::vector<MultiChartRow> rows = MultiChartRows(s, st);
        grdMChart->setRows(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r) {
            const MultiChartRow& row = rows[size_t(r)];
            grdMChart->setCellChecked(CellRange(r, ColCheck),
                                      row.checked ? CheckState::Checked : CheckState::Unchecked);
            grdMChart->setText(r, ColEntry, row.entry);
            grdMChart->setText(r, ColText, row.text);
        }
        // A long factor name or key value shows whole.
        if (!rows.empty()) {
            grdMChart->widenColToText(ColText);
            grdMChart->askForColumnsWidth();
        }
    });
    m_changed = false;
}

void frmMChart::cmdOK_Click() {
    Guarded(QStringLiteral("MChartOK"), [&] {
        QString list;
        int count = 0;
        for (int r = 0; r < grdMChart->rows(); ++r) {
            if (grdMChart->cellChecked(r, ColCheck) != CheckState::Checked) continue;
            ++count;
            AddCommaItem(list, grdMChart->text(r, ColEntry));
        }
        if (const OptionCheck check = CheckMultiChartChoice(count); !check.passed()) {
            ErrorBox(check.message);
            return;
        }
        CurrentStudy().sMultiChart = list;
        if (m_changed) app().ThisProblem()->bChanged = true;
        accept();
    });
}

void frmMChart::cmdCancel_Click() {
    if (OkToCancel(m_changed)) reject();
}

} // namespace vx
