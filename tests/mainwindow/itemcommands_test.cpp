// New, copy and edit of factors, response variables, studies and the
// problem, driven through the main window's menus and pop-ups: what enters
// the document, the tree and the property sheets, and that Cancel and the
// close box of every editor leave them exactly as they were.

#include "windowfixture.h"

#include "mainwindow/gridlayout.h"
#include "model/studyfixture.h"
#include "platform/flexgrid.h"
#include "platform/specialvalues.h"
#include "setup/frmfactor.h"
#include "guibase/frmlist.h"
#include "setup/frmproblem.h"
#include "setup/frmrv.h"
#include "setup/frmselfac.h"
#include "setup/frmstudy.h"
#include "support/dialogdriver.h"
#include "support/gridtyping.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vx::test {
namespace {

void type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

class ItemCommandTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        saved = frmStudy::designSelection();
        frmStudy::designSelection() = [](QWidget*) {
            twoByTwoDesign(*app().DlgStudy);
            return true;
        };
    }
    void TearDown() override {
        frmStudy::designSelection() = saved;
        MainWindowTest::TearDown();
    }

    // Everything Cancel must leave alone: the file's bytes, the changed flag
    // and the tree.
    struct Snapshot {
        QByteArray bytes;
        bool changed;
        QStringList keys;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        QStringList keys = w->sstv1->keys();
        keys.sort();
        for (QString& k : keys) k += u'=' + w->sstv1->nodeText(k);
        return {savedBytes(), app().ThisProblem()->bChanged, keys};
    }

    // A factor typed into the factor editor, then "Next >>" or OK.
    static void enterFactor(frmFactor& d, const QString& name, QStringList levels, bool next) {
        type(d.txtName, name);
        int r = 0;
        for (const QString& l : levels) typeCell(d.grdLevels, ++r, 2, l);
        QTest::mouseClick(next ? d.cmdNext : d.cmdOK, Qt::LeftButton);
    }
    // Right-clicks the node, then runs the pop-up command.
    void popup(const QString& key, QAction* command) {
        click(key, Qt::RightButton);
        // What the click queued (the pop-up's enabling) has happened.
        settle();
        for (QMenu* m : {w->mnuPopup1, w->mnuPopup2, w->mnuPopUp3, w->mnuPopUp4, w->mnuPopUp5}) m->hide();
        ASSERT_TRUE(command->isEnabled()) << command->objectName().toStdString();
        command->trigger();
    }

    std::function<bool(QWidget*)> saved;
};

TEST_F(ItemCommandTest, NewFactorsOneAfterAnotherWithNext) {
    frmMain& m = window();
    auto third = [](frmFactor& d) { enterFactor(d, QStringLiteral("Speed"), {"1", "2"}, false); };
    auto second = [&](frmFactor& d) {
        whenShown<frmFactor>(third);
        enterFactor(d, QStringLiteral("Time"), {"5", "9"}, true);
    };
    auto first = whenShown<frmFactor>([&](frmFactor& d) {
        EXPECT_EQ(app().CurKey, QStringLiteral("f1"));
        whenShown<frmFactor>(second);
        enterFactor(d, QStringLiteral("Temp"), {"10", "20"}, true);
    });
    m.mnuNewF->trigger();
    ASSERT_TRUE(*first);
    EXPECT_EQ(childKeys(QStringLiteral("F")), (QStringList{"f1", "f2", "f3"}));
    EXPECT_EQ(m.sstv1->nodeText(QStringLiteral("f2")), QStringLiteral("Time"));
    EXPECT_EQ(m.sstv1->selectedNode(), m.sstv1->node(QStringLiteral("f3")));
    const Problem& p = *app().ThisProblem();
    EXPECT_EQ(app().CurFactor, p.Factors.item(QStringLiteral("f3")));
    EXPECT_EQ(m.sheetLines().first(), QStringLiteral("Name: Speed"));
    EXPECT_TRUE(p.bChanged);
    EXPECT_EQ(boxesShown(), 0);
}

