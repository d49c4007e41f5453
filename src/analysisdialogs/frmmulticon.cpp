/*
 * Collects the role and the values of each factor for contour plots in a grid and passes them on
 * as MultiConOptions. Grid row r stands for m_rows[r - 1]; names come from m_rows, while ticks and
 * typed values live in the grid until options() reads them back. The ticks decide a factor's role,
 * FormatFactorRows() turns the role into open or locked value cells, and the beforeEdit handler
 * refuses value cells by their background colour. After code changes a tick, FormatFactorRows()
 * must therefore run again.
 */
#include "analysisdialogs/frmmulticon.h"

#include "frame/formhelpers.h"
#include "frame/language.h"
#include "model/analysiscodes.h"
#include "model/study.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace vx {

namespace {

constexpr int HelpTopic = 122;
// Twips are 1/1440 inch, so 240 of them make a row of 16 pixels at 96 dpi.
constexpr int RowTwips = 240;
constexpr int MaxVisibleRows = 12; // more factors scroll

} // namespace

frmMultiCon::frmMultiCon(QWidget* parent)
    : AnalysisDialog(QStringLiteral("frmMultiCon"), HelpTopic, AnalysisContour, false, parent,
                     ResponseRow::None, false) {
    setWindowTitle(QStringLiteral("Multiple Contour Plot Setup"));
    lbl1 = named(new QLabel(QStringLiteral("Each contour plot requires exactly TWO factors - these "
                                           "should be checked in column '2' in the table.  All "
                                           "remaining factors must be set in the 'Value' column."),
                            this),
                 "lbl1");
    lbl2 = named(new QLabel(QStringLiteral("Varidex can draw multiple charts for different levels "
                                           "of ONE other factor - this factor should be checked "
                                           "in column '1'."),
                            this),
                 "lbl2");
    for (QLabel* l : {lbl1, lbl2})
        l->setWordWrap(true);

    grdFactors = named(new FlexGrid(this), "grdFactors");
    grdFactors->setCols(ColLastValue + 1);
    grdFactors->setRows(2);
    grdFactors->setFixedRows(1);
    grdFactors->setColWidth(ColStepped, 240);
    grdFactors->setColWidth(ColAxis, 240);
    grdFactors->setColWidth(ColName, 1395);
    for (int c = ColValue; c <= ColLastValue; ++c) {
        grdFactors->setColWidth(c, 720);
        grdFactors->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    grdFactors->setColAlignment(ColStepped, Qt::AlignCenter);
    grdFactors->setColAlignment(ColAxis, Qt::AlignCenter);
    grdFactors->setEditable(true);
    lbl1->setBuddy(grdFactors);

    m_style = std::make_unique<ContourStyleControls>(this, [this] { markChanged(); });
    // These members are shortcuts to widgets that the style controls set up, so the tests and
    // settings of both names concern the same boxes.
    chkRainbow = m_style->chkRainbow;
    chkTgtContour = m_style->chkTgtContour;
    img1 = m_style->img1;
    body()->addWidget(lbl1);
    body()->addWidget(lbl2);
    body()->addWidget(grdFactors);
    body()->addLayout(m_style->layout());

    connect(grdFactors, &FlexGrid::beforeEdit, this, [this](int row, int col, bool* cancel) {
        // Row 0 holds the captions and the name is fixed. Both tick columns pass through
        // untouched, and a value cell is refused when it has the locked colour, so that colour is
        // a rule here and not just decoration.
        if (row < 1 || row > int(m_rows.size()) || col == ColName)
            *cancel = true;
        else if (col >= ColValue)
            *cancel = grdFactors->cellBackColor(row, col) == lockedColour();
    });
    connect(grdFactors, &FlexGrid::afterEdit, this, [this](int row, int col) {
        ignoringErrors([&] { afterEdit(row, col); });
    });

    // The load sequence.
    Guarded(QStringLiteral("LoadMultiCon"), [this] {
        const MultiConOptions o = MultiConOptions::from(study());
        loadHeading("MCONcap", "Multiple contour plots:", {});
        m_rows = o.rows;
        const int n = int(m_rows.size());
        grdFactors->clear();
        grdFactors->setRows(n + 1);
        grdFactors->setRowHeight(-1, RowTwips);
        grdFactors->setColumnCaptions(QStringLiteral("1|2|") + uiText("Factor", "Factor") + u'|' +
                                      uiText("Value", "Value"));
        for (int r = 1; r <= n; ++r) {
            const MultiConRow& row = m_rows[size_t(r - 1)];
            grdFactors->setText(r, ColName, row.name);
            grdFactors->setCellBackColor(CellRange(r, ColName), lockedColour());
            setTicked(r, ColStepped, row.stepped);
            setTicked(r, ColAxis, row.axis);
            // The value columns run from 3 to 8, so the grid has cells for six values per factor;
            // MultiConValues must not go beyond that.
            for (int c = 0; c < MultiConValues; ++c)
                grdFactors->setText(r, ColValue + c, row.values[size_t(c)]);
        }
        {
            const int dpi = screen() ? int(screen()->logicalDotsPerInch()) : 96;
            const int frame = 2 * grdFactors->frameWidth();
            // The caption row counts among the twelve: 5 factors show 6 rows, while 15 factors
            // show 12 rows and scroll. At 96 dpi each row takes 270 twips, or 18 pixels, so 6 rows
            // need 108 pixels plus the frame.
            const int shown = std::min(n + 1, MaxVisibleRows);
            grdFactors->setFixedHeight(shown * twipsToPixels(RowTwips + 30, dpi) + frame);
        }
        fitColumns();
        // Needs the ticks set above, since it reads the roles from the grid. It also empties
        // loaded values in cells that do not apply to the role.
        FormatFactorRows();
        if (n >= 1) grdFactors->select(1, ColAxis);
        // Two factors are the axes by themselves: only the style is chosen.
        m_short = n == 2;
        // The grid is filled even when it is hidden, because options() reads the ticks and values
        // from it in the short form as well.
        if (m_short) {
            for (QWidget* w : {static_cast<QWidget*>(lbl1), static_cast<QWidget*>(lbl2),
                               static_cast<QWidget*>(grdFactors)})
                w->hide();
            setWindowTitle(QStringLiteral("Contour Plot setup"));
        }
        adjustSize();
        m_style->load(study().CONTOUR_flags);
    });
    endLoad();
}

void frmMultiCon::fitColumns() {
    // A long factor name or value widens its column rather than being cut.
    grdFactors->widenColToText(ColName);
    for (int c = ColValue; c <= ColLastValue; ++c)
        grdFactors->widenColToText(c);
    const int dpi = screen() ? int(screen()->logicalDotsPerInch()) : 96;
    // The caption row counts here too: 11 factors make 12 rows and get 2 spare pixels, while 12
    // factors make 13 rows, must scroll and get 20.
    int width = 2 * grdFactors->frameWidth() + (int(m_rows.size()) + 1 > MaxVisibleRows ? 20 : 2);
    for (int c = 0; c <= ColLastValue; ++c)
        width += twipsToPixels(grdFactors->colWidth(c), dpi);
    grdFactors->setMinimumWidth(width);
}

bool frmMultiCon::ticked(int row, int col) const {
    return grdFactors->cellChecked(row, col) == CheckState::Checked;
}

void frmMultiCon::setTicked(int row, int col, bool on) {
    grdFactors->setCellChecked(CellRange(row, col), on ? CheckState::Checked : CheckState::Unchecked);
}

void frmMultiCon::FormatFactorRows() {
    // Locking a range also empties it, so a value typed there is gone when the cell opens again.
    // The invalid QColor() takes the locked colour off, which is what lets beforeEdit accept the
    // cell.
    const auto paint = [this](int row, int from, int to, bool locked) {
        grdFactors->setCellBackColor(CellRange(row, from, row, to), locked ? lockedColour() : QColor());
        if (locked) grdFactors->setText(CellRange(row, from, row, to), QString());
    };
    for (int r = 1; r <= int(m_rows.size()); ++r) {
        // The ticks are added up as 1 for stepped and 2 for an axis, so each combination has its
        // own number. The sum 3, both ticked, falls to the default and leaves the cells as they
        // are.
        const int role = (ticked(r, ColStepped) ? 1 : 0) + (ticked(r, ColAxis) ? 2 : 0);
        switch (role) {
        case 0: // held at a value
            paint(r, ColValue, ColValue, false);
            // A held factor needs one value: column 3 stays open and columns 4 to 8 are locked.
            paint(r, ColValue + 1, ColLastValue, true);
            break;
        case 1: // stepped
            paint(r, ColValue, ColLastValue, false);
            break;
        case 2: // an axis
            paint(r, ColValue, ColLastValue, true);
            break;
        default:
            break;
        }
    }
}

// Keeps the ticks consistent after an edit by the user and then repaints. If the stepped tick
// moves from row 3 to row 1, row 3 becomes a held factor that keeps its first value and loses the
// other five, while row 1 gets all six cells. The number of axes is not limited here, so a third
// axis tick is accepted at this point.
void frmMultiCon::afterEdit(int row, int col) {
    markChanged();
    if (col == ColStepped && ticked(row, ColStepped)) {
        // One factor is stepped, and it is no axis.
        for (int r = 1; r <= int(m_rows.size()); ++r)
            if (r != row) setTicked(r, ColStepped, false);
        // The axis tick must go before the repaint below, or the row would have the role 3 and
        // keep its old locks.
        setTicked(row, ColAxis, false);
    } else if (col == ColAxis && ticked(row, ColAxis)) {
        grdFactors->setText(row, ColValue, QString());
        setTicked(row, ColStepped, false);
    }
    // Typing a value changes no role, so the repaint is left to edits of the ticks; the columns
    // are refitted for values alone.
    if (col == ColStepped || col == ColAxis) FormatFactorRows();
    if (col >= ColValue) fitColumns();
}

MultiConOptions frmMultiCon::options() const {
    MultiConOptions o;
    o.rainbow = m_style->rainbow();
    o.target = m_style->target();
    // Starting from m_rows keeps what the grid does not hold for each factor; the ticks and values
    // are then replaced by those in the grid. m_rows itself stays as loaded.
    o.rows = m_rows;
    for (int r = 1; r <= int(o.rows.size()); ++r) {
        MultiConRow& row = o.rows[size_t(r - 1)];
        row.stepped = ticked(r, ColStepped);
        row.axis = ticked(r, ColAxis);
        for (int c = 0; c < MultiConValues; ++c)
            row.values[size_t(c)] = grdFactors->text(r, ColValue + c);
    }
    return o;
}

void frmMultiCon::cmdOK_Click() {
    Guarded(QStringLiteral("MultiConOK"), [this] {
        // Ends a cell edit still in progress, so that its text is in the grid before options()
        // reads the cells.
        grdFactors->finishEdit();
        const MultiConOptions o = options();
        o.storeAxes(study());
        acceptOptions(o);
    });
}

} // namespace vx
