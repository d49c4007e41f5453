/*
 * Searches the subsets of a regression model's terms for the best fit and can tick the winner's
 * terms in the regression dialog. The constructor takes a snapshot of that dialog's settings and
 * terms and a copy of the study, and the search works on these. cmdStart_Click calls search(),
 * whose Run hands new models to appendModels as it goes; markBest follows after a completed
 * search. Events are handled while Run is on the stack, so the button and close handlers can be
 * entered from inside it. They then ask for a stop through m_inSearch, m_running and
 * m_exitPending, and search() finishes the exit once Run has returned.
 */
#include "analysisdialogs/frmapr.h"

#include "analysis/modelsearch.h"
#include "analysisdialogs/analysisdialog.h"
#include "analysisdialogs/frmregress.h"
#include "frame/cuecards.h"
#include "frame/flexgridtext.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "frame/printlog.h"
#include "frame/appstate.h"
#include "model/study.h"
#include "model/studycopy.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/progress.h"
#include "platform/twips.h"
#include "platform/valuetext.h"
#include "stats/statistics.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vx {

namespace {

constexpr int HelpTopic = 119;
// In twips: 300 is 20 pixels at 96 dpi.
constexpr int RowTwips = 300;
const QColor BestColour(255, 128, 128);

} // namespace

// Defined here, where ModelSearch and Study are complete types. The header only declares them, and
// a unique_ptr needs the full type to delete its object.
frmAPR::~frmAPR() = default;

// The window is a local object that lasts as long as showModal runs, so the regression dialog it
// refers to outlives it.
void frmAPR::install() {
    frmRegress::setSearchWindow([](frmRegress& regress) {
        frmAPR window(regress, &regress);
        window.showModal();
    });
}

