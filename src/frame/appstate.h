#pragma once
// The application state: the open document, the current selection, what
// dialogs hand back to their callers, shared objects and every setting.
// One object, reached through app(); tests reset it with resetAppState().
// Every other piece of the program's global state lives here too, or joins
// the reset through OnAppStateReset, so that one reset reaches it. It is also what the document model reads of the
// program (ModelContext).

#include "frame/printlog.h"
#include "frame/settings.h"
#include "model/factor.h"
#include "model/fileio.h"
#include "model/modelcontext.h"
#include "model/problem.h"
#include "model/randomgen.h"
#include "model/respvar.h"
#include "model/study.h"
#include "platform/sqldb.h"
#include "stats/statistics.h"

#include <QString>
#include <functional>
#include <memory>

namespace vx {

class AppState : public ModelContext {
public:
    // The one open document, created on first use; opening a file replaces it.
    std::shared_ptr<Problem>& ThisProblem() override;
    void setThisProblem(std::shared_ptr<Problem> p) { m_problem = std::move(p); }

    // References into the document; may be empty.
    std::shared_ptr<Study> CurStudy;
    std::shared_ptr<Study> DlgStudy;
    std::shared_ptr<Factor> CurFactor;
    std::shared_ptr<RespVar> CurRespVar;

    // Scratch objects of the editors, created on first use.
    std::shared_ptr<Study>& TempStudy();
    std::shared_ptr<Factor>& TempFactor();
    std::shared_ptr<RespVar>& TempRespVar();

    // Dialog hand-over.
    QString DlgText;
    int DlgResult = 0;
    bool DialogOK = false;

    QString CueTopic;
    QString CueText;
    QString CurView;
    bool AdminMode = false;
    bool PrefsChanged = false;
    QString CurKey;
    QString CurKind;
    int CurAnalysis = 0;

    // The print log.
    int LogFile = 0;
    int32_t LogLines = 0;
    PrintLogState PrintLog;

    // The one statistics object, created on first use.
    Statistics& TheStats();

    // The shared database handle.
    SqlDb SharedDb;

    // The one reader and writer of the document file.
    FileIO TheFileIO;

    // The UI-text catalogue: the open file, the position of the chosen
    // language column (English is 2), and whether window captions are
    // translated at all (off only while a new catalogue is being built).
    SqlDb LangDb;
    int LangColumn = 2;
    bool LangOpen = false;
    bool XlateOff = false;
    // Why the last catalogue could not be opened.
    QString LangError;

    // The folder of the help pages.
    QString HelpFile;

    Settings settings;

    // The program's one pseudo-random generator (programRandom()); start-up
    // seeds it from the clock, a reset gives it its fixed default seed.
    RandomGen Random;

    // ModelContext.
    FileIO& documentIO() override { return TheFileIO; }
    RandomGen& randomGen() override { return Random; }
    int16_t defaultReps() const override { return settings.DefaultReps; }
    int16_t numSF() const override { return settings.NumSF; }

private:
    std::shared_ptr<Problem> m_problem;
    std::shared_ptr<Study> m_tempStudy;
    std::shared_ptr<Factor> m_tempFactor;
    std::shared_ptr<RespVar> m_tempRespVar;
    std::unique_ptr<Statistics> m_stats;
};

AppState& app();
// Discards the whole state (tests only): the open log file is closed, the
// catalogue too, the program folder is the executable's again, messages go to
// standard error again (ui()), and every piece of global state registered
// with OnAppStateReset is put back.
void resetAppState();
// Global state that the layers above keep outside the application state (the
// analysis dispatcher's tables, the window registry) joins the reset: fn runs
// at every later resetAppState, once the state is new. Register once, on the
// first use of that state.
void OnAppStateReset(std::function<void()> fn);

inline Settings& settings() { return app().settings; }

} // namespace vx
