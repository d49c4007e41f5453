#include "frame/windowregistry.h"

#include "frame/appstate.h"
#include "frame/frmprinter.h"

#include <QObject>

#include <QWidget>
#include <map>

namespace vx {

namespace {

std::map<QString, WindowFactory>& factories() {
    static std::map<QString, WindowFactory> f;
    // The registrations go with the state they were made under.
    [[maybe_unused]] static const bool resets = (OnAppStateReset([] { f.clear(); }), true);
    return f;
}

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

} // namespace

QStringList DictionaryWindowNames() {
    static const char* const names[] = {
        "frmANOM",      "frmANOVA",     "frmAPR",     "frmAssign",   "frmCalculator",
        "frmCollect",   "frmConProg",   "frmContour2", "frmDesHelp2", "frmDesSel",
        "frmDesWiz1",   "frmFactor",    "frmFilter",  "frmFractional", "frmFXplot",
        "frmGetAxial",  "frmGetCPs",    "frmList",    "frmMain",     "frmMChart",
        "frmMMP",       "frmMultiCon",  "frmNonLin",  "frmPairwise", "frmPrefs",
        "frmPrinter",   "frmProblem",   "frmQuick",   "frmRegress",  "frmResiduals",
        "frmResiduals2", "frmResponse", "frmRSM",     "frmRunChart", "frmRunCheck",
        "frmRunView",   "frmRV",        "frmScree",   "frmSelFac",   "frmSetSeq",
        "frmStudy",     "frmTextLabel", "frmUD1",     "frmUD2",      "frmUD3",
        "frmViewDes",   "frmWiz01",     "frmWiz02",   "frmWiz03",    "frmWiz04",
        "frmWiz05",     "frmWiz06",     "frmWiz07",   "frmWiz08",    "frmXform"};
    QStringList list;
    for (const char* n : names) list << QString::fromLatin1(n);
    return list;
}

void RegisterWindow(const QString& name, WindowFactory factory) {
    factories()[name] = std::move(factory);
}

bool IsWindowRegistered(const QString& name) {
    return factories().count(name) > 0;
}

QStringList RegisteredWindows() {
    QStringList list;
    for (const QString& name : DictionaryWindowNames())
        if (IsWindowRegistered(name)) list << name;
    return list;
}

std::unique_ptr<QWidget> CreateWindow(const QString& name) {
    const auto it = factories().find(name);
    if (it == factories().end() || !it->second) return nullptr;
    return it->second();
}

void RegisterDialog(const QString& name, std::function<QWidget*(Study&)> make) {
    RegisterWindow(name, [make = std::move(make)] {
        const ScratchDocument scratch;
        return scratch.keptBy(make(*scratch.study));
    });
}

void RegisterFrameWindows() {
    RegisterDialog<frmPrinter>("frmPrinter");
}

} // namespace vx