frmAPR::frmAPR(frmRegress& regress, QWidget* parent)
    : ModalDialog(QStringLiteral("frmAPR"), HelpTopic, parent), m_regress(regress) {
    setWindowTitle(QStringLiteral("Search for best regression model"));
    lbl1 = named(new QLabel(QStringLiteral("Varidex will now consider all possible regression "
                                           "equations for the chosen model type and will "
                                           "indicate the best fit.  Note: This process may "
                                           "take a long time!"),
                            this),
                 "lbl1");
    lbl1->setWordWrap(true);
    auto* typeCaption = named(new QLabel(QStringLiteral("Model type:"), this), "lbl2");
    lblModelType = named(new QLabel(this), "lblModelType");
    chkHierarchy = named(
        new QCheckBox(
            QStringLiteral(" Enforce hierarchy [if AxB is used, then A and B must be, too]"), this),
        "chkHierarchy");
    chkCopyBack =
        named(new QCheckBox(QStringLiteral(" Copy best fit terms back to study"), this),
              "chkCopyBack");
    grdResults = named(new FlexGrid(this), "grdResults");
    grdResults->setCols(8);
    grdResults->setRows(1);
    grdResults->setFixedRows(1);
    grdResults->setColumnCaptions(QStringLiteral("|||||SS|NumTerms"));
    // Columns of width 0 are hidden. The sum of squares and the number of terms are still written
    // to their cells in each row.
    const int widths[] = {4275, 1200, 960, 960, 240, 0, 0, 960};
    for (int c = 0; c < 8; ++c)
        grdResults->setColWidth(c, widths[c]);
    for (int c = ColMSres; c <= ColCp; ++c)
        grdResults->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    grdResults->setColAlignment(ColMark, Qt::AlignCenter);
    grdResults->setRowHeight(-1, RowTwips);
    grdResults->setUserColResize(true);
    m_termsTwips = widths[ColTerms];
    // Only a drag by the user changes m_termsTwips. fitTermsColumn treats it as a lower limit, so
    // a width it stretched to by itself must not be stored here, or the column could not shrink
    // again.
    connect(grdResults, &FlexGrid::userColResized, this, [this](int col) {
        if (col == ColTerms) m_termsTwips = grdResults->colWidth(ColTerms);
    });
    setSizeGripEnabled(true);
    const int dpi = screen() ? int(screen()->logicalDotsPerInch()) : 96;
    grdResults->setMinimumHeight(12 * twipsToPixels(RowTwips, dpi));


    cmdStart = makeButton("cmdStart", QStringLiteral("Start"));
    cmdPrint = makeButton("cmdPrint", QStringLiteral("Send to print log"));
    cmdCueCard = makeButton("cmdCueCard", QStringLiteral("Show cue card"));
    cmdExit = makeButton("cmdExit", QStringLiteral("Exit"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl1);
    auto* type = new QHBoxLayout;
    type->addWidget(typeCaption);
    type->addWidget(lblModelType, 1);
    layout->addLayout(type);
    layout->addWidget(chkHierarchy);
    layout->addWidget(chkCopyBack);
    layout->addWidget(grdResults, 1);
    auto* commands = new QHBoxLayout;
    commands->addWidget(cmdStart);
    commands->addWidget(cmdPrint);
    commands->addWidget(cmdCueCard);
    commands->addStretch(1);
    commands->addWidget(cmdExit);
    layout->addLayout(commands);

    onClick(cmdStart, QStringLiteral("StartAPR"), [this] { cmdStart_Click(); });
    onClick(cmdPrint, QStringLiteral("PrintAPR"), [this] { cmdPrint_Click(); });
    onClick(cmdCueCard, QStringLiteral("cmdCueCard"), [] { CueCards(QStringLiteral("APR"), 1); });
    onClick(cmdExit, QStringLiteral("cmdExit"), [this] { ignoringErrors([this] { cmdExit_Click(); }); });

    Guarded(QStringLiteral("LoadAPR"), [this, dpi] {
        setWindowTitle(uiText("APRcap", "Best model search"));
        translate();
        chkHierarchy->setChecked(true);
        chkCopyBack->setChecked(true);
        grdResults->setText(0, ColTerms, GetText(QStringLiteral("Terms")));
        grdResults->setText(0, ColMSres, GetText(QStringLiteral("MSres")));
        grdResults->setText(0, ColRsq, GetText(QStringLiteral("Rsq")));
        grdResults->setText(0, ColRsqAdj, QStringLiteral("Rsq(adj)"));
        grdResults->setText(0, ColMark, uiText("APRbest", "Best"));
        grdResults->setText(0, ColCp, QStringLiteral("Cp"));
        // The headings readable, and every column in view beside the scroll bar.
        int width = 0;
        for (int c = 0; c < grdResults->cols(); ++c) {
            // Hidden columns are passed over, since widening them to their text would bring them
            // into view. The terms column is left to fitTermsColumn.
            if (c != ColTerms && grdResults->colWidth(c) > 0) grdResults->widenColToText(c);
            width += twipsToPixels(grdResults->colWidth(c), dpi);
        }
        grdResults->setMinimumWidth(width + grdResults->verticalScrollBar()->sizeHint().width() +
                                    2 * grdResults->frameWidth() + 4);
        cmdStart->setText(uiText("Start", "Start"));

        // Cleared on opening, so the regression dialog finds 1 only when this window has copied
        // terms back.
        m_regress.miAPRflag = 0;
        m_model = m_regress.miModel;
        m_rvKey = m_regress.msRVkey;
        m_flag = m_regress.miFlag;
        // Entry i of both lists comes from grid row i + 1, below the headings. The first entry is
        // not a candidate: search() counts one fewer than the list holds, and the model masks
        // begin at row 2.
        const FlexGrid& terms = *m_regress.grdTerms;
        for (int r = 1; r < terms.rows(); ++r) {
            m_codes << terms.text(r, frmRegress::ColCode);
            m_texts << terms.text(r, frmRegress::ColText);
        }
        if (m_model >= 0 && m_model < m_regress.optModel.size())
            lblModelType->setText(m_regress.optModel[m_model]->text().trimmed());
        // The copy comes last in the load. search() tests the pointer and does nothing without it.
        m_copy = std::make_unique<Study>();
        CopyStudy(*m_copy, CurrentStudy());
    });
}

// m_inSearch is left alone, because after a Stop the search may still be on the stack.
void frmAPR::setIdle() {
    m_running = false;
    cmdStart->setText(uiText("Start", "Start"));
}

void frmAPR::cmdStart_Click() {
    if (m_inSearch) {
        // Pressed again while the search runs: Stop. A second press before
        // the loop has noticed does nothing more.
        if (m_running) {
            progress().requestStop();
            setIdle();
        }
        return;
    }
    m_running = true;
    cmdStart->setText(uiText("Stop", "Stop"));
    // Reset before the rows go, as it points into the old list. If the new search is stopped or
    // refused it stays 0, and Exit then copies nothing back.
    m_bestRow = 0;
    grdResults->setRows(1);
    try {
        search();
    } catch (...) {
        // Without this reset, Start would go on acting as Stop and Exit would wait for a search
        // that has already ended. The error then goes on to the caller.
        m_inSearch = false;
        cmdStart->setEnabled(true);
        setIdle();
        throw;
    }
}

void frmAPR::search() {
    m_search = std::make_unique<ModelSearch>(ModelSearch::MakeTermTable(m_texts, m_codes));
    // The first term is not a candidate, hence the one taken off. The refusals up to Run return
    // while m_inSearch is still false, so only the caption and m_running need resetting.
    if (m_texts.size() - 1 > ModelSearch::MaxCandidates) {
        setIdle();
        ErrorBox(GetText(QStringLiteral("APRerr1")));
        return;
    }
    if (!m_copy) {
        setIdle();
        return;
    }
    // The chosen model type, flags and response go into the private copy; the current study keeps
    // its own settings whatever the search does.
    m_copy->REGRESS_iModelType = int16_t(m_model);
    m_copy->REGRESS_iFlag = int16_t(m_flag);
    m_copy->REGRESS_sRVkey = m_rvKey;

    Statistics stats;
    // From here until it is cleared below, a click on Start means Stop, and Exit is put off.
    m_inSearch = true;
    const ModelSearch::Outcome outcome =
        m_search->Run(*m_copy, m_rvKey, m_flag, chkHierarchy->isChecked(), stats,
                      [this](std::size_t from) { appendModels(from); });
    setIdle();
    // The last rows, Cp and the best of a large search take a while without
    // letting events through: a Stop pressed meanwhile waits in the queue.
    // Start stays off until that queue is through, so such a click meets a
    // search that has ended and starts nothing.
    cmdStart->setEnabled(false);
    // An outcome that is neither refused nor completed, such as a stopped search, leaves its
    // models listed without a best one.
    if (outcome == ModelSearch::Outcome::Refused) {
        ErrorBox(m_search->refusal().reason);
    } else if (outcome == ModelSearch::Outcome::Completed) {
        markBest();
    }
    // m_inSearch is still true here, so an Exit click waiting in the queue sets m_exitPending and
    // is carried out below.
    QCoreApplication::processEvents();
    cmdStart->setEnabled(true);
    m_inSearch = false;
    if (m_search->refusedCount() > 0 && !m_exitPending) {
        InfoBox(FormatPercentS(uiText("APRmsg1", "%s models could not be fitted and are not "
                                                 "listed. The first could not because:"),
                               QString::number(m_search->refusedCount())) +
                QStringLiteral("\n") + m_search->firstRefusal());
    }
    // The timer runs the exit from the event loop, after search() and the click handler that
    // called it have unwound.
    if (m_exitPending) {
        // Exit or the close box during the search: now that it has
        // returned, leave.
        QTimer::singleShot(0, this, [this] { cmdExit_Click(); });
    }
}

// The models found since the last call, as one block of rows: the grid
// grows once and is told once, so a list of a million rows costs what its
// rows cost, and the window stays free to repaint and take Stop.
void frmAPR::appendModels(std::size_t from) {
    const auto& models = m_search->models();
    // With nothing new the grid is left alone, selection included.
    if (from >= models.size()) return;
    // A model has at most 32 terms: their counts are made once and shared.
    static const QStringList counts = [] {
        QStringList list;
        for (int k = 0; k <= ModelSearch::MaxCandidates + 1; ++k)
            list << QString::number(k);
        return list;
    }();
    // The list starts with just the heading row and each block continues where the last one ended,
    // so model i always lands in row i + 1. A second block with from at 500 starts at row 501.
    // markBest relies on this.
    const int first = grdResults->rows();
    // Mean squares to the figures numbers are shown to, beside R-squared's
    // four: a single carries no more than six.
    const int figures = settings().NumSF;
    {
        FlexGrid::HeldUpdates hold(*grdResults);
        grdResults->setRows(first + int(models.size() - from));
        for (std::size_t i = from; i < models.size(); ++i) {
            const SearchModel& m = models[i];
            const int row = first + int(i - from);
            // The texts follow the order of the Column enum. The mark and Cp stay blank until
            // markBest, as they are settled only when the search is complete.
            grdResults->setRowTexts(row, {m.terms, FormatSFn(figures, m.fMSE),
                                          FormatFixed(4, m.fRSquared),
                                          FormatFixed(4, m.fRSquaredAdj), QStringLiteral(" "),
                                          ValueToText(m.fSSE), counts.value(m.numTerms),
                                          QStringLiteral(" ")});
            // The mask travels as an int and is cast back to uint32_t in cmdExit_Click, which
            // keeps its highest bit.
            grdResults->setRowData(row, int(m.mask));
        }
    }
    // The mean squares take as many digits as they need.
    grdResults->widenColToText(ColMSres, first, grdResults->rows() - 1);
    fitTermsColumn();
    grdResults->select(grdResults->rows() - 1, 0);
}

// The other columns are served first. With 500 pixels left at 96 dpi, the terms column gets 7500
// twips; with 200 left, which is 3000 twips, it keeps the user's width, 4275 at the start.
// Negative room ends the same way.
void frmAPR::fitTermsColumn() {
    const int dpi = grdResults->logicalDpiX();
    int room = grdResults->width() - 2 * grdResults->frameWidth() -
               grdResults->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grdResults->cols(); ++c)
        if (c != ColTerms) room -= twipsToPixels(grdResults->colWidth(c), dpi);
    grdResults->setColWidth(ColTerms, std::max(m_termsTwips, pixelsToTwips(room, dpi)));
}

