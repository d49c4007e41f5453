/*
 * Leads the user through a study one run at a time, in the order GetSeq gives, to enter the
 * response values of each run. advance() chooses the run and moves the highlight in the main grid;
 * showRunLabel() and showRun() then fill the dialog from the run and replicate it has set, so they
 * have to follow it. OK checks and stores the values shown before it moves on through the same
 * three calls. Leaving by Quit or by closing the dialog passes through quitSteps(), which removes
 * the highlight.
 */
#include "mainwindow/frmcollect.h"

#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "platform/valuetext.h"
#include "platform/msgbox.h"
#include "frame/translateform.h"
#include "mainwindow/datagrid.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "platform/specialvalues.h"
#include "model/study.h"
#include "platform/flexgrid.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace vx {

namespace {
constexpr int EntryRows = 8; // response rows offered at least

} // namespace

frmCollect::frmCollect(DataGrid* mainGrid, QWidget* parent) : QDialog(parent), m_main(mainGrid) {
    setObjectName(QStringLiteral("frmCollect"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    lbl1 = named(new QLabel(QStringLiteral("Experimental conditions:")), "lbl1");
    lstSetup = named(new QListWidget, "lstSetup");
    lbl1->setBuddy(lstSetup);
    lbl3 = named(new QLabel(QStringLiteral("Run:")), "lbl3");
    lblSeq = named(new QLabel, "lblSeq");
    grdResults = named(new FlexGrid, "grdResults");
    cmdOK = named(new QPushButton(QStringLiteral("OK")), "cmdOK");
    cmdQuit = named(new QPushButton(QStringLiteral("Quit")), "cmdQuit");
    // Push buttons in a QDialog are auto-default, so Enter could press one of them while values
    // are being typed; this is switched off for both.
    cmdOK->setDefault(false);
    cmdOK->setAutoDefault(false);
    cmdQuit->setAutoDefault(false);

    auto* top = new QVBoxLayout(this);
    top->addWidget(lbl1);
    top->addWidget(lstSetup);
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(lbl3);
    runRow->addWidget(lblSeq, 1);
    top->addLayout(runRow);
    top->addWidget(grdResults);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdQuit);
    top->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });

    // Entering a cell opens its editor at once, so values can be typed from cell to cell. The
    // focus test keeps a selection made from code from opening an editor while the grid is not in
    // use.
    connect(grdResults, &FlexGrid::enterCell, this, [this](int, int) {
        if (grdResults->hasGridFocus() && !grdResults->isEditing()) grdResults->startEdit();
    });
    // Only value cells beside a response name can be edited. With 3 response variables, rows 4 to
    // 8 have no name and refuse input.
    connect(grdResults, &FlexGrid::beforeEdit, this, [this](int row, int col, bool* cancel) {
        if (col == 0 || grdResults->text(row, 0).isEmpty()) *cancel = true;
    });
    connect(grdResults, &FlexGrid::afterEdit, this, [this](int, int) { bCollectEdited = true; });

    Guarded(QStringLiteral("LoadFrmCollect"), [&] {
        setWindowTitle(QString::fromLatin1(ProductTitle) + QStringLiteral(" - ") +
                       uiText("COLcap", "Data collection"));
        TranslateForm(this);
        // The study shown in the main grid comes first, because that is the grid being highlighted
        // and reloaded; the current study is used only when the grid has none.
        m_study = m_main && m_main->study() ? m_main->study() : app().CurStudy;
        if (!m_study) return;
        iCollectRVs = m_study->StudyRespVars.count();
        // Zero means that no run is highlighted yet; the first advance() raises it to 1.
        iCollectSeq = 0;
        iCollectRep = 1;
        // One heading row plus the response rows: 3 response variables give 9 rows, 12 give 13.
        grdResults->setRows(1 + std::max(EntryRows, iCollectRVs));
        grdResults->setCols(2);
        grdResults->setFixedRows(1);
        grdResults->setFixedCols(1);
        grdResults->setColWidth(0, 1395);
        grdResults->setColWidth(1, 960);
        // A locked study's values are shown but never stored, as in the main grid.
        grdResults->setEditable(!m_study->isLocked());
        grdResults->setText(0, 0, uiText("Response", "Response variable"));
        grdResults->setText(0, 1, uiText("Value", "Value"));
        if (m_study->iNumRuns < 1) {
            // Nothing to collect.
            cmdOK->setEnabled(false);
            return;
        }
        advance();
        showRunLabel();
        showRun();
    });
}

// Goes through all runs of one replicate before the next and starts over after the last. With 4
// runs and 2 replicates, run position 4 of replicate 1 is followed by position 1 of replicate 2,
// and position 4 of replicate 2 by position 1 of replicate 1.
void frmCollect::advance() {
    const Study& s = *m_study;
    try {
        // The old highlight is removed first, while iCollectRun and iCollectRep still name the
        // cell that carries it.
        if (iCollectSeq > 0 && m_main) m_main->HighlightGridEntry(iCollectRun, iCollectRep, false);
    } catch (...) {
    }
    ++iCollectSeq;
    if (iCollectSeq > s.iNumRuns) {
        iCollectSeq = 1;
        ++iCollectRep;
        if (iCollectRep > s.iReps) iCollectRep = 1;
    }
    try {
        iCollectRun = s.GetSeq(iCollectSeq, iCollectRep);
    } catch (...) {
        // If the run order cannot be read, the runs are taken in their numbered order.
        iCollectRun = iCollectSeq;
    }
    if (m_main) m_main->HighlightGridEntry(iCollectRun, iCollectRep, true);
}

