/*
 * Shows the treatments of a design beside a set of columns in which the user types contrast
 * coefficients. LoadUD3() sizes the grid from the study and fills in contrasts that already exist;
 * UD3OK() reads the columns back as text, has them checked together and stores the accepted ones
 * in the study. The member counts m_nR, m_nF and m_nC, set at load, fix the layout that both steps
 * and the edit guard rely on.
 */
#include "designs/frmud3.h"

#include "designs/userdesign.h"
#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "model/coefcode.h"
#include "model/studycopy.h"
#include "platform/bgrcolor.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vx {

frmUD3::frmUD3(Study& study, int mode, QWidget* parent)
    : ModalDialog(QStringLiteral("frmUD3"), 90, parent), m_study(study) {
    setWindowTitle(QStringLiteral("Varidex - User-defined Design (Contrasts)"));
    lbl1 = new QLabel(QStringLiteral("Treatment and Contrast table"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl2 = new QLabel(QStringLiteral("Use this table to create your own contrasts.  Varidex will "
                                     "verify that each column IS a contrast and that it is "
                                     "orthogonal to each of the other columns."),
                      this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    lbl2->setWordWrap(true);
    grd1 = new FlexGrid(this);
    grd1->setObjectName(QStringLiteral("grd1"));
    lbl1->setBuddy(grd1);
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl1);
    layout->addWidget(lbl2);
    layout->addWidget(grd1, 1);
    layout->addLayout(buttons);
    resize(720, 480);

    onClick(cmdOK, QStringLiteral("UD3OK"), [this] { UD3OK(); });
    onClick(cmdCancel, QStringLiteral("UD3Cancel"), [this] { reject(); });
    connect(grd1, &FlexGrid::beforeEdit, this, [this](int, int col, bool* cancel) {
        // Only the contrast columns may be edited. With 2 factors and 3 contrasts these are
        // columns 3 to 5; the run number, the levels and the spare last column are refused. The
        // counts are read at the time of the edit, so connecting before the load does no harm.
        if (col <= m_nF || col > m_nF + m_nC) *cancel = true;
    });

    setWindowTitle(uiText("UD3cap", "Varidex - User-defined Design (Contrasts)"));
    translate();
    Guarded(QStringLiteral("LoadUD3"), [&] { LoadUD3(mode); });
    if (parentWidget()) CentreForm(this, parentWidget()->window());
}

void frmUD3::LoadUD3(int mode) {
    m_nR = m_study.Treatments.count();
    m_nF = m_study.Factors.count();
    // One column per degree of freedom, as far as there are letters to name them.
    m_nC = std::clamp(m_nR - 1, 0, coef::kMaxLetters);
    // A heading row and a run column come on top of the data, and a spare column ends the grid.
    // With 4 runs and 2 factors there are 3 contrasts, hence 5 rows and 7 columns. With one run or
    // none there are no contrast columns.
    grd1->setRows(m_nR + 1);
    grd1->setCols(m_nF + m_nC + 2);
    grd1->setFixedRows(1);
    grd1->setFixedCols(1);
    grd1->setEditable(true);
    grd1->setColWidth(-1, 320);
    grd1->setColWidth(0, 600);
    for (int i = 1; i <= m_nF; ++i) {
        grd1->setColWidth(i, 960);
        grd1->setColAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
    }
    grd1->setText(0, 0, uiText("Run", "Run"));
    for (int i = 1; i <= m_nF; ++i)
        grd1->setText(0, i, m_study.GetFactorName(i));
    for (int j = 1; j <= m_nC; ++j)
        grd1->setText(0, contrastCol(j), coef::contrastLetter(j));

    auto copy = std::make_shared<Study>();
    CopyStudyDesign(*copy, m_study);
    // Clearing the copy makes a design taken from the full factorial start with blank contrast
    // columns, while the study itself is left alone.
    if (mode == 2) copy->Contrasts.clear();
    for (int r = 1; r <= m_nR; ++r) {
        grd1->setText(r, 0, QString::number(r));
        for (int i = 1; i <= m_nF; ++i)
            grd1->setText(r, i, m_study.GetTreatmentLevelText(i, r));
    }
    // With no runs or no factors the range would end before it begins, so it is not built.
    if (m_nR > 0 && m_nF > 0)
        grd1->setCellBackColor(CellRange(1, 1, m_nR, m_nF),
                               colorFromBgr(app().settings.DesTreatments));
    // The design's own contrasts, while they fit its runs.
    int j = 0;
    for (const auto& c : copy->Contrasts) {
        // Each run takes two elements of sLevels, so 8 runs need a size of 16. A contrast made for
        // another number of runs is passed over.
        if (c->sLevels.size() != 2 * m_nR) continue;
        // Counted after the size test, so skipped contrasts leave no empty column between the
        // others. Contrasts beyond the last column are not shown.
        if (++j > m_nC) break;
        for (int r = 1; r <= m_nR; ++r)
            grd1->setText(r, contrastCol(j), num::userSingleText(c->fGetLevel(r)));
    }
    if (m_nR > 0 && m_nC > 0) grd1->select(1, contrastCol(1));
}

void frmUD3::UD3OK() {
    // Finishes an open cell first, so that the number being typed is part of what is checked.
    if (grd1->isEditing() && !grd1->finishEdit()) return;
    m_study.Contrasts.clear();
    std::vector<UserColumn> columns;
    for (int j = 1; j <= m_nC; ++j) {
        // The heading letter goes along with the cells, which are passed on as typed; turning them
        // into numbers is left to the check.
        UserColumn col{grd1->text(0, contrastCol(j)), {}};
        for (int r = 1; r <= m_nR; ++r)
            col.cells << grd1->text(r, contrastCol(j));
        columns.push_back(std::move(col));
    }
    // The columns are checked in one call because being orthogonal is a matter between columns,
    // not of one alone.
    ContrastCheck check = CheckUserContrasts(columns, m_nR);
    // What passed stays in the study until the next OK empties it again.
    for (Contrast& c : check.accepted) {
        // The contrast is moved out of the result, so check.accepted must not be read after this
        // loop.
        auto kept = std::make_shared<Contrast>(std::move(c));
        m_study.SetContrastMeaning(*kept, 0);
        m_study.Contrasts.add(kept);
    }
    // Accepted columns and a message can come together. The dialog then stays open with the typed
    // cells still in the grid, so the user can correct them and press OK again.
    if (check.message) {
        ErrorBox(check.message->text());
        return;
    }
    accept();
}

} // namespace vx