void frmAPR::resizeEvent(QResizeEvent* event) {
    ModalDialog::resizeEvent(event);
    fitTermsColumn();
}

void frmAPR::markBest() {
    const auto& models = m_search->models();
    {
        FlexGrid::HeldUpdates hold(*grdResults);
        // A model without a Cp keeps its blank cell.
        for (std::size_t i = 0; i < models.size(); ++i)
            if (models[i].hasCp) grdResults->setText(int(i) + 1, ColCp, FormatSFn(4, models[i].cp));
    }
    // A negative index means there is no best model, and m_bestRow then stays 0.
    if (m_search->best() < 0) return;
    m_bestRow = m_search->best() + 1;
    grdResults->setCellBackColor(CellRange(m_bestRow, 0, m_bestRow, ColCp), BestColour);
    grdResults->setText(m_bestRow, ColMark, QStringLiteral("*"));
    // The best model's terms whole, on as many lines as they take.
    grdResults->setRowWrap(m_bestRow, true);
    // The best model in view, wherever the list had scrolled to.
    grdResults->select(m_bestRow, 0);
}

void frmAPR::cmdPrint_Click() {
    // Fewer than two rows means headings only. The log is opened only when there is a model to
    // print.
    if (grdResults->rows() < 2 || !OpenLog(true)) return;
    WriteLog(GetText(QStringLiteral("APRres")));
    LogGrid(0, grdResults->rows() - 1, FlexGridText(*grdResults));
    CloseLog();
}

