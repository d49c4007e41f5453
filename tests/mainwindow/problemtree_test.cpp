// The problem tree: its nodes and keys, and what a click on a node does.

#include "windowfixture.h"
#include "platform/printers.h"
#include "platform/printpreview.h"

#include "model/study.h"
#include "platform/chartpane.h"
#include "platform/flexgrid.h"
#include "setup/frmproblem.h"
#include "analysisdialogs/analysisdialog.h"
#include "support/dialogdriver.h"

#include <QAction>
#include <QStackedWidget>

namespace vx::test {
namespace {

using TreeTest = MainWindowTest;

// Builds the expected keys in tree order, because the callers compare whole lists and a changed
// order fails too. A structured study gets eight codes first and then the six that every study
// has, so n = "1" gives z1+1, z1+2, z1+13 and so on up to z1+11, 14 keys in all. Without the flag
// the list starts at z1+15 and has six.
QStringList analysisKeys(const QString& n, bool structured) {
    QStringList keys;
    if (structured)
        for (int code : {1, 2, 13, 8, 3, 4, 5, 6})
            keys << u'z' + n + u'+' + QString::number(code);
    for (int code : {15, 7, 14, 9, 10, 11})
        keys << u'z' + n + u'+' + QString::number(code);
    return keys;
}

TEST_F(TreeTest, NewProblemShowsItsFourFoldersExpanded) {
    frmMain& m = window();
    // The root and its three folders are the whole tree of an empty problem, so any extra node
    // shows up in this count.
    EXPECT_EQ(m.sstv1->count(), 4);
    for (const char* key : {"P", "F", "V", "S"}) {
        EXPECT_TRUE(m.sstv1->isNodeExpanded(QString::fromLatin1(key))) << key;
        EXPECT_TRUE(m.sstv1->nodeBold(QString::fromLatin1(key))) << key;
    }
    EXPECT_EQ(childKeys(QStringLiteral("P")), (QStringList{"F", "V", "S"}));
    EXPECT_EQ(m.sstv1->nodeText(QStringLiteral("P")), QStringLiteral("New Problem"));
    EXPECT_EQ(m.sstv1->nodeText(QStringLiteral("V")), QStringLiteral("Response variables"));
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Varidex for Windows - untitled.VRQ"));
    EXPECT_EQ(m.sstv1->selectedNode(), m.sstv1->node(QStringLiteral("P")));
    // With no factor in the tree, numbering starts at 1.
    EXPECT_EQ(m.GetNextNode(QStringLiteral("f")), QStringLiteral("f1"));
}

TEST_F(TreeTest, DocumentOnTheCommandLineIsShownWithEveryNode) {
    // Set before window() is first called, since the document is expected to be loaded by the time
    // that call returns.
    app().DlgText = fixtureFile();
    frmMain& m = window();
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Varidex for Windows - fixture.VRQ"));
    // The fixture leaves gaps in its numbering, here f4 and below v3, which the next-key checks
    // further down rely on.
    EXPECT_EQ(childKeys(QStringLiteral("F")), (QStringList{"f1", "f2", "f3", "f5"}));
    EXPECT_EQ(childKeys(QStringLiteral("V")), (QStringList{"v1", "v2", "v4"}));
    EXPECT_EQ(childKeys(QStringLiteral("S")), (QStringList{"s1", "s2", "s3"}));
    EXPECT_EQ(childKeys(QStringLiteral("s1")), (QStringList{"d1", "a1", "r1"}));
    // The locked study shows its own copies.
    EXPECT_EQ(childKeys(QStringLiteral("s2")), (QStringList{"w2", "x2", "d2", "a2", "r2"}));
    // A study's copy has a key made of its folder's key, a plus sign and the problem-level key, so
    // f3 can appear under F and under w2 without a clash.
    EXPECT_EQ(childKeys(QStringLiteral("w2")), QStringList{"w2+f3"});
    EXPECT_EQ(childKeys(QStringLiteral("x2")), QStringList{"x2+v4"});
    EXPECT_EQ(childKeys(QStringLiteral("a1")), analysisKeys(QStringLiteral("1"), true));
    EXPECT_EQ(m.sstv1->nodeText(QStringLiteral("z1+13")),
              QStringLiteral("Scree, NPP and Pareto plots"));
    // Codes 9 and 3 carry the same text, so a node's text cannot tell which analysis it stands
    // for; only the key can.
    EXPECT_EQ(m.sstv1->nodeText(QStringLiteral("z1+9")), m.sstv1->nodeText(QStringLiteral("z1+3")));
    EXPECT_EQ(childKeys(QStringLiteral("r3")), (QStringList{"e3+1", "e3+2", "e3+3", "e3+4"}));
    // Studies open, their own folders closed.
    for (const char* key : {"s1", "s2", "s3"})
        EXPECT_TRUE(m.sstv1->isNodeExpanded(QString::fromLatin1(key)));
    for (const char* key : {"w2", "x2", "a1", "r1"})
        EXPECT_FALSE(m.sstv1->isNodeExpanded(QString::fromLatin1(key)));
    // One past the highest number in use: f1, f2, f3, f5 give f6, and the gap at f4 is not filled.
    EXPECT_EQ(m.GetNextNode(QStringLiteral("f")), QStringLiteral("f6"));
    EXPECT_EQ(m.GetNextNode(QStringLiteral("v")), QStringLiteral("v5"));
    EXPECT_EQ(m.GetNextNode(QStringLiteral("s")), QStringLiteral("s4"));
    EXPECT_EQ(boxesShown(), 0);
}

TEST_F(TreeTest, FreeFormStudyShowsSixAnalyses) {
    frmMain& m = window();
    auto p = makeFixtureDocument();
    p->Studies.item(QStringLiteral("s3"))->iDesFlag = DesUnstructured;
    // The flag is changed in the document only; the tree shows it after this rebuild.
    m.ProblemToTree();
    EXPECT_EQ(childKeys(QStringLiteral("a3")), analysisKeys(QStringLiteral("3"), false));
    // The flag belongs to one study: s1 stays structured and keeps its 8 + 6 = 14 analyses while
    // s3 drops to six.
    EXPECT_EQ(childKeys(QStringLiteral("a1")).size(), 14);
}

TEST_F(TreeTest, LockMarkFollowsTreeIcons) {
    frmMain& m = window();
    makeFixtureDocument();
    // The rebuild that follows picks up the setting, so each change of it is paired with a
    // ProblemToTree() call.
    settings().TreeIcons = 1;
    m.ProblemToTree();
    EXPECT_EQ(m.sstv1->nodeText(QStringLiteral("s2")), QStringLiteral("Resin check"));
    EXPECT_EQ(m.sstv1->nodePicture(QStringLiteral("s2")), QStringLiteral("lock"));
    EXPECT_EQ(m.sstv1->nodePicture(QStringLiteral("s1")), QString());
    EXPECT_EQ(m.sstv1->nodePicture(QStringLiteral("a1")), QStringLiteral("graph"));
    settings().TreeIcons = 0;
    m.ProblemToTree();
    // Without pictures the lock has to be told in words, so the mark moves from the node's picture
    // into its text.
    EXPECT_EQ(m.sstv1->nodeText(QStringLiteral("s2")), QStringLiteral("Resin check [Locked]"));
    for (const QString& key : m.sstv1->keys())
        EXPECT_EQ(m.sstv1->nodePicture(key), QString()) << key.toStdString();
}

TEST_F(TreeTest, NextFactorKeyComesFromTheTree) {
    frmMain& m = window();
    Problem& p = *app().ThisProblem();
    for (const char* key : {"f1", "f3"}) {
        auto f = std::make_shared<Factor>();
        f->sKey = QString::fromLatin1(key);
        f->sName = f->sKey;
        // The key is stored in the factor and also given to the collection, and the two must
        // agree.
        p.Factors.add(f, f->sKey);
    }
    // The new factors count towards the next key only once they are nodes, so the tree is rebuilt
    // first. Then f1 and f3 give f4, not the free f2, and s, with no study present, gives s1.
    m.ProblemToTree();
    EXPECT_EQ(m.GetNextNode(QStringLiteral("f")), QStringLiteral("f4"));
    EXPECT_EQ(m.GetNextNode(QStringLiteral("s")), QStringLiteral("s1"));
}

// What a left click on each kind of node selects and shows.
TEST_F(TreeTest, LeftClickSelectsAndShows) {
    app().DlgText = fixtureFile();
    frmMain& m = window();
    const Problem& p = *app().ThisProblem();
    struct Case {
        const char* node;
        // For a study's copy the current key is only the part after the plus sign, so w2+f3 gives
        // f3, while the kind stays w. Analysis and report nodes such as z1+10 keep their full key.
        const char* curKey;
        const char* kind;
        const char* study; // "" when CurStudy stays as it was
        int analysis;
        const char* view;
        QWidget* pane;
    } const cases[] = {
        {"P", "P", "P", "", 0, "Problem", m.picMain},
        {"s1", "s1", "s", "s1", 0, "Study", m.picMain},
        // The fixture's model has no two free factors: the plot is not
        // shown, its set-up opens instead (cancelled below) and the study
        // stays on the pane.
        {"z1+10", "z1+10", "z", "s1", 10, "Study", m.picMain},
        {"d2", "d2", "d", "s2", 0, "Data", m.grdMain},
        {"e3+1", "e3+1", "e", "s3", 1, "IPO", m.picMain},
        {"f3", "f3", "f", "s3", 1, "Factor", m.picMain},
        {"v2", "v2", "v", "s3", 1, "RespVar", m.picMain},
        {"w2+f3", "f3", "w", "s2", 0, "Factor", m.picMain},
        {"x2+v4", "v4", "x", "s2", 0, "RespVar", m.picMain},
    };
    // The rows share one window and build on each other, so their order matters. Clicking e3+1
    // sets study s3 and analysis 1; f3 and v2 leave both alone, which is why their rows still
    // expect them; w2+f3 then moves to s2 and resets the analysis to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        // The cancelling handler is in place before the click, and the result tells whether the
        // dialog appeared. Only the row with analysis 10 expects it; for the others a dialog is a
        // failure.
        const bool setsUp = shownDuring<AnalysisDialog>(
            [](AnalysisDialog& d) { d.cmdCancel->click(); },
            [&] { click(QString::fromLatin1(c.node)); });
        EXPECT_EQ(setsUp, c.analysis == 10);
        const AppState& a = app();
        EXPECT_EQ(a.CurKey, QString::fromLatin1(c.curKey));
        EXPECT_EQ(a.CurKind, QString::fromLatin1(c.kind));
        if (*c.study) {
            ASSERT_TRUE(a.CurStudy);
            // Compares addresses, so an equal copy of the study would not pass.
            EXPECT_EQ(a.CurStudy.get(), p.Studies.item(QString::fromLatin1(c.study)).get());
        }
        EXPECT_EQ(a.CurAnalysis, c.analysis);
        EXPECT_EQ(a.CurView, QString::fromLatin1(c.view));
        EXPECT_EQ(m.paneMain->currentWidget(), c.pane);
        // The menu follows the kind of node, not the current key: w2+f3 leaves CurKey at f3 but
        // has kind w, so the menu stays enabled.
        EXPECT_EQ(m.mnuStudy->menuAction()->isEnabled(),
                  QString::fromLatin1(c.node) != u"P" && c.kind[0] != 'f' && c.kind[0] != 'v');
    }
    // A study item shows the study's own copy, not the problem's factor.
    click(QStringLiteral("w2+f3"));
    EXPECT_EQ(app().CurFactor.get(),
              p.Studies.item(QStringLiteral("s2"))->MyFactors.item(QStringLiteral("f3")).get());
    EXPECT_NE(app().CurFactor.get(), p.Factors.item(QStringLiteral("f3")).get());
    EXPECT_EQ(boxesShown(), 0);
}

TEST_F(TreeTest, FolderClickOnlySelects) {
    app().DlgText = fixtureFile();
    frmMain& m = window();
    // Gives the state something to keep: this click sets study s1 and analysis 15, and the next
    // one changes the pane to RespVar without touching either.
    click(QStringLiteral("z1+15"));
    click(QStringLiteral("v1"));
    const auto study = app().CurStudy;
    for (const char* folder : {"F", "V", "S"}) {
        click(QString::fromLatin1(folder));
        EXPECT_EQ(app().CurKey, QString::fromLatin1(folder));
        EXPECT_EQ(app().CurKind, QString::fromLatin1(folder));
        EXPECT_FALSE(m.mnuStudy->menuAction()->isEnabled());
    }
    // The study and analysis of the last study node stay; so does the pane.
    EXPECT_EQ(app().CurStudy, study);
    EXPECT_EQ(app().CurAnalysis, 15);
    EXPECT_EQ(app().CurView, QStringLiteral("RespVar"));
    // A folder of a study belongs to it.
    click(QStringLiteral("a2"));
    // Unlike F, V and S, a study's folder changes the study and resets the analysis from 15 to 0.
    // It still leaves the pane alone, so RespVar remains from the click on v1.
    EXPECT_EQ(app().CurStudy, app().ThisProblem()->Studies.item(QStringLiteral("s2")));
    EXPECT_EQ(app().CurAnalysis, 0);
    EXPECT_TRUE(m.mnuStudy->menuAction()->isEnabled());
    EXPECT_EQ(app().CurView, QStringLiteral("RespVar"));
}

TEST_F(TreeTest, KeyboardSelectionShowsLikeALeftClick) {
    app().DlgText = fixtureFile();
    frmMain& m = window();
    click(QStringLiteral("s1"), Qt::RightButton);
    // Hidden before the key press, so that the last check can tell whether the key opened it
    // again.
    m.mnuPopUp3->hide();
    // The study is expanded, so Down moves from s1 to its first child, d1.
    QTest::keyClick(m.sstv1, Qt::Key_Down);
    EXPECT_EQ(app().CurKey, QStringLiteral("d1"));
    EXPECT_EQ(app().CurView, QStringLiteral("Data"));
    EXPECT_FALSE(m.mnuPopUp3->isVisible());
}

// A problem whose name holds the folder's text: its folders are not study nodes.
TEST_F(TreeTest, ProblemNamedLikeTheStudiesFolder) {
    app().DlgText = fixtureFile();
    frmMain& m = window();
    app().ThisProblem()->sName = QStringLiteral("Pilot Studies");
    // Puts the new name into the root node, above every other node, where a search for the
    // folder's text along a node's path would find it.
    m.ProblemToTree();
    for (const char* key : {"F", "V", "f1", "v1"}) {
        click(QString::fromLatin1(key));
        EXPECT_FALSE(m.IsStudyNode()) << key;
    }
    EXPECT_EQ(app().CurView, QStringLiteral("RespVar"));
    // Holds only because no study node has been clicked yet, so this must come before the click on
    // z2+7.
    EXPECT_FALSE(app().CurStudy);
    EXPECT_EQ(boxesShown(), 0);
    // The Studies folder itself does not count as a study node; an analysis deep inside a study
    // does.
    click(QStringLiteral("S"));
    EXPECT_FALSE(m.IsStudyNode());
    click(QStringLiteral("z2+7"));
    EXPECT_TRUE(m.IsStudyNode());
}

TEST_F(TreeTest, RightClickOpensPopUpsAndEditors) {
    app().DlgText = fixtureFile();
    // The report is printed to a PDF file; no file is given, so it is only composed.
    settings().VRXprinter = QString::fromLatin1(PdfPrinterName);
    frmMain& m = window();
    // Pop-up commands count only once a handler is there.
    for (QAction* a : {m.mnuPopCopy3, m.mnuPopEdit3, m.mnuPopDelete3, m.mnuPopLock})
        m.wireCommand(a, QStringLiteral("test"), [] {});
    struct Case {
        const char* node;
        QMenu* popup;
    } const cases[] = {{"S", m.mnuPopup1},  {"F", m.mnuPopUp4},  {"V", m.mnuPopUp5},
                       {"f2", m.mnuPopup2}, {"v1", m.mnuPopup2}, {"s2", m.mnuPopUp3}};
    // The locked study s2 has to stay last, because the checks after the loop read the item states
    // that its pop-up was opened with.
    for (const Case& c : cases) {
        click(QString::fromLatin1(c.node), Qt::RightButton);
        EXPECT_TRUE(c.popup->isVisible()) << c.node;
        // f2 and v1 share a pop-up, so one left open by the first would let the second pass
        // without opening anything.
        c.popup->hide();
    }
    // A locked study cannot be edited or locked again.
    EXPECT_FALSE(m.mnuPopEdit3->isEnabled());
    EXPECT_FALSE(m.mnuPopLock->isEnabled());
    EXPECT_TRUE(m.mnuPopCopy3->isEnabled());
    EXPECT_TRUE(m.mnuPopDelete3->isEnabled());
    EXPECT_EQ(app().CurView, QStringLiteral("Study"));
    // The same pop-up serves every study, so an unlocked one must enable again what s2 disabled.
    click(QStringLiteral("s1"), Qt::RightButton);
    m.mnuPopUp3->hide();
    EXPECT_TRUE(m.mnuPopEdit3->isEnabled());
    EXPECT_TRUE(m.mnuPopLock->isEnabled());

    // The root opens the problem editor; after Cancel its text is set again
    // from the problem's name.
    app().ThisProblem()->sName = QStringLiteral("Renamed");
    // Has to be set up before the click that opens the editor. The flag it returns is read
    // afterwards to prove that the dialog was really shown and rejected.
    auto cancelled = whenShown<frmProblem>([](frmProblem& d) { d.reject(); });
    click(QStringLiteral("P"), Qt::RightButton);
    EXPECT_TRUE(*cancelled);
    EXPECT_EQ(m.sstv1->nodeText(QStringLiteral("P")), QStringLiteral("Renamed"));
    EXPECT_EQ(app().CurView, QStringLiteral("Problem"));

    // The I-P-O report has no right-click command; the statistics report
    // goes to the print preview.
    click(QStringLiteral("e1+1"), Qt::RightButton);
    // Still the view left by the root click, which shows that this click changed nothing on the
    // pane.
    EXPECT_EQ(app().CurView, QStringLiteral("Problem"));
    click(QStringLiteral("e1+2"), Qt::RightButton);
    EXPECT_EQ(app().CurView, QStringLiteral("Stats"));
    EXPECT_EQ(m.paneMain->currentWidget(), static_cast<QWidget*>(m.vP));
    EXPECT_EQ(boxesShown(), 0);
}

TEST_F(TreeTest, SoloStudyKeepsOneStudyOpen) {
    app().DlgText = fixtureFile();
    settings().SoloStudy = 1;
    frmMain& m = window();
    // A rebuild opens them all.
    for (const char* key : {"s1", "s2", "s3"})
        EXPECT_TRUE(m.sstv1->isNodeExpanded(QString::fromLatin1(key)));
    // All studies are open after the rebuild, so s2 is closed first to make the next line a real
    // expansion; that is what closes the others.
    m.sstv1->setNodeExpanded(QStringLiteral("s2"), false);
    m.sstv1->setNodeExpanded(QStringLiteral("s2"), true);
    EXPECT_FALSE(m.sstv1->isNodeExpanded(QStringLiteral("s1")));
    EXPECT_FALSE(m.sstv1->isNodeExpanded(QStringLiteral("s3")));
    m.sstv1->setNodeExpanded(QStringLiteral("s1"), true);
    // Opening a folder inside s1 must not count as opening another study, or s1 would close around
    // it.
    m.sstv1->setNodeExpanded(QStringLiteral("a1"), true);
    EXPECT_TRUE(m.sstv1->isNodeExpanded(QStringLiteral("s1")));
    EXPECT_FALSE(m.sstv1->isNodeExpanded(QStringLiteral("s2")));

    settings().SoloStudy = 0;
    // The setting is looked at when a node opens, so switching it off works without a rebuild: s3
    // opens and s1 stays open beside it.
    m.sstv1->setNodeExpanded(QStringLiteral("s3"), true);
    EXPECT_TRUE(m.sstv1->isNodeExpanded(QStringLiteral("s1")));
}

} // namespace
} // namespace vx::test
