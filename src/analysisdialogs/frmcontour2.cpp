/*
 * Lets the user choose the colours, target contour and chart filters of a contour plot. The
 * constructor builds the controls and then fills them from the study. The filter lives in the
 * study's CONTOUR_sFilter: the filter dialog starts from it and writes back to it, and the label
 * is refreshed from it after each change. OK gathers the style settings and the label's text into
 * one set of options.
 */
#include "analysisdialogs/frmcontour2.h"

#include "analysis/plotoptions.h"
#include "analysis/surfaceoptions.h"
#include "analysisdialogs/frmfilter.h"
#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "model/analysiscodes.h"
#include "model/study.h"
#include "platform/msgbox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx {

namespace {

constexpr int HelpTopic = 122;

} // namespace

frmContour2::frmContour2(QWidget* parent)
    : AnalysisDialog(QStringLiteral("frmContour2"), HelpTopic, AnalysisContour, false, parent,
                     ResponseRow::None, false) {
    setWindowTitle(QStringLiteral("Contour Plot Setup"));
    // Must exist before the pointers below are set, as they only refer to controls it holds.
    m_style = std::make_unique<ContourStyleControls>(this, [this] { markChanged(); });
    chkRainbow = m_style->chkRainbow;
    chkTgtContour = m_style->chkTgtContour;
    img1 = m_style->img1;
    lbl1 = named(new QLabel(QStringLiteral("Chart filters"), this), "lbl1");
    lblFilter = named(new QLabel(this), "lblFilter");
    lblFilter->setFrameShape(QFrame::StyledPanel);
    lblFilter->setWordWrap(true);
    // Keeps room for two lines even when the text is short or empty: a font height of 16 gives at
    // least 32 pixels.
    lblFilter->setMinimumHeight(2 * lblFilter->fontMetrics().height());
    lbl1->setBuddy(lblFilter);
    cmdFilter = makeButton("cmdFilter", QStringLiteral("..."));
    cmdFilter->setToolTip(QStringLiteral("Select chart filters"));
    auto* filters = new QGridLayout;
    filters->addWidget(lbl1, 0, 0, 1, 2);
    filters->addWidget(lblFilter, 1, 0);
    filters->addWidget(cmdFilter, 1, 1, Qt::AlignTop);
    filters->setColumnStretch(0, 1);
    body()->addLayout(m_style->layout());
    body()->addLayout(filters);
    setMinimumWidth(360);
    onClick(cmdFilter, QStringLiteral("frmContour2.cmdFilter"), [this] { cmdFilter_Click(); });

    // The load sequence.
    Guarded(QStringLiteral("LoadContour"), [this] {
        Study& s = study();
        loadHeading("CONcap", "Contour plot:", {});
        // Settled before ShowFilterText(), which reads the study's filter, so the label shows the
        // all-data filter and not the one stored earlier.
        if (ContourFilterFixed(s)) {
            cmdFilter->setEnabled(false);
            s.CONTOUR_sFilter = QString::fromLatin1(AllDataFilter);
        }
        ShowFilterText();
        m_style->load(s.CONTOUR_flags);
    });
    endLoad();
}

void frmContour2::ShowFilterText() {
    // If building the text throws, setText() is not reached and the label keeps what it showed
    // before.
    ignoringErrors([this] { lblFilter->setText(FiltersText(study(), study().CONTOUR_sFilter)); });
}

void frmContour2::cmdFilter_Click() {
    // The plot's axes are not offered: a chart of one level of an axis
    // would be a line.
    ignoringErrors([this] {
        Study& s = study();
        frmFilter filter(this);
        filter.sExcludeList = FilterExcludeList(s, s.sRSM_f1Key, s.sRSM_f2Key);
        filter.sFilterList = s.CONTOUR_sFilter;
        // Cancelling leaves the study's filter, its changed flag and the label as they were.
        if (!filter.showModal()) return;
        // Written into the study at once, so the document has changed.
        if (filter.sFilterList != s.CONTOUR_sFilter) app().ThisProblem()->bChanged = true;
        // Stored only after the comparison above, which needs the old value; choosing the same
        // filters again does not set bChanged.
        s.CONTOUR_sFilter = filter.sFilterList;
        ShowFilterText();
    });
}

void frmContour2::cmdOK_Click() {
    Guarded(QStringLiteral("SetupContourOK"), [this] {
        // The filter is passed as the text on display, not as the study's stored string.
        const ContourOptions o{m_style->rainbow(), m_style->target(), lblFilter->text()};
        acceptOptions(o);
    });
}

} // namespace vx