// During a search this only records the wish to leave and asks for a stop. search() calls it again
// afterwards, and that second call copies the terms and closes.
void frmAPR::cmdExit_Click() {
    if (m_inSearch) {
        m_exitPending = true;
        progress().requestStop();
        setIdle();
        return;
    }
    if (chkCopyBack->isChecked() && m_bestRow >= 1) {
        // Bit 0 stands for row 2. A mask of 5, binary 101, ticks rows 2 and 4 and clears row 3 and
        // those after 4. Row 1 is not touched.
        const uint32_t mask = uint32_t(grdResults->rowData(m_bestRow));
        for (int r = 2; r <= m_codes.size(); ++r)
            m_regress.setTicked(r, mask & (1u << (r - 2)));
        m_regress.miAPRflag = 1;
    }
    accept();
}

void frmAPR::reject() {
    // The close box and Escape leave as Exit does: after a search, with its
    // best model copied back. Exit's errors are ignored, and the window
    // leaves all the same.
    const bool searching = m_inSearch;
    ignoringErrors([this] { cmdExit_Click(); });
    // After a normal exit the window is already hidden and nothing more happens. If the exit
    // failed on the way it is still visible and is closed here. During a search it stays open, as
    // search() will close it.
    if (!searching && isVisible()) QDialog::reject();
}

void frmAPR::closeEvent(QCloseEvent* event) {
    // The event is refused so that the window outlasts the running search; cmdExit_Click then
    // arranges for it to close later.
    if (m_inSearch) {
        event->ignore();
        cmdExit_Click();
        return;
    }
    ModalDialog::closeEvent(event);
}

} // namespace vx
