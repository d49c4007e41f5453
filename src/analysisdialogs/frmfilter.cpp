/*
 * Offers the data filters of the current study as rows with a tick and hands the ticked ones back
 * as a list. The constructor lays out the grid and its captions; the rows wait for the first show,
 * because they depend on lists the caller sets in between. After that the user's ticks live in the
 * grid: ticks() copies them onto the rows, and OK checks that copy before turning it into
 * sFilterList. A refused or cancelled dialog leaves sFilterList as the caller set it.
 */
#include "analysisdialogs/frmfilter.h"

#include "analysisdialogs/analysisdialog.h"
#include "frame/formhelpers.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx {

namespace {

constexpr int VisibleRows = 10;

} // namespace

frmFilter::frmFilter(QWidget* parent) : ModalDialog(QStringLiteral("frmFilter"), 0, parent) {
    setWindowTitle(QStringLiteral("Varidex data filter"));
    lbl1 = new QLabel(QStringLiteral("You can create up to 6 different filters for use with this "
                                     "analysis.  Each filter will define a new chart"),
                      this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setWordWrap(true);
    grdFilter = new FlexGrid(this);
    grdFilter->setObjectName(QStringLiteral("grdFilter"));
    grdFilter->setCols(4);
    grdFilter->setRows(1);
    grdFilter->setFixedRows(1);
    // Column 0 carries the filter text of its row at width 0, so the user sees the tick, the name
    // and the level.
    grdFilter->setColWidth(0, 0);
    grdFilter->setColWidth(1, 240);
    grdFilter->setColWidth(2, 1605);
    grdFilter->setColWidth(3, 1605);
    grdFilter->setEditable(true);
    // The minimum height has room for ten rows, the caption row counted, and for the frame at top
    // and bottom.
    grdFilter->setMinimumHeight(VisibleRows * grdFilter->verticalHeader()->defaultSectionSize() +
                                2 * grdFilter->frameWidth());
    // Only the ticks are edited.
    connect(grdFilter, &FlexGrid::beforeEdit, this,
            [](int, int col, bool* cancel) { *cancel = col > 1; });
    connect(grdFilter, &FlexGrid::afterEdit, this, [this](int, int) { m_changed = true; });
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl1);
    layout->addWidget(grdFilter);
    layout->addWidget(OkCancelBox(this, cmdOK, cmdCancel));
    onClick(cmdOK, QStringLiteral("frmFilter.cmdOK"), [this] { cmdOK_Click(); });
    onClick(cmdCancel, QStringLiteral("frmFilter.cmdCancel"), [this] { cmdCancel_Click(); });
    setMinimumWidth(420);

    // Load.
    translate();
    setWindowTitle(uiText("FILcap", "Varidex data filter"));
    grdFilter->setText(0, 2, uiText("Filter", "Filter"));
    grdFilter->setText(0, 3, uiText("Level", "Level"));
}

void frmFilter::showEvent(QShowEvent* event) {
    // The caller has set the two fields by now; the rows are built once, so
    // a refused OK keeps the user's ticks.
    if (!m_built) {
        // Set ahead of the build, so a build that fails is not tried again at a later show.
        m_built = true;
        Guarded(QStringLiteral("LoadFilter"), [this] { buildRows(); });
    }
    ModalDialog::showEvent(event);
}

void frmFilter::buildRows() {
    m_rows = FilterRowsOffered(CurrentStudy(), sExcludeList, sFilterList);
    // Row 0 holds the captions, so filter i of m_rows sits in grid row i + 1; ticks() relies on
    // the same offset.
    grdFilter->setRows(1 + static_cast<int>(m_rows.size()));
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        const FilterRow& row = m_rows[static_cast<size_t>(i)];
        grdFilter->setText(i + 1, 0, row.filter);
        grdFilter->setCellChecked(CellRange(i + 1, 1),
                                  row.ticked ? CheckState::Checked : CheckState::Unchecked);
        grdFilter->setText(i + 1, 2, row.name);
        grdFilter->setText(i + 1, 3, row.level);
    }
    // Factor and level names whole, as far as the screen has room.
    grdFilter->widenColToText(2);
    grdFilter->widenColToText(3);
    grdFilter->askForColumnsWidth();
    if (!m_rows.empty()) grdFilter->select(1, 1);
    // Cleared last, so that filling the grid does not count as a change by the user.
    m_changed = false;
}

// Returns a copy: m_rows keeps the ticks as they were at opening, and the order of the rows must
// stay as buildRows() set it.
std::vector<FilterRow> frmFilter::ticks() const {
    std::vector<FilterRow> rows = m_rows;
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].ticked = grdFilter->cellChecked(static_cast<int>(i) + 1, 1) == CheckState::Checked;
    return rows;
}

void frmFilter::cmdOK_Click() {
    const std::vector<FilterRow> rows = ticks();
    // A refusal returns before sFilterList is written and leaves the dialog open for another try.
    if (const OptionCheck check = CheckFilterChoice(rows); !check.passed()) {
        ErrorBox(check.message);
        return;
    }
    sFilterList = FilterChoice(rows);
    // The caller writes the list into the study, or keeps it for its own OK:
    // whoever writes it marks the document changed.
    accept();
}

void frmFilter::cmdCancel_Click() {
    if (OkToCancel(m_changed)) reject();
}

} // namespace vx
