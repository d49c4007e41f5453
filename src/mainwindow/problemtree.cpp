// The problem tree: its content and rebuild, its keys, and what a click on a
// node or on a toolbar button does.

#include "frame/appstate.h"
#include "frame/cuecards.h"
#include "frame/language.h"
#include "platform/msgbox.h"
#include "frame/printlog.h"
#include "mainwindow/analysiscommands.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/treekeys.h"
#include "platform/keytree.h"

#include <QCursor>
#include <QMenu>

namespace vx {

namespace {

QString analysisText(int code) {
    switch (code) {
    case AnalysisANOM:
        return QStringLiteral("ANOM");
    case AnalysisANOVA:
        return QStringLiteral("ANOVA");
    case AnalysisScree:
        return uiText("ScreeNPP", "Scree, NPP and Pareto plots");
    case AnalysisPairwise:
        return uiText("Pairwise", "Pairwise comparison");
    case AnalysisResiduals:
    case AnalysisRegressionResiduals:
        return uiText("Residuals", "Residuals");
    case AnalysisEffectsPlot:
        return uiText("FXPlot", "Effects plot");
    case AnalysisResponsePlot:
        return uiText("ResPlot", "Response plot");
    case AnalysisMarginalMeans:
        return uiText("MMeans", "Marginal means");
    case AnalysisRunChart:
        return uiText("RunChart", "Run chart");
    case AnalysisRegression:
        return uiText("Regression", "Regression");
    case AnalysisCalculator:
        return uiText("Calculator", "Calculator");
    case AnalysisContour:
        return uiText("ConPlot", "Contour plot");
    case AnalysisResponseSurface:
        return uiText("RespSurf", "Response surface");
    }
    return {};
}

QString reportText(int code) {
    switch (code) {
    case ReportIPO:
        return uiText("IPOdiag", "I-P-O diagram");
    case ReportStatistics:
        return uiText("Stats", "Statistics");
    case ReportMultiChart:
        return uiText("Mcharts", "Multi-chart page");
    case ReportWorksheet:
        return uiText("Datawk", "Data worksheet");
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
        add(QStringLiteral("P"), QStringLiteral("F"), uiText("Factors", "Factors"), "factor");
        add(QStringLiteral("P"), QStringLiteral("V"), uiText("RVs", "Response variables"),
            "respvar");
        add(QStringLiteral("P"), QStringLiteral("S"), uiText("Studies", "Studies"), "study");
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
                text += QStringLiteral(" [") + uiText("Locked", "Locked") + u']';
            add(QStringLiteral("S"), s->sKey, text, s->isLocked() ? "lock" : nullptr);
            if (!s->MyFactors.isEmpty()) {
                const QString folder = u'w' + n;
                add(s->sKey, folder, uiText("Factors", "Factors"), "factor");
                for (const auto& f : s->MyFactors)
                    add(folder, folder + u'+' + f->sKey, f->sName, nullptr);
            }
            if (!s->MyRespVars.isEmpty()) {
                const QString folder = u'x' + n;
                add(s->sKey, folder, uiText("RespVars", "Response variables"), "respvar");
                for (const auto& v : s->MyRespVars)
                    add(folder, folder + u'+' + v->sKey, v->sName, nullptr);
            }
            add(s->sKey, u'd' + n, uiText("Data", "Data"), "data");
            const QString analyses = u'a' + n;
            add(s->sKey, analyses, uiText("Analysis", "Analysis"), "graph");
            if (!(s->iDesFlag & DesUnstructured))
                for (int code : StructuredAnalyses)
                    add(analyses, u'z' + n + u'+' + QString::number(code), analysisText(code),
                        nullptr);
            for (int code : CommonAnalyses)
                add(analyses, u'z' + n + u'+' + QString::number(code), analysisText(code), nullptr);
            const QString reports = u'r' + n;
            add(s->sKey, reports, uiText("Reports", "Reports"), "report");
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
    // The keyboard may have stayed in the tree while the grid was filled by a
    // paste: its cells are stored before anything else is shown or read.
    UnLoadDataGrid();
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
                analysis->ShowEditAnalysis(0);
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
                analysis->ReportMenu();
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
                analysis->ShowEditAnalysis(1);
            } else if (kind == u"e") {
                analysis->ShowEditReport(1);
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
    else if (key == u"Quick")
        ToolsQuickStudy();
    else if (key == u"Toggle")
        ToolsToggle();
    else if (key == u"CueCard")
        CueCards(app().CueTopic, 0);
    else if (key == u"AddLog")
        ToolsAddLog();
    else if (key == u"ViewLog")
        ToolsViewLog();
    else if (key == u"ViewDes")
        ToolsViewDes();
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
