/*
 * Shows the runs of the current study ranked by a chosen response, either as run averages or as
 * individual runs, with the factor settings coloured beside them. load() computes the statistics,
 * fills the response list and picks the view before it draws anything. SetGrid then shapes the
 * grid and writes the headings, and FillGrid writes the ranked rows into it. Switching the view
 * needs both, since the row count changes; switching the response needs only FillGrid. m_loading
 * holds the handlers back while load() sets the controls.
 */
#include "analysisdialogs/frmrunview.h"

#include "analysisdialogs/analysisdialog.h"
#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "guibase/mainwindowlink.h"
#include "model/study.h"
#include "platform/bgrcolor.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"
#include "stats/statistics.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx {

frmRunView::frmRunView(QWidget* parent) : ModalDialog(QStringLiteral("frmRunView"), 82, parent) {
    setWindowTitle(QStringLiteral("Rank order for runs"));
    setSizeGripEnabled(true);
    lbl1 = new QLabel(QStringLiteral("Response variable"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    cmbRV = new QComboBox(this);
    cmbRV->setObjectName(QStringLiteral("cmbRV"));
    lbl1->setBuddy(cmbRV);
    const char* captions[] = {" Show run averages", " Show individual runs"};
    // Button 0 is the averages view, which averages() tests by position, so the order of the
    // captions matters.
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(captions[i]), this);
        b->setObjectName(QStringLiteral("optView"));
        b->setProperty("idx", i);
        optView << b;
        connect(b, &QRadioButton::clicked, this, [this] {
            if (m_loading) return;
            // The grid must be resized before it is filled. With 8 runs of 3 replicates it goes
            // from 9 rows to 25, heading included, and FillGrid stops at the last row it finds.
            SetGrid();
            FillGrid();
        });
    }
    grd1 = new FlexGrid(this);
    grd1->setObjectName(QStringLiteral("grd1"));
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(lbl1);
    top->addWidget(cmbRV, 1);
    top->addWidget(optView[0]);
    top->addWidget(optView[1]);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grd1, 1);
    layout->addLayout(bottom);
    resize(720, 480);

    // Filling the combo box in load() changes its index, and without the test FillGrid would run
    // before SetGrid had given the grid its rows and columns.
    connect(cmbRV, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading) FillGrid();
    });
    onClick(cmdOK, QStringLiteral("cmdOK"), [this] { accept(); });
    load();
}

void frmRunView::load() {
    m_loading = true;
    Guarded(QStringLiteral("LoadRunView"), [&] {
        setWindowTitle(uiText("RNVcap", "Rank order for runs"));
        translate();
        CentreOverMainWindow(this);
        Study& s = CurrentStudy();
        // RankRuns reads these statistics later, so they must be computed for this study before
        // the first FillGrid.
        app().TheStats().Compute(s);
        FillRVCombo(cmbRV, 16);
        if (cmbRV->count() > 0) cmbRV->setCurrentIndex(0);
        // Without replicates an average is just the single observation, so that view is switched
        // off and the individual runs are shown.
        if (s.iReps > 1) {
            optView[0]->setChecked(true);
        } else {
            optView[0]->setEnabled(false);
            optView[1]->setChecked(true);
        }
        m_loading = false;
        SetGrid();
        FillGrid();
    });
    // Repeats the reset for a load that an error cut short; otherwise the flag would stay set and
    // the view buttons and response list would do nothing.
    m_loading = false;
}

bool frmRunView::averages() const {
    return optView[0]->isChecked();
}

void frmRunView::SetGrid() {
    Guarded(QStringLiteral("SetGrid"), [&] {
        const Study& s = CurrentStudy();
        const int k = s.Factors.count();
        grd1->clear();
        // One row for each run, or for each replicate of each run, plus the heading.
        grd1->setRows((averages() ? s.iNumRuns : s.iNumRuns * s.iReps) + 1);
        grd1->setCols(k + 3);
        grd1->setFixedRows(1);
        grd1->setFixedCols(0);
        for (int c = 0; c < k + 3; ++c)
            grd1->setColWidth(c, c == 0 ? 600 : 1000);
        grd1->setText(0, 0, uiText("Run", "Run"));
        grd1->setText(0, 1, uiText("Response", "Response variable"));
        // Factors count from 1 here and go to column f + 1, after the run and response columns.
        // FillGrid counts settings from 0 and uses f + 2, so both put the first factor in column
        // 2.
        for (int f = 1; f <= k; ++f) {
            grd1->setText(0, f + 1, s.GetPFactorName2(s.GetFactorKey(f)));
            grd1->setColAlignment(f + 1, Qt::AlignLeft | Qt::AlignVCenter);
        }
        grd1->setColAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        grd1->select(0, 0);
    });
}

void frmRunView::FillGrid() {
    Guarded(QStringLiteral("FillGrid"), [&] {
        Study& s = CurrentStudy();
        // With no response to choose from, the grid keeps its headings and stays without data.
        if (cmbRV->currentIndex() < 0) return;
        const QString key = s.SRVNameToKey(cmbRV->currentText());
        const std::vector<RankRow> rows = RankRuns(s, app().TheStats(), key, averages());
        // A key ending in an asterisk is a transformed response. Only individual runs of an
        // untransformed response count as stored values.
        const bool stored = !averages() && !key.endsWith(u'*');
        int row = 0;
        for (const RankRow& r : rows) {
            // The increment comes first, so data begins in row 1, below the heading. The test
            // keeps writing inside the grid should there be more ranked rows than SetGrid allowed
            // for.
            if (++row >= grd1->rows()) break;
            grd1->setText(row, 0, r.label);
            // A raw observation is the stored value itself, shown whole; a
            // run's average or a transformed value to the figures set.
            grd1->setText(row, 1, stored ? WholeValueText(r.value) : FormatSF(r.value));
            for (int f = 0; f < r.settings.size(); ++f) {
                grd1->setText(row, f + 2, r.settings[f]);
                // Each setting is coloured by its own percent, so percent must hold at least as
                // many entries as settings.
                grd1->setCellBackColor(CellRange(row, f + 2),
                                       colorFromBgr(RainbowColour(r.percent[size_t(f)],
                                                                  settings().RainbowScheme != 0)));
            }
        }
        // Factor names that share a long start head their columns whole.
        grd1->widenColToText(-1);
        grd1->askForColumnsWidth();
    });
}

} // namespace vx
