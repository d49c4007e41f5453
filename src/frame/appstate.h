#pragma once
// The application state: the open document, the current selection, what
// dialogs hand back to their callers, shared objects and every setting.
// One object, reached through app(); tests reset it with resetAppState().

#include "frame/settings.h"
#include "model/factor.h"
#include "model/problem.h"
#include "model/respvar.h"
#include "model/study.h"
#include "model/fileio.h"
#include "platform/sqldb.h"

#include <QString>
#include <memory>

namespace vx {

class AppState {
public:
    // The one open document, created on first use; opening a file replaces it.
    std::shared_ptr<Problem>& ThisProblem();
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

    // The folder of the help pages.
    QString HelpFile;

    Settings settings;

private:
    std::shared_ptr<Problem> m_problem;
    std::shared_ptr<Study> m_tempStudy;
    std::shared_ptr<Factor> m_tempFactor;
    std::shared_ptr<RespVar> m_tempRespVar;
};

AppState& app();
// Discards the whole state (tests only).
void resetAppState();

inline Settings& settings() { return app().settings; }

} // namespace vx
