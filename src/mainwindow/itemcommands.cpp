// New, copy and edit of factors, response variables and studies, and the
// problem's own name and description. Each command prepares a scratch object,
// hands it to the item's editor and, once the editor accepted, stores it in
// the document, updates the tree and shows the item. These are the only ways
// items enter or change; afterwards CurFactor, CurRespVar and CurStudy name
// objects of the document, never a scratch object.
//
// Also the deletion and locking of items, the Tools menu's enabling and the
// Preferences command.

#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "mainwindow/datagrid.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmprefs.h"
#include "model/studycopy.h"
#include "platform/bgrcolor.h"
#include "platform/chartpane.h"
#include "platform/flexgrid.h"
#include "platform/keytree.h"
#include "platform/msgbox.h"

#include <QStackedWidget>
#include "setup/frmfactor.h"
#include "setup/frmproblem.h"
#include "setup/frmrv.h"
#include "setup/frmstudy.h"

#include <QMenu>

namespace vx {

namespace {

QString copyOf(const QString& text) {
    return uiText("Copyof", "Copy of") + u' ' + text;
}

bool anyStudyTagged() {
    for (const auto& s : app().ThisProblem()->Studies)
        if (s->bTag) return true;
    return false;
}

} // namespace

void frmMain::wireItemCommands() {
    wireCommand(mnuNewF, QStringLiteral("mnuNewF"), [this] { AddEditFactor(1); });
    wireCommand(mnuNewRV, QStringLiteral("mnuNewRV"), [this] { AddEditRV(1); });
    wireCommand(mnuNewS, QStringLiteral("mnuNewS"), [this] { AddEditStudy(1); });
    wireCommand(mnuPopNewS, QStringLiteral("mnuPopNewS"), [this] {
        app().CurKey.clear();
        AddEditStudy(1);
    });
    wireCommand(mnuPopNewF, QStringLiteral("mnuPopNewF"), [this] { AddEditFactor(1); });
    wireCommand(mnuPopNewRV, QStringLiteral("mnuPopNewRV"), [this] {
        app().CurKey.clear();
        AddEditRV(1);
    });
    auto item = [this](int mode) {
        const QString kind = app().CurKind;
        if (kind == u"f")
            AddEditFactor(mode);
        else if (kind == u"v")
            AddEditRV(mode);
    };
    wireCommand(mnuPopCopy, QStringLiteral("mnuPopCopy"), [item] { item(2); });
    wireCommand(mnuPopEdit, QStringLiteral("mnuPopEdit"), [item] { item(3); });
    wireCommand(mnuPopCopy3, QStringLiteral("mnuPopCopy3"), [this] { AddEditStudy(2); });
    wireCommand(mnuPopEdit3, QStringLiteral("mnuPopEdit3"), [this] { AddEditStudy(3); });
    wireCommand(mnuPopDelete, QStringLiteral("mnuPopDelete"), [this] {
        const QString kind = app().CurKind;
        if (kind == u"f")
            DeleteFactor();
        else if (kind == u"v")
            DeleteRespVar();
    });
    wireCommand(mnuPopDelete3, QStringLiteral("mnuPopDelete3"), [this] { DeleteStudy(); });
    wireCommand(mnuPopLock, QStringLiteral("mnuPopLock"), [this] { LockStudy(); });
    wireCommand(mnuLockStudy, QStringLiteral("mnuLockStudy"), [this] { LockStudy(); });
    wireCommand(mnuToolsPrefs, QStringLiteral("mnuToolsPrefs"), [this] { ToolsPreferences(); });
    connect(mnuTools, &QMenu::aboutToShow, this, [this] { ToolsMenuOpening(); });
    // Until the menu is opened on a study, the study commands are off.
    setCommandEnabled(mnuLockStudy, false);
}

// ---------------------------------------------------------------- delete

void frmMain::deleteDefinition(const QString& key, const QString& folder,
                               const std::function<bool()>& tagUsers, const QString& usedQuestion,
                               const QString& question, const std::function<void()>& remove) {
    QString parent = folder;
    ignoringErrors([&] {
        if (QTreeWidgetItem* up = sstv1->node(key)->parent()) parent = KeyTree::nodeKey(up);
    });
    ignoringErrors([&] {
        const bool yes = tagUsers() ? WarnYesNo(usedQuestion) : AskYesNo(question) == vbYes;
        if (!yes) return;
        // The studies go first: an item is removed only when no study that
        // uses it is left behind, naming a key that no longer exists.
        ZapTaggedStudies([this](const QString& k) {
            if (!sstv1->contains(k)) return false;
            sstv1->removeNode(k);
            return true;
        });
        forgetRemovedStudy();
        if (anyStudyTagged()) return;
        remove();
        ignoringErrors([&] { sstv1->removeNode(key); });
        ShowGraphView({}, 0);
        app().ThisProblem()->bChanged = true;
    });
    ignoringErrors([&] { sstv1->selectNode(parent); });
}

void frmMain::DeleteFactor() {
    AppState& a = app();
    const QString key = a.CurKey;
    deleteDefinition(
        key, QStringLiteral("F"), [&] { return IsFactorUsed(key); },
        uiText("MNmsgd", "This factor is used by one or more studies, which will be deleted with it. "
                         "Delete the factor?"),
        uiText("MNmsge", "Delete this factor?"), [&] {
            a.ThisProblem()->Factors.remove(key);
            if (a.CurFactor && a.CurFactor->sKey == key) a.CurFactor.reset();
        });
}

void frmMain::DeleteRespVar() {
    AppState& a = app();
    const QString key = a.CurKey;
    const auto tagUsers = [&] {
        bool used = false;
        for (const auto& s : a.ThisProblem()->Studies) {
            s->bTag = false;
            // A locked study keeps its own copy of the response variable.
            if (s->isLocked()) continue;
            for (const auto& srv : s->StudyRespVars)
                if (srv->sKey == key) {
                    s->bTag = true;
                    used = true;
                }
        }
        return used;
    };
    deleteDefinition(
        key, QStringLiteral("V"), tagUsers,
        uiText("MNmsgf", "This response variable is used by one or more studies, which will be "
                         "deleted with it. Delete the response variable?"),
        uiText("MNmsgg", "Delete this response variable?"), [&] {
            a.ThisProblem()->RespVars.remove(key);
            if (a.CurRespVar && a.CurRespVar->sKey == key) a.CurRespVar.reset();
        });
}

void frmMain::DeleteStudy() {
    AppState& a = app();
    const QString key = a.CurKey;
    QString parent = QStringLiteral("S");
    ignoringErrors([&] {
        if (QTreeWidgetItem* up = sstv1->node(key)->parent()) parent = KeyTree::nodeKey(up);
    });
    Guarded(QStringLiteral("mnuPopDelete3"), [&] {
        if (AskYesNo(uiText("MNmsgh", "Delete this study and all its data?")) != vbYes) return;
        Problem& p = *a.ThisProblem();
        p.Studies.remove(key);
        forgetRemovedStudy();
        sstv1->removeNode(key);
        ShowGraphView({}, 0);
        p.bChanged = true;
    });
    ignoringErrors([&] { sstv1->selectNode(parent); });
}

// ---------------------------------------------------------------- lock

void frmMain::LockStudy() {
    AppState& a = app();
    const auto study = a.CurStudy;
    if (!study || study->isLocked()) return;
    if (!WarnYesNo(uiText("MNmsgb", "Locking gives the study its own copies of its factors and "
                                    "response variables, so that later changes to the problem no "
                                    "longer affect it. Lock the study?")))
        return;
    if (!study->IsArrayFull() &&
        !WarnYesNo(uiText("MNmsgc", "The data of this study are not complete. Lock it all the same?")))
        return;
    // A study that cannot copy every definition stays unlocked; the error says why.
    study->LockMe();
    a.ThisProblem()->bChanged = true;
    ProblemToTree();
}

// ---------------------------------------------------------------- Tools menu

void frmMain::ToolsMenuOpening() {
    // As the Study menu: Rank order and Run check read the study's data.
    UnLoadDataGrid();
    ignoringErrors([&] {
        setCommandEnabled(mnuRunCheck, false);
        setCommandEnabled(mnuRankOrder, false);
        setCommandEnabled(mnuLockStudy, false);
        const auto study = app().CurStudy;
        if (!IsStudyNode() || !study) return;
        setCommandEnabled(mnuLockStudy, !study->isLocked());
        if (study->iNumRuns > 0) {
            setCommandEnabled(mnuRunCheck, true);
            setCommandEnabled(mnuRankOrder, !study->IsArrayEmpty());
        }
    });
}

void frmMain::ToolsPreferences() {
    ignoringErrors([&] {
        frmPrefs prefs(this);
        prefs.showModal();
    });
    const AppState& a = app();
    if (!a.PrefsChanged) return;
    ignoringErrors([&] {
        picMain->setBackColor(colorFromBgr(a.settings.DataWindow));
        grdMain->setColor(GridColor::Back, colorFromBgr(a.settings.DataGrid));
        grdMain->setColor(GridColor::BackSel, colorFromBgr(a.settings.DataGrid));
        grdMain->setColor(GridColor::BackBkg, colorFromBgr(a.settings.DataWindow));
    });
    ignoringErrors([&] {
        if (iChartTools & 1) {
            RedrawCharts();
        } else if (m_repaintPage && paneMain->currentWidget() == picMain) {
            // A property sheet on show comes back on the new colour.
            const auto repaint = m_repaintPage;
            repaint();
        }
    });
}

void frmMain::EditProblem() {
    frmProblem editor(this);
    editor.showModal();
}

void frmMain::forgetRemovedStudy() {
    AppState& a = app();
    if (a.CurStudy && a.ThisProblem()->Studies.indexOf(a.CurStudy.get()) == 0) {
        a.CurStudy.reset();
        mnuStudy->menuAction()->setEnabled(false);
    }
}

void frmMain::AddEditFactor(int mode) {
    Guarded(QStringLiteral("AddEditFactor"), [&] {
        AppState& a = app();
        Problem& p = *a.ThisProblem();
        for (;;) {
            a.DlgResult = 0;
            const auto temp = a.TempFactor();
            temp->Clear();
            bool isNew = true;
            if (mode == 1) {
                a.DlgResult = 1;
                a.CurKey = GetNextNode(QStringLiteral("f"));
            } else if (mode == 2) {
                const auto source = p.Factors.item(a.CurKey);
                temp->sDesc = copyOf(source->sDesc);
                temp->iFlag = source->iFlag;
                temp->Levels = source->Levels;
                a.CurKey = GetNextNode(QStringLiteral("f"));
            } else {
                isNew = false;
                const auto source = p.Factors.item(a.CurKey);
                temp->sName = source->sName;
                temp->sAbbr = source->sAbbr;
                temp->sDesc = source->sDesc;
                temp->iFlag = source->iFlag;
                temp->Levels = source->Levels;
            }

            {
                frmFactor editor(this);
                editor.showModal();
            }
            // The editor may have removed the studies that used the factor.
            forgetRemovedStudy();
            if (a.CurKey.isEmpty()) return;

            if (isNew) {
                temp->sKey = a.CurKey;
                p.Factors.add(temp, a.CurKey);
                sstv1->addNode(QStringLiteral("F"), a.CurKey, temp->sName);
                sstv1->selectNode(a.CurKey);
                a.CurFactor = temp;
            } else {
                const auto stored = p.Factors.item(a.CurKey);
                stored->Clear();
                stored->sKey = a.CurKey;
                stored->sName = temp->sName;
                stored->sAbbr = temp->sAbbr;
                stored->sDesc = temp->sDesc;
                stored->iFlag = temp->iFlag;
                stored->Levels = temp->Levels;
                sstv1->setNodeText(a.CurKey, temp->sName);
                a.CurFactor = stored;
            }
            ShowFactor();
            a.TempFactor().reset();
            if (a.DlgResult == 0) return;
        }
    });
}

void frmMain::AddEditRV(int mode) {
    Guarded(QStringLiteral("AddEditRV"), [&] {
        AppState& a = app();
        Problem& p = *a.ThisProblem();
        const auto shown = a.CurRespVar;
        const auto temp = a.TempRespVar();
        bool isNew = true;
        if (mode == 1) {
            temp->Clear();
            a.CurKey = GetNextNode(QStringLiteral("v"));
            a.CurRespVar = temp;
        } else if (mode == 2) {
            temp->Clear();
            const auto source = p.RespVars.item(a.CurKey);
            temp->sDesc = copyOf(source->sDesc);
            temp->fTarget = source->fTarget;
            a.CurKey = GetNextNode(QStringLiteral("v"));
            a.CurRespVar = temp;
        } else {
            isNew = false;
            a.CurRespVar = p.RespVars.item(a.CurKey);
        }

        {
            frmRV editor(this);
            editor.showModal();
        }
        if (a.CurKey.isEmpty()) {
            // Nothing was stored: the response variable shown stays the current one.
            a.CurRespVar = shown;
            return;
        }

        if (isNew) {
            temp->sKey = a.CurKey;
            p.RespVars.add(temp, a.CurKey);
            sstv1->addNode(QStringLiteral("V"), a.CurKey, temp->sName);
            sstv1->selectNode(a.CurKey);
        } else {
            sstv1->setNodeText(a.CurKey, a.CurRespVar->sName);
        }
        ShowRespVar();
        a.TempRespVar().reset();
    });
}

void frmMain::AddEditStudy(int mode) {
    AppState& a = app();
    Guarded(QStringLiteral("AddEditStudy"), [&] {
        Problem& p = *a.ThisProblem();
        bool isNew = true;
        if (mode == 1) {
            if (p.Factors.count() == p.CountNoiseFactors()) {
                ErrorBox(uiText("MNerrd", "The problem has no factor that a study can use (noise "
                                          "factors cannot be chosen). Please define a factor first."));
                return;
            }
            if (p.RespVars.isEmpty()) {
                ErrorBox(uiText("MNerre",
                                "The problem has no response variable. Please define one first."));
                return;
            }
            const auto temp = a.TempStudy();
            temp->Clear();
            if (p.RespVars.count() == 1) {
                auto srv = std::make_shared<StudyRespVar>();
                srv->sKey = p.RespVars.item(1)->sKey;
                temp->StudyRespVars.add(srv);
            }
            a.CurKey.clear();
        } else if (mode == 2) {
            const auto temp = a.TempStudy();
            const auto source = p.Studies.item(a.CurKey);
            CopyStudyDesign(*temp, *source);
            temp->SetDataArray();
            // The copy runs in the order its run-order setting names.
            if (temp->iSequence == SequenceRandom) temp->Randomise(programRandom());
            temp->sName = copyOf(source->sName);
            a.CurKey.clear();
        } else {
            isNew = false;
            CopyStudy(*a.TempStudy(), *p.Studies.item(a.CurKey));
        }

        const auto temp = a.TempStudy();
        a.DlgStudy = temp;
        bool ok = false;
        {
            frmStudy editor(this);
            ok = editor.showModal();
        }
        if (!ok) return;

        if (isNew) {
            a.CurKey = GetNextNode(QStringLiteral("s"));
            temp->sKey = a.CurKey;
            p.Studies.add(temp, a.CurKey);
            ProblemToTree();
        } else {
            const auto stored = p.Studies.item(a.CurKey);
            if (!a.DlgText.isEmpty()) {
                stored->sName = temp->sName;
                stored->sDesc = temp->sDesc;
                sstv1->setNodeText(a.CurKey, temp->sName);
            } else {
                // A study whose design changed between free-form runs and a
                // structured design offers other analyses: its branch is built again.
                const bool rebuild =
                    (stored->iDesFlag & DesUnstructured) != (temp->iDesFlag & DesUnstructured);
                CopyStudy(*stored, *temp);
                stored->sKey = a.CurKey;
                if (rebuild)
                    ProblemToTree();
                else
                    sstv1->setNodeText(a.CurKey, temp->sName);
            }
            sstv1->selectNode(a.CurKey);
        }
        a.CurStudy = p.Studies.item(a.CurKey);
        ShowStudy();
    });
    // The scratch study is released whatever happened.
    a.TempStudy().reset();
    a.DlgStudy.reset();
}

} // namespace vx