void frmCollect::showRunLabel() {
    QString t = QString::number(iCollectRun);
    // The replicate is shown as a letter: run 7, replicate 2 reads "7b". Without replicates the
    // number stands alone.
    if (m_study->iReps != 1) t += QChar(u'a' + iCollectRep - 1);
    lblSeq->setText(t);
}

void frmCollect::showRun() {
    const Study& s = *m_study;
    lstSetup->clear();
    for (int f = 1; f <= s.Factors.count(); ++f) {
        try {
            lstSetup->addItem(s.GetFactorName(f) + QStringLiteral(" = ") +
                              s.GetTreatmentLevelText(f, iCollectRun));
        } catch (...) {
        }
    }
    // Texts kept for the previous run must go, or a value typed now could be taken for an
    // unchanged one of that run.
    m_shown.clear();
    for (int k = 1; k <= iCollectRVs; ++k) {
        iCollectRV = k;
        try {
            grdResults->setText(k, 0, s.GetPRVName(s.StudyRespVars.item(k)->sKey));
            const float x = s.GetData(k, iCollectRun, iCollectRep);
            grdResults->setText(k, 1, WholeValueText(x));
            // Keeps the exact value beside its text, so that OK can store an untouched cell
            // without reading the number back from the text.
            m_shown.keep({k, 1}, grdResults->text(k, 1), x);
        } catch (...) {
        }
    }
    grdResults->widenColToText(-1);
    grdResults->select(1, 1);
    grdResults->setFocus(Qt::OtherFocusReason);
}

// Works in two passes: every value is checked before the first is stored, so a refused entry
// leaves the whole run as it was. For a locked study it only moves to the next run.
void frmCollect::cmdOK_Click() {
    if (!m_study || m_study->iNumRuns < 1) return;
    Guarded(QStringLiteral("CollectOK"), [&] {
        // An edit still open is finished before the cells are read; if it cannot be finished, the
        // dialog stays on this run.
        if (grdResults->isEditing() && !grdResults->finishEdit()) return;
        Study& s = *m_study;
        if (!s.isLocked()) {
            // Starts out as missing, so an empty cell needs no assignment. Index 0 is unused, as
            // response variables count from 1.
            std::vector<float> values(iCollectRVs + 1, MissingValue);
            bool anyMissing = false;
            for (int k = 1; k <= iCollectRVs; ++k) {
                const QString t = grdResults->text(k, 1);
                const MeasurementEntry entry = ReadMeasurement(t);
                // Tested before the entry is judged, so a value the user left alone is never
                // refused for the way its text reads.
                if (m_shown.isUnchanged({k, 1}, t)) {
                    values[k] = m_shown.value({k, 1}, t);
                    anyMissing = anyMissing || values[k] == MissingValue;
                    continue;
                }
                if (entry.kind == MeasurementEntry::Kind::Empty) {
                    anyMissing = true;
                    continue;
                }
                // Only a number that can be a measurement is stored: targets
                // ("MAX", "MIN") and values beyond the range of the data are not.
                if (!entry.isNumber()) {
                    ErrorBox(uiText("COLerr1", "Every value must be a number (or left empty)."));
                    return;
                }
                values[k] = entry.value;
            }
            // Values that were missing before and left so count here as well. Without a yes, the
            // run stays on display and nothing is stored.
            if (anyMissing && !settings().AllowMissing &&
                AskYesNo(uiText("COLmsg1", "Some values are empty. Store this run with missing "
                                           "values?")) != vbYes)
                return;
            for (int k = 1; k <= iCollectRVs; ++k)
                s.enterMeasurement(k, iCollectRun, iCollectRep, values[k]);
            app().ThisProblem()->bChanged = true;
            if (m_main) m_main->LoadDataGrid();
        }
        // Follows the reload of the main grid, so the new highlight is set on the grid as
        // reloaded.
        advance();
        showRunLabel();
        showRun();
    });
}

void frmCollect::quitSteps() {
    // The closing steps take effect once, however many ways out reach them.
    if (m_quitDone) return;
    m_quitDone = true;
    try {
        if (m_main && m_study && iCollectSeq > 0)
            m_main->HighlightGridEntry(iCollectRun, iCollectRep, false);
    } catch (...) {
    }
    if (bCollectEdited && m_study && !m_study->isLocked()) app().ThisProblem()->bChanged = true;
}

void frmCollect::cmdQuit_Click() {
    quitSteps();
    accept();
}

// Escape and the window's close button arrive here rather than at Quit, and need the same closing
// steps.
void frmCollect::reject() {
    quitSteps();
    QDialog::reject();
}

} // namespace vx
