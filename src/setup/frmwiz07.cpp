/*
 * Lets the user choose the factors and the design of the scratch study and shows both. The
 * constructor makes DlgStudy the same study as TempStudy, since the two selections work on
 * DlgStudy. Each arrow opens one of them, and ShowFactors and ShowDesign then redraw the page from
 * the study. The factors have to come first, because accepting the factor selection clears the
 * design.
 */
#include "setup/frmwiz07.h"

#include "frame/appstate.h"
#include "frame/language.h"
#include "platform/msgbox.h"
#include "setup/designselection.h"
#include "setup/frmselfac.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx {

namespace {

QToolButton* arrow(QWidget* parent, const char* name, Qt::ArrowType type) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setArrowType(type);
    b->setFixedSize(32, 32);
    return b;
}

// Plain text keeps QLabel from reading a design name that contains markup characters as rich text.
QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return l;
}

} // namespace

frmWiz07::frmWiz07(QWidget* parent)
    : WizardPage(parent, QStringLiteral("frmWiz07"), QStringLiteral("study"), true) {
    lblFactorsHow = makeLabel(
        "lblFactorsHow",
        QStringLiteral("Select one or more factors for this experiment.  The combination of "
                       "factors determines the range of 'designs' that are available.  Click the "
                       "arrow to choose the factors for this study:"));
    img1 = arrow(this, "img1", Qt::RightArrow);
    img1->setToolTip(QStringLiteral("Select factors"));
    lblFactorsList = makeLabel("lblFactorsList",
                               QStringLiteral("This is the list of factors used in the study.  "
                                              "Click the arrow above if you need to make any "
                                              "changes. "));
    lstFactors = new QListWidget(this);
    lstFactors->setObjectName(QStringLiteral("lstFactors"));
    // The list is for display; the factors are changed through img1.
    lstFactors->setSelectionMode(QAbstractItemView::NoSelection);
    lblDesignHow = makeLabel(
        "lblDesignHow",
        QStringLiteral("Select one of the available designs by clicking the arrow below.  Note "
                       "that different designs may require different numbers of 'runs' or "
                       "individual treatment combinations."));
    img3 = arrow(this, "img3", Qt::DownArrow);
    img3->setToolTip(QStringLiteral("Select design"));
    lblDesignCaption = makeLabel("lblDesignCaption", QStringLiteral("Design name"));
    lblDesign = valueLabel(this, "lblDesign");
    lblRunsCaption = makeLabel("lblRunsCaption", QStringLiteral("Number of runs"));
    lblRuns = valueLabel(this, "lblRuns");

    auto* factors = new QHBoxLayout;
    factors->addWidget(lblFactorsHow, 1);
    factors->addWidget(img1, 0, Qt::AlignBottom);
    auto* design = new QGridLayout;
    design->addWidget(img3, 0, 0, 2, 1, Qt::AlignTop);
    design->addWidget(lblDesignCaption, 0, 1);
    design->addWidget(lblDesign, 0, 2);
    design->addWidget(lblRunsCaption, 1, 1);
    design->addWidget(lblRuns, 1, 2);
    design->setColumnStretch(2, 1);
    auto* content = new QVBoxLayout;
    content->addLayout(factors);
    content->addWidget(lblFactorsList);
    content->addWidget(lstFactors, 1);
    content->addWidget(lblDesignHow);
    content->addLayout(design);
    setContent(content);

    connect(img1, &QToolButton::clicked, this,
            [this] { Guarded(QStringLiteral("Wiz07Factors"), [&] { img1_Click(); }); });
    connect(img3, &QToolButton::clicked, this,
            [this] { Guarded(QStringLiteral("Wiz07Design"), [&] { img3_Click(); }); });

    setWindowTitle(uiText("WIZ7cap", "Varidex Setup Wizard - Study preparation (2)"));
    AppState& a = app();
    // Has to come before the two calls below, which read DlgStudy, and before a click can open a
    // selection.
    a.DlgStudy = a.TempStudy();
    ShowFactors();
    ShowDesign();
}

// The study's entries hold factor keys in sText, so each name is looked up in the problem. The
// list is cleared first, or a second call would show the factors twice.
void frmWiz07::ShowFactors() {
    AppState& a = app();
    lstFactors->clear();
    for (const auto& item : a.DlgStudy->Factors)
        lstFactors->addItem(a.ThisProblem()->FactorKeyToName(item->sText));
}

void frmWiz07::ShowDesign() {
    const Study& s = *app().DlgStudy;
    lblDesign->setText(s.sDesignName);
    lblRuns->setText(QString::number(s.iNumRuns));
}

void frmWiz07::img1_Click() {
    {
        // The inner block destroys the dialog before the page is redrawn. When it is not accepted,
        // the return skips ZapDesign and the design is kept.
        frmSelFac selection(this);
        if (!selection.showModal()) return;
    }
    ShowFactors();
    // Another choice or order of factors leaves the design without meaning.
    app().DlgStudy->ZapDesign();
    // Redrawn after ZapDesign because cmdNext_Click tests the label. A name left standing there
    // would let a study without a design pass.
    ShowDesign();
}

void frmWiz07::img3_Click() {
    // A design is chosen to suit the factors, so the click does nothing while there are none.
    if (lstFactors->count() == 0) return;
    // The first call returns the selection function and the second runs it with this page as
    // parent. The labels change only when a design was chosen.
    if (SetupDesignSelection()(this)) ShowDesign();
}

void frmWiz07::cmdNext_Click() {
    // The factors are tested on the study itself, the design on its label, so ShowDesign must
    // follow each change of the design. The factors are asked for first because the design depends
    // on them.
    if (app().DlgStudy->Factors.isEmpty()) {
        ErrorBox(uiText("WIZerre", "Please choose the factors of this study."));
        return;
    }
    if (lblDesign->text().isEmpty()) {
        ErrorBox(uiText("WIZerrf", "Please choose a design for this study."));
        return;
    }
    leave(WizardNext);
}

} // namespace vx
