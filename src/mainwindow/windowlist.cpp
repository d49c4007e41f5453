#include "mainwindow/windowlist.h"

#include "analysisdialogs/frmanom.h"
#include "analysisdialogs/frmanova.h"
#include "analysisdialogs/frmnonlin.h"
#include "analysisdialogs/frmpairwise.h"
#include "analysisdialogs/frmruncheck.h"
#include "analysisdialogs/frmrunview.h"
#include "analysisdialogs/frmtextlabel.h"
#include "analysisdialogs/frmxform.h"
#include "designs/buildsupport.h"
#include "designs/frmassign.h"
#include "designs/frmdeshelp2.h"
#include "designs/frmdessel.h"
#include "designs/frmdeswiz1.h"
#include "designs/frmfractional.h"
#include "designs/frmgetaxial.h"
#include "designs/frmgetcps.h"
#include "designs/frmsetseq.h"
#include "designs/frmud1.h"
#include "designs/frmud2.h"
#include "designs/frmud3.h"
#include "designs/frmviewdes.h"
#include "frame/appstate.h"
#include "frame/frmprinter.h"
#include "frame/windowregistry.h"
#include "mainwindow/frmcollect.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmprefs.h"
#include "setup/frmfactor.h"
#include "guibase/frmlist.h"
#include "setup/frmproblem.h"
#include "setup/frmquick.h"
#include "setup/frmrv.h"
#include "setup/frmselfac.h"
#include "setup/frmstudy.h"
#include "setup/frmwiz01.h"
#include "setup/frmwiz02.h"
#include "setup/frmwiz03.h"
#include "setup/frmwiz04.h"
#include "setup/frmwiz05.h"
#include "setup/frmwiz06.h"
#include "setup/frmwiz07.h"
#include "setup/frmwiz08.h"

#include <QObject>

namespace vx {

namespace {

// The document every window loads over while it is recorded: an empty
// problem and an empty study, current and in the dialogs' hands, so that a
// window that works on the open document finds nothing to complain of, and
// its captions are those of its design whatever document is open. What the
// window's load changes of the application state is undone once the window
// is made; the scratch objects live as long as the window, which may hold on
// to them.
class ScratchDocument {
public:
    ScratchDocument()
        : m_problem(app().ThisProblem()), m_curStudy(app().CurStudy), m_dlgStudy(app().DlgStudy),
          m_curFactor(app().CurFactor), m_curRespVar(app().CurRespVar), m_curKey(app().CurKey),
          m_dlgText(app().DlgText), m_dlgResult(app().DlgResult), m_dialogOK(app().DialogOK),
          m_stats(app().TheStats()) {
        AppState& a = app();
        a.setThisProblem(problem);
        a.CurStudy = study;
        a.DlgStudy = study;
        a.CurFactor.reset();
        a.CurRespVar.reset();
        a.CurKey.clear();
    }
    ~ScratchDocument() {
        AppState& a = app();
        a.setThisProblem(m_problem);
        a.CurStudy = m_curStudy;
        a.DlgStudy = m_dlgStudy;
        a.CurFactor = m_curFactor;
        a.CurRespVar = m_curRespVar;
        a.CurKey = m_curKey;
        a.DlgText = m_dlgText;
        a.DlgResult = m_dlgResult;
        a.DialogOK = m_dialogOK;
        a.TheStats() = m_stats;
    }
    ScratchDocument(const ScratchDocument&) = delete;
    ScratchDocument& operator=(const ScratchDocument&) = delete;

    std::unique_ptr<QWidget> keptBy(QWidget* window) const {
        if (window) new Keeper(problem, study, window);
        return std::unique_ptr<QWidget>(window);
    }

    const std::shared_ptr<Problem> problem = std::make_shared<Problem>();
    const std::shared_ptr<Study> study = std::make_shared<Study>();

private:
    // A nameless child, so no control of the window.
    class Keeper : public QObject {
    public:
        Keeper(std::shared_ptr<Problem> p, std::shared_ptr<Study> s, QObject* parent)
            : QObject(parent), m_problem(std::move(p)), m_study(std::move(s)) {}