TEST_F(ItemCommandTest, CopiedFactorKeepsLevelsAndFlagsUnderTheNextKey) {
    frmMain& m = window();
    Problem& p = *app().ThisProblem();
    addFactor(QStringLiteral("f1"), QStringLiteral("Temp"), {"10", "20"});
    auto f2 = addFactor(QStringLiteral("f2"), QStringLiteral("Line"), {"a", "b", "c"}, {}, FactorNonNumeric);
    f2->sDesc = QStringLiteral("packing line");
    addFactor(QStringLiteral("f3"), QStringLiteral("Time"), {"5", "9"});
    m.ProblemToTree();
    auto shown = whenShown<frmFactor>([](frmFactor& d) {
        EXPECT_EQ(app().CurKey, QStringLiteral("f4"));
        EXPECT_TRUE(d.txtName->text().isEmpty());
        EXPECT_EQ(d.txtDesc->text(), QStringLiteral("Copy of packing line"));
        EXPECT_TRUE(d.chkNumeric->isChecked());
        EXPECT_EQ(d.grdLevels->text(3, 2), QStringLiteral("c"));
        EXPECT_FALSE(d.cmdNext->isEnabled());
        type(d.txtName, QStringLiteral("Line 2"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    popup(QStringLiteral("f2"), m.mnuPopCopy);
    ASSERT_TRUE(*shown);
    const auto copy = p.Factors.item(QStringLiteral("f4"));
    EXPECT_EQ(copy->levelCount(), 3);
    EXPECT_EQ(copy->iFlag, FactorNonNumeric);
    EXPECT_EQ(m.sstv1->nodeText(QStringLiteral("f4")), QStringLiteral("Line 2"));
    // The source is its own object, untouched.
    EXPECT_EQ(f2->sName, QStringLiteral("Line"));
    EXPECT_NE(copy, f2);
}

TEST_F(ItemCommandTest, EditedFactorUsedByTwoStudiesTakesThemAlongOnYes) {
    frmMain& m = window();
    Problem& p = *app().ThisProblem();
    const auto f1 = addFactor(QStringLiteral("f1"), QStringLiteral("Temp"), {"10", "20"});
    addRespVar(QStringLiteral("v1"), QStringLiteral("Yield"));
    for (const char* key : {"s1", "s2"}) {
        auto s = makeStudy({"f1"}, {"v1"}, {{1}, {2}});
        s->sKey = QString::fromLatin1(key);
        s->sName = s->sKey;
        p.Studies.add(s, s->sKey);
    }
    m.ProblemToTree();
    click(QStringLiteral("d1")); // the study and its data on show
    ASSERT_EQ(app().CurStudy, p.Studies.item(1));
    rec->answers.push_back(Answer::Yes);
    auto shown = whenShown<frmFactor>([](frmFactor& d) {
        typeCell(d.grdLevels, 3, 2, QStringLiteral("30"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    popup(QStringLiteral("f1"), m.mnuPopEdit);
    ASSERT_TRUE(*shown);
    EXPECT_EQ(rec->shown.at(0).text, GetText(QStringLiteral("Fmsg2")));
    EXPECT_EQ(p.Studies.count(), 0);
    EXPECT_TRUE(childKeys(QStringLiteral("S")).isEmpty());
    EXPECT_FALSE(m.sstv1->contains(QStringLiteral("d1")));
    EXPECT_EQ(f1->levelCount(), 3);
    EXPECT_EQ(app().CurFactor, f1);
    // Nothing points at the studies that went.
    EXPECT_EQ(app().CurStudy, nullptr);
    EXPECT_FALSE(m.mnuStudy->menuAction()->isEnabled());
}

TEST_F(ItemCommandTest, ResponseVariablesNewCopyAndEdit) {
    frmMain& m = window();
    Problem& p = *app().ThisProblem();
    auto added = whenShown<frmRV>([](frmRV& d) {
        type(d.txtName, QStringLiteral("Yield"));
        type(d.txtDesc, QStringLiteral("per batch"));
        type(d.txtTarget, QStringLiteral("MAX"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    popup(QStringLiteral("V"), m.mnuPopNewRV);
    ASSERT_TRUE(*added);
    const auto v1 = p.RespVars.item(QStringLiteral("v1"));
    EXPECT_EQ(v1->fTarget, TargetMax);
    EXPECT_EQ(m.sstv1->nodeText(QStringLiteral("v1")), QStringLiteral("Yield"));
    EXPECT_EQ(app().CurRespVar, v1);
    EXPECT_EQ(m.sheetLines().last(), QStringLiteral("Target: MAXimize"));

    auto copied = whenShown<frmRV>([](frmRV& d) {
        EXPECT_TRUE(d.txtName->text().isEmpty());
        EXPECT_EQ(d.txtDesc->text(), QStringLiteral("Copy of per batch"));
        EXPECT_EQ(d.txtTarget->text(), QStringLiteral("MAXimize"));
        type(d.txtName, QStringLiteral("Yield 2"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    popup(QStringLiteral("v1"), m.mnuPopCopy);
    ASSERT_TRUE(*copied);
    EXPECT_EQ(childKeys(QStringLiteral("V")), (QStringList{"v1", "v2"}));

    auto edited = whenShown<frmRV>([](frmRV& d) {
        type(d.txtName, QStringLiteral("Output"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    popup(QStringLiteral("v1"), m.mnuPopEdit);
    ASSERT_TRUE(*edited);
    EXPECT_EQ(v1->sName, QStringLiteral("Output"));
    EXPECT_EQ(m.sstv1->nodeText(QStringLiteral("v1")), QStringLiteral("Output"));
    EXPECT_EQ(p.RespVars.count(), 2);
}

TEST_F(ItemCommandTest, NewStudyNeedsAFactorThatIsNoNoiseFactorAndAResponseVariable) {
    frmMain& m = window();
    addFactor(QStringLiteral("f1"), QStringLiteral("Batch"), {"1", "2"}, {}, FactorNoise);
    addRespVar(QStringLiteral("v1"), QStringLiteral("Yield"));
    EXPECT_FALSE(shownDuring<frmStudy>([](frmStudy& d) { d.reject(); }, [&] {
        m.mnuNewS->trigger();
        EXPECT_EQ(rec->shown.at(0).text, GetText(QStringLiteral("MNerrd")));
        addFactor(QStringLiteral("f2"), QStringLiteral("Temp"), {"1", "2"});
        app().ThisProblem()->RespVars.clear();
        m.mnuNewS->trigger();
        EXPECT_EQ(rec->shown.at(1).text, GetText(QStringLiteral("MNerre")));
    }));
    EXPECT_TRUE(app().ThisProblem()->Studies.isEmpty());
}

// The whole road: a new problem built from nothing, copied and edited,
// saved and opened again.
TEST_F(ItemCommandTest, ProblemBuiltFromNothingSavedAndReopened) {
    frmMain& m = window();
    Problem& p = *app().ThisProblem();
    auto named = whenShown<frmProblem>([](frmProblem& d) {
        type(d.txtName, QStringLiteral("Oven trial"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    click(QStringLiteral("P"), Qt::RightButton);
    ASSERT_TRUE(*named);
    EXPECT_EQ(m.sstv1->nodeText(QStringLiteral("P")), QStringLiteral("Oven trial"));

    auto factors = whenShown<frmFactor>([](frmFactor& d) {
        whenShown<frmFactor>([](frmFactor& e) {
            enterFactor(e, QStringLiteral("Time"), {"5", "9"}, false);
        });
        enterFactor(d, QStringLiteral("Temp"), {"180", "220"}, true);
    });
    popup(QStringLiteral("F"), m.mnuPopNewF);
    ASSERT_TRUE(*factors);
    auto rv = whenShown<frmRV>([](frmRV& d) {
        type(d.txtName, QStringLiteral("Hardness"));
        type(d.txtTarget, QStringLiteral("60"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    m.mnuNewRV->trigger();
    ASSERT_TRUE(*rv);

    auto study = whenShown<frmStudy>([](frmStudy& d) {
        // The only response variable is chosen already.
        EXPECT_EQ(d.lblRespVars->text(), QStringLiteral("Hardness"));
        type(d.txtName, QStringLiteral("Screening"));
        whenShown<frmSelFac>([](frmSelFac& s) {
            QTest::mouseClick(s.cmdLRMany, Qt::LeftButton);
            QTest::mouseClick(s.cmdOK, Qt::LeftButton);
        });
        QTest::mouseClick(d.cmdFactors, Qt::LeftButton);
        QTest::mouseClick(d.cmdDesign, Qt::LeftButton);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    popup(QStringLiteral("S"), m.mnuPopNewS);
    ASSERT_TRUE(*study);
    EXPECT_EQ(boxesShown(), 0);

    // Every node, and the study on show.
    EXPECT_EQ(childKeys(QStringLiteral("F")), (QStringList{"f1", "f2"}));
    EXPECT_EQ(childKeys(QStringLiteral("V")), QStringList{"v1"});
    EXPECT_EQ(childKeys(QStringLiteral("S")), QStringList{"s1"});
    EXPECT_EQ(childKeys(QStringLiteral("s1")), (QStringList{"d1", "a1", "r1"}));
    const auto s1 = p.Studies.item(QStringLiteral("s1"));
    EXPECT_EQ(app().CurStudy, s1);
    EXPECT_EQ(m.sheetLines().mid(0, 4),
              (QStringList{"Name: Screening", "Replications: 2", "Run order: " + s1->sSequence(),
                           "Design: 4-run Full factorial"}));
    // The data grid: four runs, two replications.
    click(QStringLiteral("d1"));
    const GridLayout layout = GridLayout::of(*s1, settings().GridMode);
    EXPECT_EQ(layout.runCount() * layout.repCount(), 8);
    EXPECT_EQ(m.grdMain->rows(), layout.rows());
    EXPECT_EQ(m.grdMain->cols(), layout.cols());

    // A copy, edited, leaves its source alone.
    const QByteArray before = savedBytes();
    auto copied = whenShown<frmStudy>([](frmStudy& d) {
        EXPECT_EQ(d.txtName->text(), QStringLiteral("Copy of Screening"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    popup(QStringLiteral("s1"), m.mnuPopCopy3);
    ASSERT_TRUE(*copied);
    const auto s2 = p.Studies.item(QStringLiteral("s2"));
    EXPECT_EQ(s2->iNumRuns, 4);
    EXPECT_TRUE(s2->IsArrayEmpty());
    auto edited = whenShown<frmStudy>([](frmStudy& d) {
        d.txtReps->setFocus();
        d.txtReps->selectAll();
        QTest::keyClicks(d.txtReps, QStringLiteral("3"));
        d.txtName->setFocus(Qt::TabFocusReason);
        settle();
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    popup(QStringLiteral("s2"), m.mnuPopEdit3);
    ASSERT_TRUE(*edited);
    EXPECT_EQ(s2->iReps, 3);
    EXPECT_EQ(s1->iReps, 2);
    EXPECT_EQ(app().CurStudy, s2);
    EXPECT_NE(savedBytes(), before);
    p.Studies.remove(QStringLiteral("s2"));
    EXPECT_EQ(savedBytes(), before);
    p.Studies.add(s2, QStringLiteral("s2"));

    // Saved and opened again: the same document.
    const QString path = dir.filePath(QStringLiteral("oven.VRQ"));
    dialogAnswers.push_back(path);
    m.mnuFileSaveAs->trigger();
    const QByteArray written = savedBytes();
    m.mnuFileNew->trigger();
    EXPECT_TRUE(app().ThisProblem()->Studies.isEmpty());
    dialogAnswers.push_back(path);
    m.mnuFileOpen->trigger();
    EXPECT_EQ(savedBytes(), written);
    EXPECT_EQ(childKeys(QStringLiteral("S")), (QStringList{"s1", "s2"}));
    EXPECT_EQ(boxesShown(), 0);
}

TEST_F(ItemCommandTest, EditingOnlyAStudysNameKeepsItsDataAndDesign) {
    frmMain& m = window();
    Problem& p = *app().ThisProblem();
    addFactor(QStringLiteral("f1"), QStringLiteral("Temp"), {"1", "2"});
    addFactor(QStringLiteral("f2"), QStringLiteral("Time"), {"1", "2"});
    addRespVar(QStringLiteral("v1"), QStringLiteral("Yield"));
    auto s = makeStudy({"f1", "f2"}, {"v1"}, {}, 2);
    twoByTwoDesign(*s);
    s->SetDataArray();
    s->SetData(1, 3, 2, 4.5f);
    s->sName = QStringLiteral("Old");
    p.Studies.add(s, QStringLiteral("s1"));
    m.ProblemToTree();
    auto shown = whenShown<frmStudy>([](frmStudy& d) {
        EXPECT_FALSE(d.cmdDesign->isEnabled()); // it holds data
        type(d.txtName, QStringLiteral("New"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    popup(QStringLiteral("s1"), m.mnuPopEdit3);
    ASSERT_TRUE(*shown);
    EXPECT_EQ(p.Studies.item(1), s);
    EXPECT_EQ(s->sName, QStringLiteral("New"));
    EXPECT_EQ(s->GetData(1, 3, 2), 4.5f);
    EXPECT_EQ(s->iNumRuns, 4);
    EXPECT_EQ(m.sstv1->nodeText(QStringLiteral("s1")), QStringLiteral("New"));
    EXPECT_EQ(m.sstv1->selectedNode(), m.sstv1->node(QStringLiteral("s1")));
}

// Every editor, cancelled in each way after a change, leaves the document,
// its changed flag and the tree exactly as they were.
TEST_F(ItemCommandTest, CancelAndTheCloseBoxOfEveryEditorChangeNothing) {
    app().DlgText = fixtureFile();
    frmMain& m = window();
    const Snapshot before = snapshot();
    ASSERT_FALSE(before.changed);

    auto cancel = [](QDialog& d, bool closeBox, QPushButton* cancelButton) {
        if (closeBox)
            d.close();
        else
            QTest::mouseClick(cancelButton, Qt::LeftButton);
    };
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        auto problem = whenShown<frmProblem>([&](frmProblem& d) {
            type(d.txtName, QStringLiteral("changed"));
            cancel(d, closeBox, d.cmdCancel);
        });
        click(QStringLiteral("P"), Qt::RightButton);
        EXPECT_TRUE(*problem);

        for (int mode = 1; mode <= 3; ++mode) {
            app().CurKey = QStringLiteral("f1");
            auto factor = whenShown<frmFactor>([&](frmFactor& d) {
                type(d.txtName, QStringLiteral("changed"));
                typeCell(d.grdLevels, 1, 2, QStringLiteral("7"));
                QTest::mouseClick(d.chkControlled, Qt::LeftButton, {}, QPoint(8, 8));
                cancel(d, closeBox, d.cmdCancel);
            });
            m.AddEditFactor(mode);
            EXPECT_TRUE(*factor) << mode;
            EXPECT_TRUE(app().CurKey.isEmpty());

            app().CurKey = QStringLiteral("v1");
            auto rv = whenShown<frmRV>([&](frmRV& d) {
                type(d.txtName, QStringLiteral("changed"));
                type(d.txtTarget, QStringLiteral("3"));
                cancel(d, closeBox, d.cmdCancel);
            });
            m.AddEditRV(mode);
            EXPECT_TRUE(*rv) << mode;

            app().CurKey = QStringLiteral("s3");
            auto study = whenShown<frmStudy>([&](frmStudy& d) {
                type(d.txtName, QStringLiteral("changed"));
                whenShown<frmSelFac>([](frmSelFac& s) {
                    QTest::mouseClick(s.cmdLRMany, Qt::LeftButton);
                    QTest::mouseClick(s.cmdOK, Qt::LeftButton);
                });
                QTest::mouseClick(d.cmdFactors, Qt::LeftButton);
                QTest::mouseClick(d.cmdDesign, Qt::LeftButton);
                d.txtReps->setFocus();
                d.txtReps->selectAll();
                QTest::keyClicks(d.txtReps, QStringLiteral("5"));
                d.txtName->setFocus(Qt::TabFocusReason);
                settle();
                cancel(d, closeBox, d.cmdCancel);
            });
            m.AddEditStudy(mode);
            EXPECT_TRUE(*study) << mode;
            EXPECT_EQ(snapshot(), before) << mode;
        }
    }
    for (const auto& b : rec->shown) ADD_FAILURE() << b.text.toStdString();
    EXPECT_EQ(snapshot(), before);
}

} // namespace
} // namespace vx::test
