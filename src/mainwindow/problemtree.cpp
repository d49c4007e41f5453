// The problem tree: its content and rebuild, its keys, and what a click on a
// node or on a toolbar button does.

#include "frame/appstate.h"
#include "frame/cuecards.h"
#include "frame/msgbox.h"
#include "frame/printlog.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/treekeys.h"
#include "mainwindow/uitext.h"
#include "platform/keytree.h"

#include <QCursor>
#include <QMenu>

namespace vx {

namespace {

QString analysisText(int code) {
    switch (code) {
    case 1:
        return QStringLiteral("ANOM");
    case 2:
        return QStringLiteral("ANOVA");
    case 13:
        return uiText(QStringLiteral("ScreeNPP"), QStringLiteral("Scree, NPP and Pareto plots"));
    case 8:
        return uiText(QStringLiteral("Pairwise"), QStringLiteral("Pairwise comparison"));
    case 3:
    case 9:
        return uiText(QStringLiteral("Residuals"), QStringLiteral("Residuals"));
    case 4:
        return uiText(QStringLiteral("FXPlot"), QStringLiteral("Effects plot"));
    case 5:
        return uiText(QStringLiteral("ResPlot"), QStringLiteral("Response plot"));
    case 6:
        return uiText(QStringLiteral("MMeans"), QStringLiteral("Marginal means"));
    case 15:
        return uiText(QStringLiteral("RunChart"), QStringLiteral("Run chart"));
    case 7:
        return uiText(QStringLiteral("Regression"), QStringLiteral("Regression"));
    case 14:
        return uiText(QStringLiteral("Calculator"), QStringLiteral("Calculator"));
    case 10:
        return uiText(QStringLiteral("ConPlot"), QStringLiteral("Contour plot"));
    case 11:
        return uiText(QStringLiteral("RespSurf"), QStringLiteral("Response surface"));
    }
    return {};
}

QString reportText(int code) {
    switch (code) {
    case 1:
        return uiText(QStringLiteral("IPOdiag"), QStringLiteral("I-P-O diagram"));
    case 2:
        return uiText(QStringLiteral("Stats"), QStringLiteral("Statistics"));
    case 3:
        return uiText(QStringLiteral("Mcharts"), QStringLiteral("Multi-chart page"));
    case 4:
        return uiText(QStringLiteral("Datawk"), QStringLiteral("Data worksheet"));
    }
    return {};
}

} // namespace

void frmMain::ProblemToTree() {
    m_building = true;
    Guarded(QStringLiteral("ProblemToTree"), [&] {
        const Problem& p = *app().ThisProblem();
        const bool icons = settings().TreeIcons != 0;
        KeyTree& t = *sstv1;
        auto add = [&](const QString& parent, const QString& key, const QString& text,
                       const char* picture) {
            t.addNode(parent, key, text,
                      icons && picture ? QString::fromLatin1(picture) : QString());
        };
        t.clear();
        CurNode = nullptr;

        add({}, QStringLiteral("P"), p.sName, "problem");
        add(QStringLiteral("P"), QStringLiteral("F"),
            uiText(QStringLiteral("Factors"), QStringLiteral("Factors")), "factor");
        add(QStringLiteral("P"), QStringLiteral("V"),
            uiText(QStringLiteral("RVs"), QStringLiteral("Response variables")), "respvar");
        add(QStringLiteral("P"), QStringLiteral("S"),
            uiText(QStringLiteral("Studies"), QStringLiteral("Studies")), "study");
        for (const char* key : {"P", "F", "V", "S"})
            boldNode(t.node(QString::fromLatin1(key)));

        for (const auto& v : p.RespVars)
            add(QStringLiteral("V"), v->sKey, v->sName, nullptr);
        for (const auto& f : p.Factors)
            add(QStringLiteral("F"), f->sKey, f->sName, nullptr);

        for (const auto& s : p.Studies) {
            const QString n = s->sKey.mid(1);
            QString text = s->sName;
            if (s->isLocked() && !icons)
                text += QStringLiteral(" [") +
                        uiText(QStringLiteral("Locked"), QStringLiteral("Locked")) + u']';
            add(QStringLiteral("S"), s->sKey, text, s->isLocked() ? "lock" : nullptr);
            if (!s->MyFactors.isEmpty()) {
                const QString folder = u'w' + n;
                add(s->sKey, folder, uiText(QStringLiteral("Factors"), QStringLiteral("Factors")),
                    "factor");
                for (const auto& f : s->MyFactors)
                    add(folder, folder + u'+' + f->sKey, f->sName, nullptr);
            }
            if (!s->MyRespVars.isEmpty()) {
                const QString folder = u'x' + n;
                add(s->sKey, folder,
                    uiText(QStringLiteral("RespVars"), QStringLiteral("Response variables")),
                    "respvar");
                for (const auto& v : s->MyRespVars)
                    add(folder, folder + u'+' + v->sKey, v->sName, nullptr);
            }
            add(s->sKey, u'd' + n, uiText(QStringLiteral("Data"), QStringLiteral("Data")), "data");
            const QString analyses = u'a' + n;
            add(s->sKey, analyses, uiText(QStringLiteral("Analysis"), QStringLiteral("Analysis")),
                "graph");
            if (!(s->iDesFlag & DesUnstructured))
                for (int code : StructuredAnalyses)
                    add(analyses, u'z' + n + u'+' + QString::number(code), analysisText(code),
                        nullptr);
            for (int code : CommonAnalyses)
                add(analyses, u'z' + n + u'+' + QString::number(code), analysisText(code), nullptr);
            const QString reports = u'r' + n;
            add(s->sKey, reports, uiText(QStringLiteral("Reports"), QStringLiteral("Reports")),
                "report");
            for (int code : ReportCodes)
                add(reports, u'e' + n + u'+' + QString::number(code), reportText(code), nullptr);
        }

        for (const char* key : {"P", "F", "V", "S"})
            t.setNodeExpanded(QString::fromLatin1(key), true);
        for (const auto& s : p.Studies)
            t.setNodeExpanded(s->sKey, true);
        CurNode = t.node(QStringLiteral("P"));
        t.selectNode(QStringLiteral("P"));
        t.viewport()->update();
    });
    m_building = false;
}

QString frmMain::GetNextNode(const QString& prefix) const {
    return nextNodeKey(prefix, sstv1->keys());
}

bool frmMain::IsStudyNode() const {
    if (app().ThisProblem()->Studies.isEmpty() || !CurNode) return false;
    // Below the Studies folder, whatever the texts of the nodes on the way say.
    for (const QTreeWidgetItem* n = CurNode->parent(); n; n = n->parent())
        if (KeyTree::nodeKey(n) == u"S") return true;
    return false;
}

void frmMain::onTreeExpanded(QTreeWidgetItem* node) {
    // A rebuild expands every study; only the user's own expansion closes the others.
    if (m_building || !settings().SoloStudy) return;
    const QString key = KeyTree::nodeKey(node);
    if (!key.startsWith(u's')) return;
    for (const QString& other : sstv1->keys())
        if (other.startsWith(u's') && other != key) sstv1->setNodeExpanded(other, false);
}

void frmMain::NodeClick(QTreeWidgetItem* node) {
    Guarded(QStringLiteral("NodeClick"), [&] {
        AppState& a = app();
        const Problem& p = *a.ThisProblem();
        CurNode = node;
        a.CurKey = KeyTree::nodeKey(node);
        a.CurKind = a.CurKey.left(1);
        if (IsStudyNode()) {
            const NodeKeyParts parts = decodeNodeKey(a.CurKey);
            a.CurAnalysis = parts.code;
            a.CurStudy = p.Studies.item(parts.studyKey);
            mnuStudy->menuAction()->setEnabled(true);
        } else {
            mnuStudy->menuAction()->setEnabled(false);
        }
        const QString kind = a.CurKind;
        const QPoint at = QCursor::pos();

        if (TreeMouseButton == 2) {
            if (kind == u"P") {
                EditProblem();
                sstv1->setNodeText(QStringLiteral("P"), p.sName);
                ShowProblem();
            } else if (kind == u"S") {
                mnuPopup1->popup(at);
            } else if (kind == u"F") {
                mnuPopUp4->popup(at);
            } else if (kind == u"V") {
                mnuPopUp5->popup(at);
            } else if (kind == u"f" || kind == u"v") {
                mnuPopup2->popup(at);
            } else if (kind == u"s") {
                ShowStudy();
                const bool unlocked = !a.CurStudy->isLocked();
                setCommandEnabled(mnuPopLock, unlocked);
                setCommandEnabled(mnuPopEdit3, unlocked);
                setCommandEnabled(mnuPopCopy3, true);
                setCommandEnabled(mnuPopDelete3, true);
                mnuPopUp3->popup(at);
            } else if (kind == u"z") {
                ShowEditAnalysis(0);
            } else if (kind == u"d") {
                FixUpDataGrid();
                LoadDataGrid();
                ShowGridView(QStringLiteral("Data"));
                if (!bShowTreatments) {
                    // Lays the hidden factor columns onto the freshly built grid.
                    bShowTreatments = true;
                    ToolsToggle();
                }
                ShowCollect();
            } else if (kind == u"e") {
                QString view;
                if (a.CurAnalysis == 2)
                    view = QStringLiteral("Stats");
                else if (a.CurAnalysis == 4)
                    view = QStringLiteral("Worksheet");
                else if (a.CurAnalysis == 3)
                    ShowEditReport(0);
                if (!view.isEmpty() && PrintIt(view)) ShowPrintPreview(view);
            }
        } else if (TreeMouseButton == 1) {
            if (kind == u"P") {
                ShowProblem();
            } else if (kind == u"v") {
                a.CurRespVar = p.RespVars.item(a.CurKey);
                ShowRespVar();
            } else if (kind == u"f") {
                a.CurFactor = p.Factors.item(a.CurKey);
                ShowFactor();
            } else if (kind == u"s") {
                ShowStudy();
            } else if (kind == u"d") {
                FixUpDataGrid();
                LoadDataGrid();
                ShowGridView(QStringLiteral("Data"));
            } else if (kind == u"z") {
                ShowEditAnalysis(1);
            } else if (kind == u"e") {
                ShowEditReport(1);
            } else if ((kind == u"w" || kind == u"x") && a.CurKey.contains(u'+')) {
                a.CurKey = a.CurKey.mid(a.CurKey.indexOf(u'+') + 1);
                if (kind == u"w") {
                    a.CurFactor = a.CurStudy->MyFactors.item(a.CurKey);
                    ShowFactor();
                } else {
                    a.CurRespVar = a.CurStudy->MyRespVars.item(a.CurKey);
                    ShowRespVar();
                }
            }
        }
    });
}

void frmMain::ToolbarClick(const QString& key) {
    // Commands that come with later parts of the window are wired to their
    // buttons there, and added here with them.
    if (key == u"New")
        ToolsNew();
    else if (key == u"Open")
        ToolsOpen();
    else if (key == u"Save")
        ToolsSave();
    else if (key == u"Print")
        PrintIt({});
    else if (key == u"Toggle")
        ToolsToggle();
    else if (key == u"CueCard")
        CueCards(app().CueTopic, 0);
    else if (key == u"AddLog")
        ToolsAddLog();
    else if (key == u"ViewLog")
        ToolsViewLog();
    else if (key == u"TreeYes")
        ToolsFlipTree(false);
    else if (key == u"TreeNo")
        ToolsFlipTree(true);
    else if (key == u"UnZoom")
        ToolsUnZoom();
    else if (key == u"EraseLabels")
        ToolsEraseLabels();
    else if (key == u"AddLabel")
        ToolsAddLabel();
}

} // namespace vx