    private:
        std::shared_ptr<Problem> m_problem;
        std::shared_ptr<Study> m_study;
    };

    std::shared_ptr<Problem> m_problem;
    std::shared_ptr<Study> m_curStudy, m_dlgStudy;
    std::shared_ptr<Factor> m_curFactor;
    std::shared_ptr<RespVar> m_curRespVar;
    QString m_curKey, m_dlgText;
    int m_dlgResult;
    bool m_dialogOK;
    Statistics m_stats;
};

// make(study) makes the window over a scratch document.
template <class Make> void add(const char* name, Make make) {
    RegisterWindow(QString::fromLatin1(name), [make] {
        const ScratchDocument scratch;
        return scratch.keptBy(make(*scratch.study));
    });
}

template <class T> void add(const char* name) {
    add(name, [](Study&) { return new T; });
}

// The fraction editor starts from a two-level full factorial: the scratch
// study gets one factor of two levels and its two runs (no contrasts, so
// that the designs database is not needed).
QWidget* fractionEditor(Study& study) {
    Problem& problem = *app().ThisProblem();
    auto factor = std::make_shared<Factor>();
    factor->sKey = QStringLiteral("F1");
    factor->sName = factor->sAbbr = QStringLiteral("A");
    factor->Levels = {Level{QStringLiteral("1"), {}, 0.0f}, Level{QStringLiteral("2"), {}, 0.0f}};
    problem.Factors.add(factor, factor->sKey);
    auto item = std::make_shared<Item>();
    item->sText = factor->sKey;
    study.Factors.add(item);
    for (int level = 1; level <= 2; ++level)
        study.Treatments.add(build::run({level}), QString::number(level));
    study.iNumRuns = 2;
    return new frmFractional(study);
}

} // namespace

void RegisterProgramWindows() {
    add<frmANOM>("frmANOM");
    add<frmANOVA>("frmANOVA");
    add("frmAssign", [](Study& s) { return new frmAssign(s); });
    add("frmCollect", [](Study&) { return new frmCollect(nullptr); });
    add<frmDesHelp2>("frmDesHelp2");
    add<frmDesSel>("frmDesSel");
    add<frmDesWiz1>("frmDesWiz1");
    add<frmFactor>("frmFactor");
    add("frmFractional", fractionEditor);
    add<frmGetAxial>("frmGetAxial");
    add<frmGetCPs>("frmGetCPs");
    add<frmList>("frmList");
    // The main window's copy keeps the one in use the main window.
    RegisterWindow(QStringLiteral("frmMain"), [] { return std::unique_ptr<QWidget>(frmMain::designCopy()); });
    add<frmNonLin>("frmNonLin");
    add<frmPairwise>("frmPairwise");
    add<frmPrefs>("frmPrefs");
    add<frmPrinter>("frmPrinter");
    add<frmProblem>("frmProblem");
    add<frmQuick>("frmQuick");
    add<frmRunCheck>("frmRunCheck");
    add<frmRunView>("frmRunView");
    add<frmRV>("frmRV");
    add<frmSelFac>("frmSelFac");
    add<frmSetSeq>("frmSetSeq");
    add<frmStudy>("frmStudy");
    add<frmTextLabel>("frmTextLabel");
    // A new user-defined design: no runs to edit, an empty treatment table.
    add("frmUD1", [](Study&) { return new frmUD1(false); });
    add("frmUD2", [](Study& s) { return new frmUD2(s, 1); });
    add("frmUD3", [](Study& s) { return new frmUD3(s, 1); });
    add<frmViewDes>("frmViewDes");
    add<frmWiz01>("frmWiz01");
    add<frmWiz02>("frmWiz02");
    add<frmWiz03>("frmWiz03");
    add<frmWiz04>("frmWiz04");
    add<frmWiz05>("frmWiz05");
    add<frmWiz06>("frmWiz06");
    add<frmWiz07>("frmWiz07");
    add<frmWiz08>("frmWiz08");
    add<frmXform>("frmXform");
}

} // namespace vx
