// The data view inside the main window: reached from the tree, edited and
// read back when the focus moves to the tree, the Edit menu's state, the
// Toggle button, gauge readings and the collection window opened from the
// data node's right button, every key in every state of the grid, Ctrl+C
// and the print log.

#include "windowfixture.h"

#include "mainwindow/datagrid.h"
#include "mainwindow/gridlayout.h"
#include "platform/valuetext.h"
#include "mainwindow/frmcollect.h"
#include "platform/bgrcolor.h"
#include "platform/flexgrid.h"
#include "platform/specialvalues.h"
#include "support/factorystudy.h"
#include "support/filebytes.h"
#include "support/userlocale.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <bit>
#include <cmath>

using namespace vx;
using namespace vx::test;

namespace {

class DataViewTest : public MainWindowTest {
protected:
    std::shared_ptr<Study> s1() { return app().ThisProblem()->Studies.item(QStringLiteral("s1")); }
    // The window with a drawn study opened from its file, as the user opens one.
    frmMain& openDrawn(const FactoryStudy& f) {
        const QString path = dir.filePath(QStringLiteral("drawn.VRQ"));
        QFile::remove(path);
        EXPECT_TRUE(f.problem->Save(path));
        app().setThisProblem(std::make_shared<Problem>());
        app().DlgText = path;
        return window();
    }
    // The data view in each layout at 600 x 400 and 1,024 x 768, its top in
    // view; `where` names the study, the layout and the size.
    void inEveryLayoutAndSize(frmMain& m, const FactoryStudy& f,
                              const std::function<void(int mode, const std::string& where)>& check) {
        for (const int mode : {GridSectionsBeneath, GridGroupedByResponse, GridSectionsRight}) {
            settings().GridMode = int16_t(mode);
            click(QStringLiteral("s1"));
            click(QStringLiteral("d1"));
            ASSERT_EQ(app().CurView, QStringLiteral("Data"));
            for (const auto& [w, h] : {std::pair{600, 400}, std::pair{1024, 768}}) {
                m.resize(w, h);
                QApplication::processEvents();
                m.grdMain->verticalScrollBar()->setValue(0);
                QApplication::processEvents();
                check(mode, f.describe() + ", layout " + std::to_string(mode) + " at " + std::to_string(w) + " x " +
                                std::to_string(h));
            }
        }
    }
};

} // namespace

TEST_F(DataViewTest, TypedValuesReachTheStudyWhenTheTreeTakesTheFocus) {
    app().DlgText = fixtureFile();
    frmMain& m = window();
    click(QStringLiteral("d1"));
    ASSERT_EQ(app().CurView, QStringLiteral("Data"));
    FlexGrid* g = m.grdMain;
    // Grouped by response (the default): 2 factors, v1 with its transform, v2.
    EXPECT_EQ(g->rows(), 11);
    EXPECT_EQ(g->cols(), 10);
    EXPECT_EQ(g->colData(5), 101);
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->col(), 3);

    g->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(m.bGridFocus);
    g->moveTo(3, 8); // v2, run 2, replication 2
    ASSERT_TRUE(g->isEditing());
    auto* ed = qobject_cast<QLineEdit*>(g->editor());
    ASSERT_NE(ed, nullptr);
    ed->selectAll();
    QTest::keyClicks(ed, QStringLiteral("4.25"));
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_TRUE(app().ThisProblem()->bChanged);

    click(QStringLiteral("s1"));
    EXPECT_FALSE(m.bGridFocus);
    EXPECT_EQ(s1()->GetData(2, 2, 2), 4.25f);
}

// Whatever leaves or reads the data after a paste finds the pasted values in
// the study: a click on another node with the keyboard in the tree (which the
// paste leaves there), a menu command, the window's close box. So does a value
// still in the grid's editor when a menu command runs.
TEST_F(DataViewTest, PastedAndTypedValuesReachTheFileWhateverComesNext) {
    const QString path = fixtureFile();
    // One line per run: Y replications 1 and 2, Z replications 1 and 2.
    const QString block = QStringLiteral("1.5\t2.5\t3.5\t4.5\r\n5\t6\t7\t8\r\n"
                                         "9\t10\t11\t12\r\n13\t14\t15\t16\r\n");
    const auto paste = [&](QAction* command) {
        QGuiApplication::clipboard()->setText(block);
        command->trigger();
    };
    const auto typeWithoutEnter = [](frmMain& m) {
        m.grdMain->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        m.grdMain->moveTo(2, 3);
        auto* ed = qobject_cast<QLineEdit*>(m.grdMain->editor());
        ASSERT_NE(ed, nullptr);
        ed->selectAll();
        QTest::keyClicks(ed, QStringLiteral("1.5"));
    };
    const auto clickAndSave = [this](frmMain& m) {
        click(QStringLiteral("s1"));
        m.mnuFileSave->trigger();
    };
    const auto exitSaving = [this](frmMain& m) {
        rec->answers = {Answer::Yes};
        m.mnuFileExit->trigger();
    };
    const auto closeSaving = [this](frmMain& m) {
        rec->answers = {Answer::Yes};
        m.close();
    };
    struct Case {
        const char* what;
        std::function<void(frmMain&)> enter;
        std::function<void(frmMain&)> then;
        bool wholeBlock;
    };
    const Case cases[] = {
        {"Paste, a click on a study, Save", [&](frmMain& m) { paste(m.mnuEditPaste); },
         clickAndSave, true},
        {"Paste to cursor, a click on a study, Save",
         [&](frmMain& m) { paste(m.mnuEditPasteToC); }, clickAndSave, true},
        {"Paste, File > Exit saving", [&](frmMain& m) { paste(m.mnuEditPaste); }, exitSaving,
         true},
        {"Paste, the close box saving", [&](frmMain& m) { paste(m.mnuEditPaste); }, closeSaving,
         true},
        {"typed, File > Exit saving", typeWithoutEnter, exitSaving, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(makeFixtureDocument()->Save(path));
        app().DlgText = path;
        frmMain& m = window();
        click(QStringLiteral("d1"));
        ASSERT_EQ(app().CurView, QStringLiteral("Data"));
        c.enter(m);
        c.then(m);
        Problem saved;
        ASSERT_TRUE(saved.Load(path));
        const auto study = saved.Studies.item(QStringLiteral("s1"));
        EXPECT_EQ(study->GetData(1, 1, 1), 1.5f);
        if (c.wholeBlock) {
            EXPECT_EQ(study->GetData(2, 1, 2), 4.5f);
            EXPECT_EQ(study->GetData(2, 3, 2), 12.0f); // missing before
            EXPECT_EQ(study->GetData(1, 4, 2), 14.0f);
        }
        w.reset();
    }
}

namespace {

// Measurements whose seven-figure text reads back as another single, and
// small ones that "0" once stood for.
const float AwkwardMeasurements[] = {4e-6f,      9.87654e-6f, 123456.789f,    3.1415927f,
                                     1.2345679f, -4999999.5f, -1.2345678e-6f, 4999999.5f,
                                     0.1f,       -0.0f};

uint32_t bitsOf(float x) { return std::bit_cast<uint32_t>(x); }

// A free-form study of the fixture's document: settings and measurements
// that seven figures cannot say.
void addAwkwardFreeFormStudy(Problem& p) {
    auto s = makeFreeFormStudy(QStringLiteral("s4"), {QStringLiteral("v2"), QStringLiteral("v4")},
                               {QStringLiteral("0.000004|123456.789"),
                                QStringLiteral("3.1415927|-4999999.5"),
                                QStringLiteral("1.2345679|9.87654E-06"), QStringLiteral("180|40")});
    int n = 0;
    for (int i = 1; i <= 4; ++i)
        for (int r = 1; r <= 2; ++r)
            s->SetData(r, i, 1, AwkwardMeasurements[n++ % std::size(AwkwardMeasurements)]);
    s->AddNote(2, 1, QStringLiteral("  important run "));
    p.Studies.add(s, s->sKey);
}

} // namespace

// One value typed, a click on the tree, a save: every value the user did not
// touch reaches the file in the very bits it was read with, in each layout of
// the grid and in the free-form one; a measurement that is not 0 never shows
// as "0", and what the grid shows reads back as a number near it.
TEST_F(DataViewTest, ATypedValueLeavesEveryOtherStoredValueBitForBit) {
    const QString path = dir.filePath(QStringLiteral("awkward.VRQ"));
    struct Case {
        const char* what;
        int mode;
        const char* study; // its key
    };
    const Case cases[] = {{"sections beneath", GridSectionsBeneath, "s1"},
                          {"grouped by response", GridGroupedByResponse, "s1"},
                          {"sections to the right", GridSectionsRight, "s1"},
                          {"free-form", GridGroupedByResponse, "s4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString key = QString::fromLatin1(c.study);
        QFile::remove(path);
        auto doc = makeFixtureDocument();
        addAwkwardFreeFormStudy(*doc);
        auto before = doc->Studies.item(key);
        if (key == u"s1") {
            int n = 0;
            for (int k = 1; k <= before->iReps; ++k)
                for (int i = 1; i <= before->iNumRuns; ++i)
                    for (int r = 1; r <= 2; ++r)
                        if (before->GetData(r, i, k) != MissingValue) {
                            before->SetData(
                                r, i, k, AwkwardMeasurements[n++ % std::size(AwkwardMeasurements)]);
                        }
        }
        ASSERT_TRUE(doc->Save(path));
        settings().GridMode = int16_t(c.mode);
        app().setThisProblem(std::make_shared<Problem>());
        app().DlgText = path;
        frmMain& m = window();
        click(u'd' + key.mid(1));
        ASSERT_EQ(app().CurView, QStringLiteral("Data"));
        FlexGrid* g = m.grdMain;
        const GridLayout& layout = m.dataGrid->layout();

        // What the grid shows of each measurement.
        for (int k = 1; k <= (layout.isFreeForm() ? 1 : before->iReps); ++k)
            for (int i = 1; i <= before->iNumRuns; ++i)
                for (int r = 1; r <= 2; ++r) {
                    const float x = before->GetData(r, i, k);
                    if (x == MissingValue) continue;
                    const QString shown =
                        g->text(layout.rowOf(i, k), layout.colOf(layout.rawPosition(r), k));
                    if (x != 0.0f) {
                        EXPECT_NE(shown, QStringLiteral("0")) << x;
                    }
                    EXPECT_NEAR(TextToValue(shown), x, std::fabs(x) * 1e-6f) << shown.toStdString();
                }

        // Response 2, run 1, replication 1 typed.
        g->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        g->moveTo(layout.rowOf(1, 1), layout.colOf(layout.rawPosition(2), 1));
        ASSERT_TRUE(g->isEditing());
        auto* ed = qobject_cast<QLineEdit*>(g->editor());
        ASSERT_NE(ed, nullptr);
        ed->selectAll();
        QTest::keyClicks(ed, shownNumber(QStringLiteral("7.5")));
        QTest::keyClick(ed, Qt::Key_Return);
        click(key);
        m.mnuFileSave->trigger();
        EXPECT_TRUE(rec->shown.empty()) << rec->shown.front().text.toStdString();

        Problem saved;
        ASSERT_TRUE(saved.Load(path));
        const auto after = saved.Studies.item(key);
        ASSERT_EQ(after->iNumRuns, before->iNumRuns);
        for (int i = 1; i <= before->iNumRuns; ++i)
            EXPECT_EQ(after->Treatments.item(i)->sTlist, before->Treatments.item(i)->sTlist) << i;
        for (int k = 1; k <= before->iReps; ++k)
            for (int i = 1; i <= before->iNumRuns; ++i)
                for (int r = 1; r <= 2; ++r) {
                    const float want = r == 2 && i == 1 && k == 1 ? 7.5f : before->GetData(r, i, k);
                    EXPECT_EQ(bitsOf(after->GetData(r, i, k)), bitsOf(want))
                        << "response " << r << " run " << i << " rep " << k << ": "
                        << after->GetData(r, i, k) << " for " << want;
                    EXPECT_EQ(after->GetFlag(r, i, k), before->GetFlag(r, i, k));
                }
        EXPECT_EQ(after->Notes.count(), before->Notes.count());
        w.reset();
        rec->shown.clear();
    }
}

// Stored singles that seven figures cannot tell apart show whole in the grid
// and its print log; typed 123456.789 and 16777217 reach the file's bytes as
// the singles nearest to them, 123456.7890625 and 16777216.
TEST_F(DataViewTest, StoredValuesShowWholeAndTypedOnesReachTheFileAsTyped) {
    const QString path = dir.filePath(QStringLiteral("whole.VRQ"));
    auto doc = makeFixtureDocument();
    const auto study = doc->Studies.item(QStringLiteral("s1"));
    study->SetData(1, 1, 1, 5000006.5f);
    study->SetData(1, 3, 1, 1000009.5f);
    study->SetData(1, 4, 1, 5000005.5f);
    ASSERT_TRUE(doc->Save(path));
    settings().PrintLog = dir.filePath(QStringLiteral("log.txt"));
    app().setThisProblem(std::make_shared<Problem>());
    app().DlgText = path;
    frmMain& m = window();
    click(QStringLiteral("d1"));
    ASSERT_EQ(app().CurView, QStringLiteral("Data"));
    FlexGrid* g = m.grdMain;
    EXPECT_EQ(g->text(2, 3), shownNumber("5000006.5"));
    EXPECT_EQ(g->text(4, 3), shownNumber("1000009.5"));
    EXPECT_EQ(g->text(5, 3), shownNumber("5000005.5"));
    m.toolButton(QStringLiteral("AddLog"))->trigger();
    const QString log = QString::fromUtf8(fileBytes(settings().PrintLog));
    for (const char* whole : {"5000006.5", "5000005.5", "1000009.5"})
        EXPECT_TRUE(log.contains(shownNumber(whole))) << whole << "\n" << log.toStdString();

    const auto typeInto = [&](int row, int col, const QString& text) {
        g->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        g->moveTo(row, col);
        auto* ed = qobject_cast<QLineEdit*>(g->editor());
        ASSERT_NE(ed, nullptr);
        ed->selectAll();
        QTest::keyClicks(ed, text);
        QTest::keyClick(ed, Qt::Key_Return);
    };
    typeInto(2, 3, shownNumber("123456.789")); // v1, run 1, replication 1
    typeInto(3, 8, QStringLiteral("16777217")); // v2, run 2, replication 2
    EXPECT_EQ(g->text(2, 3), shownNumber("123456.79"));
    EXPECT_EQ(g->text(3, 8), QStringLiteral("16777216"));
    click(QStringLiteral("s1"));
    rec->shown.clear();
    m.mnuFileSave->trigger();
    EXPECT_EQ(boxesShown(), 0);
    const QByteArray bytes = fileBytes(path);
    for (const float x : {123456.7890625f, 16777216.0f}) {
        const auto bits = std::bit_cast<uint32_t>(x);
        const char little[4] = {char(bits), char(bits >> 8), char(bits >> 16), char(bits >> 24)};
        EXPECT_TRUE(bytes.contains(QByteArray(little, 4))) << x;
    }
    Problem saved;
    ASSERT_TRUE(saved.Load(path));
    const auto after = saved.Studies.item(QStringLiteral("s1"));
    EXPECT_EQ(bitsOf(after->GetData(1, 1, 1)), bitsOf(123456.7890625f));
    EXPECT_EQ(bitsOf(after->GetData(2, 2, 2)), bitsOf(16777216.0f));
    EXPECT_EQ(bitsOf(after->GetData(1, 4, 1)), bitsOf(5000005.5f));
}

namespace {

// A free-form study of eight measured runs, run 5 noted.
std::shared_ptr<Study> addNotedFreeFormStudy(Problem& p) {
    QStringList runs;
    for (int i = 1; i <= 8; ++i)
        runs << QString::number(4999990 + i) + u'|' + QString::number(-0.5 * i);
    auto s = makeFreeFormStudy(QStringLiteral("s5"), {QStringLiteral("v2"), QStringLiteral("v4")},
                               runs);
    for (int i = 1; i <= 8; ++i) {
        s->SetData(1, i, 1, 4999999.5f - float(i)); // seven figures cannot say it
        s->SetData(2, i, 1, -1.2345678e-6f * float(i));
    }
    s->AddNote(5, 1, QStringLiteral("important run"));
    p.Studies.add(s, s->sKey);
    return s;
}

} // namespace

// A stored run whose factor setting stops being a number waits in the grid,
// no run, at its place among the runs; no save may then write the study
// without it. Save and Exit's save are refused, naming the study and the row
// the grid showed it in, and the file stays as it was; the run, completed
// again, reaches the file as the same run, with its number, its values bit
// for bit and its note; emptied whole, it is removed.
TEST_F(DataViewTest, ARunWaitingForItsSettingIsNeverSavedAway) {
    const QString path = dir.filePath(QStringLiteral("freeform.VRQ"));
    const auto typeInto = [](frmMain& m, int row, int col, const QString& text) {
        m.grdMain->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        m.grdMain->moveTo(row, col);
        auto* ed = qobject_cast<QLineEdit*>(m.grdMain->editor());
        ASSERT_NE(ed, nullptr);
        ed->selectAll();
        QTest::keyClick(ed, Qt::Key_Delete);
        QTest::keyClicks(ed, text);
        QTest::keyClick(ed, Qt::Key_Return);
    };
    struct Case {
        const char* what;
        bool paste; // "Oil" pasted over the setting, else the setting emptied
    };
    for (const Case& c : {Case{"setting emptied", false}, Case{"\"Oil\" pasted", true}}) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        auto doc = makeFixtureDocument();
        const auto before = addNotedFreeFormStudy(*doc);
        ASSERT_TRUE(doc->Save(path));
        const QByteArray stored = fileBytes(path);
        settings().AllowMissing = true;
        app().setThisProblem(std::make_shared<Problem>());
        app().DlgText = path;
        frmMain& m = window();
        click(QStringLiteral("d5"));
        ASSERT_EQ(app().CurView, QStringLiteral("Data"));
        if (c.paste) {
            m.grdMain->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            m.grdMain->moveTo(6, 1); // run 5, Temperature
            QGuiApplication::clipboard()->setText(QStringLiteral("Oil"));
            m.mnuEditPasteToC->trigger();
        } else {
            typeInto(m, 6, 1, QString());
        }
        click(QStringLiteral("s5"));
        EXPECT_TRUE(app().ThisProblem()->bChanged);

        rec->shown.clear();
        m.mnuFileSave->trigger();
        EXPECT_TRUE(fileBytes(path) == stored) << "the file was written";
        ASSERT_EQ(boxesShown(), 1);
        EXPECT_EQ(rec->shown[0].kind, BoxKind::Error);
        EXPECT_TRUE(rec->shown[0].text.contains(QStringLiteral("Free trial: 5\n")))
            << rec->shown[0].text.toStdString();
        EXPECT_TRUE(app().ThisProblem()->bChanged);

        // Exit asks; its save is refused too, and the program stays.
        rec->shown.clear();
        rec->answers = {Answer::Yes};
        m.mnuFileExit->trigger();
        ASSERT_EQ(boxesShown(), 2);
        EXPECT_EQ(rec->shown[0].kind, BoxKind::YesNoCancel);
        EXPECT_EQ(rec->shown[1].kind, BoxKind::Error);
        EXPECT_EQ(programEnded, 0);
        EXPECT_TRUE(fileBytes(path) == stored) << "the file was written";

        // Shown again, it is where it was; completed, it is run 5 with all it held.
        click(QStringLiteral("d5"));
        ASSERT_EQ(m.grdMain->text(6, 5), QStringLiteral("important run"));
        EXPECT_EQ(m.grdMain->text(6, 0), QStringLiteral("5"));
        typeInto(m, 6, 1, QStringLiteral("4999995"));
        click(QStringLiteral("s5"));
        rec->shown.clear();
        m.mnuFileSave->trigger();
        EXPECT_EQ(boxesShown(), 0);
        {
            Problem saved;
            ASSERT_TRUE(saved.Load(path));
            const auto after = saved.Studies.item(QStringLiteral("s5"));
            ASSERT_EQ(after->iNumRuns, 8);
            for (int i = 1; i <= 8; ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(after->Treatments.item(i)->sTlist, before->Treatments.item(i)->sTlist);
                for (int r = 1; r <= 2; ++r)
                    EXPECT_EQ(bitsOf(after->GetData(r, i, 1)), bitsOf(before->GetData(r, i, 1)));
            }
            ASSERT_EQ(after->Notes.count(), 1);
            EXPECT_EQ(after->Notes.item(1)->iRun, 5);
            EXPECT_EQ(after->Notes.item(1)->sText, QStringLiteral("important run"));
        }

        // Emptied whole, on purpose, the run is gone.
        click(QStringLiteral("d5"));
        for (int col = 1; col <= 5; ++col) // the settings, the values, the note
            typeInto(m, 6, col, QString());
        EXPECT_EQ(m.grdMain->text(6, 5), QString());
        click(QStringLiteral("s5"));
        m.mnuFileSave->trigger();
        EXPECT_EQ(boxesShown(), 0);
        Problem saved;
        ASSERT_TRUE(saved.Load(path));
        EXPECT_EQ(saved.Studies.item(QStringLiteral("s5"))->iNumRuns, 7);
        EXPECT_EQ(saved.Studies.item(QStringLiteral("s5"))->Notes.count(), 0);
        w.reset();
        rec->shown.clear();
    }
}

TEST_F(DataViewTest, EditMenuOffersDataCommandsOnlyInTheDataView) {
    app().DlgText = fixtureFile();
    frmMain& m = window();
    const QList<QAction*> data = {m.mnuEditCopy, m.mnuEditPaste, m.mnuEditClear,
                                  m.mnuEditExtrapolate, m.mnuEditWipe};
    click(QStringLiteral("s1"));
    emit m.mnuEdit->aboutToShow();
    for (QAction* a : data)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(m.mnuEditPasteToC->isEnabled());
    click(QStringLiteral("d1"));
    emit m.mnuEdit->aboutToShow();
    for (QAction* a : data)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(m.toolButton(QStringLiteral("Toggle"))->isEnabled());

    // Toggle hides the factor columns and shows them again, as wide as before.
    const int shown = m.grdMain->colWidth(1);
    EXPECT_GE(shown, 800);
    m.toolButton(QStringLiteral("Toggle"))->trigger();
    EXPECT_EQ(m.grdMain->colWidth(1), 0);
    EXPECT_FALSE(m.bShowTreatments);
    m.toolButton(QStringLiteral("Toggle"))->trigger();
    EXPECT_EQ(m.grdMain->colWidth(1), shown);
}

// Three factors of long names at 600 x 400 and 1,024 x 768, in every
// layout: the frozen factor columns take at most half the grid's view, so
// the first response column stands beside them; a factor's name stands
// whole in its heading, on lines, and a level cut in its cell shows whole
// under the mouse; the toolbar's Toggle hides the factor columns and
// brings them back as they were.
TEST_F(DataViewTest, LongFactorNamesLeaveTheResponsesInView) {
    FactoryShape shape;
    shape.minFactors = shape.maxFactors = 3;
    shape.allText = true;
    int cut = 0;
    forEachFactorySeed({3, 7, 11}, [&](uint64_t seed) {
        const FactoryStudy f = makeFactoryStudy(seed, shape);
        frmMain& m = openDrawn(f);
        FlexGrid* g = m.grdMain;
        const int F = f.study->Factors.count();
        for (const int mode : {GridSectionsBeneath, GridGroupedByResponse, GridSectionsRight}) {
            settings().GridMode = int16_t(mode);
            click(QStringLiteral("s1"));
            click(QStringLiteral("d1"));
            ASSERT_EQ(app().CurView, QStringLiteral("Data"));
            ASSERT_EQ(g->fixedCols(), F + 1);
            const int headingRow = 1; // "Run" and the factor names
            for (const auto& [w, h] : {std::pair{600, 400}, std::pair{1024, 768}}) {
                m.resize(w, h);
                QApplication::processEvents();
                const std::string where = f.describe() + ", layout " + std::to_string(mode) + " at " +
                                          std::to_string(w) + " x " + std::to_string(h);
                const int view = g->viewport()->width();
                ASSERT_GT(view, 0) << where;
                // Half the view, or each factor column as narrow as it goes
                // (the 800 twips of a factor column).
                const int least = (800 * g->logicalDpiX() + 720) / 1440;
                int frozen = 0, widest = 0;
                for (int c = 0; c <= F; ++c) frozen += g->columnWidth(c);
                for (int c = 1; c <= F; ++c) widest = std::max(widest, g->columnWidth(c));
                EXPECT_TRUE(frozen <= view / 2 + 1 || widest <= least)
                    << where << ": frozen columns " << frozen << " of " << view << ", the widest " << widest;
                // The first response column beside them: whole, or as much
                // of it as a factor column's least width where it is wider
                // than the rest of the view.
                const QRect first = g->cellRect(headingRow, F + 1);
                EXPECT_EQ(first.left(), frozen) << where;
                EXPECT_LE(first.left() + std::min(first.width(), least), view)
                    << where << ": the first response column from " << first.left() << " to " << first.right()
                    << " of " << view;
                g->verticalScrollBar()->setValue(0); // the first section's headings in view
                for (int c = 1; c <= F; ++c) {
                    // The name stands on lines where its column is narrower
                    // (cut on its last where it needs more than the row's,
                    // see LongFactorNamesTakeAtMostThreeHeadingLines); a
                    // level cut in its cell shows whole under the mouse.
                    const QString whole = g->text(headingRow + 1, c);
                    if (g->shownText(headingRow + 1, c) == whole) continue;
                    ++cut;
                    const QRect r = g->cellRect(headingRow + 1, c);
                    QHelpEvent tip(QEvent::ToolTip, r.center(), g->viewport()->mapToGlobal(r.center()));
                    QApplication::sendEvent(g->viewport(), &tip);
                    EXPECT_EQ(QToolTip::text(), whole) << where;
                    QToolTip::hideText();
                }
                std::vector<int> widths;
                for (int c = 1; c <= F; ++c) widths.push_back(g->columnWidth(c));
                m.toolButton(QStringLiteral("Toggle"))->trigger();
                for (int c = 1; c <= F; ++c) EXPECT_EQ(g->columnWidth(c), 0) << where;
                m.toolButton(QStringLiteral("Toggle"))->trigger();
                QApplication::processEvents();
                for (int c = 1; c <= F; ++c) EXPECT_EQ(g->columnWidth(c), widths[size_t(c - 1)]) << where;
            }
        }
        w.reset();
    });
    // The levels are long enough to be cut somewhere.
    EXPECT_GT(cut, 0);
}

namespace {

// Whether a level cut in its cell can be read as that level: the pieces
// the cell shows between its "…", in order in the level, the first at the
// level's start and the last at its end where no "…" stands there.
bool readsAsLevel(const QString& shown, const QString& level) {
    const QStringList pieces = shown.split(QChar(0x2026));
    if (pieces.size() == 1) return shown == level;
    qsizetype at = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString piece = pieces[i].trimmed();
        if (piece.isEmpty()) continue;
        if (i == 0) {
            if (!level.startsWith(piece)) return false;
            at = piece.size();
        } else if (i == pieces.size() - 1) {
            if (!level.endsWith(piece) || level.size() - piece.size() < at) return false;
        } else {
            const qsizetype found = level.indexOf(piece, at);
            if (found < 0) return false;
            at = found + piece.size();
        }
    }
    return true;
}

} // namespace

// Levels that share a long start, in factor columns held narrower than
// them (three factors at 600 x 400 and 1,024 x 768, every layout): a cut
// level shows what tells it from its column's other levels, so no two
// rows of different levels read alike, and it shows whole under the mouse;
// a level that fits shows whole. The cells and the study keep the levels'
// bytes.
TEST_F(DataViewTest, CutLevelsShowWhatTellsThemApart) {
    FactoryShape shape;
    shape.minFactors = shape.maxFactors = 3;
    shape.minLevels = 3;
    shape.allText = true;
    int cut = 0, hovered = 0;
    std::vector<std::string> alike; // cells that read as another level too, or not as theirs
    forEachFactorySeed({3, 7, 11, 19, 23}, [&](uint64_t seed) {
        const FactoryStudy f = makeFactoryStudy(seed, shape);
        frmMain& m = openDrawn(f);
        FlexGrid* g = m.grdMain;
        const auto s = s1();
        ASSERT_TRUE(s);
        const int F = s->Factors.count(), N = s->iNumRuns;
        std::vector<QByteArray> stored;
        for (int c = 1; c <= F; ++c)
            for (int r = 1; r <= N; ++r) stored.push_back(s->GetTreatmentLevelName(c, r).toUtf8());
        inEveryLayoutAndSize(m, f, [&](int mode, const std::string& where) {
            const GridLayout layout = GridLayout::of(*s, mode);
            const QFontMetrics fm(g->font());
            for (int c = 1; c <= F; ++c) {
                std::vector<QString> levels;
                for (int r = 1; r <= N; ++r) {
                    const QString level = s->GetTreatmentLevelText(c, r);
                    if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
                }
                for (int r = 1; r <= N; ++r) {
                    const int row = layout.rowOf(r, 1);
                    const QString whole = s->GetTreatmentLevelText(c, r);
                    ASSERT_EQ(g->text(row, c).toUtf8(), whole.toUtf8()) << where;
                    const QString shown = g->shownText(row, c);
                    const QRect rect = g->cellRect(row, c);
                    if (fm.horizontalAdvance(whole) <= rect.width() - 7) {
                        EXPECT_EQ(shown, whole) << where;
                        continue;
                    }
                    ++cut;
                    EXPECT_LE(fm.horizontalAdvance(shown), rect.width() - 7) << where;
                    QStringList readAs;
                    for (const QString& l : levels)
                        if (readsAsLevel(shown, l)) readAs << l;
                    if (readAs != QStringList{whole})
                        alike.push_back(where + ": column " + std::to_string(c) + ", run " + std::to_string(r) +
                                        " shows \"" + shown.toStdString() + "\", which reads as " +
                                        readAs.join(QStringLiteral(" | ")).toStdString());
                    if (!g->viewport()->rect().contains(rect)) continue;
                    ++hovered;
                    QHelpEvent tip(QEvent::ToolTip, rect.center(), g->viewport()->mapToGlobal(rect.center()));
                    QApplication::sendEvent(g->viewport(), &tip);
                    EXPECT_EQ(QToolTip::text(), whole) << where;
                    QToolTip::hideText();
                }
            }
        });
        size_t i = 0;
        for (int c = 1; c <= F; ++c)
            for (int r = 1; r <= N; ++r) EXPECT_EQ(s->GetTreatmentLevelName(c, r).toUtf8(), stored[i++]);
        w.reset();
    });
    std::string first;
    for (size_t i = 0; i < std::min<size_t>(alike.size(), 4); ++i) first += "\n" + alike[i];
    EXPECT_TRUE(alike.empty()) << alike.size() << " of " << cut << " cut levels do not tell theirs apart:" << first;
    // The levels are long enough to be cut, some of them in view.
    EXPECT_GT(cut, 0);
    EXPECT_GT(hovered, 0);
}

// Three factors named at length, with no abbreviations, at 600 x 400 and
// 1,024 x 768 in every layout: the heading row breaks each name onto at most
// three lines, so it leaves the view to the runs; a name that needs more
// shows its start on them, the last line ending in "…", and shows whole
// under the mouse.
TEST_F(DataViewTest, LongFactorNamesTakeAtMostThreeHeadingLines) {
    FactoryShape shape;
    shape.minFactors = shape.maxFactors = 3;
    shape.allText = true;
    int cut = 0;
    forEachFactorySeed({3, 11}, [&](uint64_t seed) {
        const FactoryStudy f = makeFactoryStudy(seed, shape);
        // Each factor named after its levels' longest, and a place.
        for (int k = 1; k <= f.study->Factors.count(); ++k) {
            Factor& factor = *f.problem->Factors.item(f.study->Factors.item(k)->sText);
            QString longest;
            for (const Level& l : factor.Levels)
                if (l.sName.size() > longest.size()) longest = l.sName;
            factor.sName = longest + QStringLiteral(" Werk Nord");
            factor.sAbbr.clear();
        }
        frmMain& m = openDrawn(f);
        FlexGrid* g = m.grdMain;
        const int F = f.study->Factors.count();
        inEveryLayoutAndSize(m, f, [&](int, const std::string& where) {
            const int headingRow = 1;
            const QFontMetrics fm(g->font());
            EXPECT_LE(g->cellRect(headingRow, 1).height(), fm.height() + 2 * fm.lineSpacing() + 4)
                << where << ": a heading row of " << g->cellRect(headingRow, 1).height() << " pixels in a view of "
                << g->viewport()->height();
            for (int c = 1; c <= F; ++c) {
                const QString name = g->text(headingRow, c);
                const QString shown = g->shownText(headingRow, c);
                if (shown == name) continue;
                ++cut;
                const QStringList lines = shown.split(u'\n');
                EXPECT_LE(lines.size(), 3) << where;
                EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << where << ": " << shown.toStdString();
                EXPECT_TRUE(name.startsWith(lines.first())) << where << ": " << shown.toStdString();
                const QRect r = g->cellRect(headingRow, c);
                QHelpEvent tip(QEvent::ToolTip, r.center(), g->viewport()->mapToGlobal(r.center()));
                QApplication::sendEvent(g->viewport(), &tip);
                EXPECT_EQ(QToolTip::text(), name) << where;
                QToolTip::hideText();
            }
        });
        w.reset();
    });
    // Some names need more than three lines somewhere.
    EXPECT_GT(cut, 0);
}

TEST_F(DataViewTest, GaugeReadingsGoToTheFocusedGridOnly) {
    app().DlgText = fixtureFile();
    frmMain& m = window();
    click(QStringLiteral("d1"));
    app().ThisProblem()->bChanged = false;
    m.kvd_dataready(QStringLiteral("12.5")); // the tree has the focus
    EXPECT_FALSE(app().ThisProblem()->bChanged);
    m.grdMain->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    m.grdMain->moveTo(2, 3);
    m.kvd_dataready(QStringLiteral("12.5"));
    EXPECT_TRUE(app().ThisProblem()->bChanged);
    EXPECT_EQ(m.grdMain->editText(), QStringLiteral("12.5"));
}

TEST_F(DataViewTest, TheDataNodesRightButtonOpensTheCollectionWindow) {
    app().DlgText = fixtureFile();
    frmMain& m = window();
    const auto study = s1();
    const int run = study->GetSeq(1, 1);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmCollect*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        seen = true;
        EXPECT_EQ(w->iCollectRun, run);
        // The run due is highlighted in the main grid.
        EXPECT_EQ(m.grdMain->cellBackColor(run + 1, 3),
                  colorFromBgr(settings().ANOVAHighlights));
        w->grdResults->cancelEdit();
        w->grdResults->setText(1, 1, QStringLiteral("3.5"));
        w->grdResults->setText(2, 1, QStringLiteral("7"));
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QTest::mouseClick(w->cmdQuit, Qt::LeftButton);
    });
    click(QStringLiteral("d1"), Qt::RightButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(study->GetData(1, run, 1), 3.5f);
    EXPECT_EQ(study->GetData(2, run, 1), 7.0f);
    EXPECT_EQ(m.grdMain->text(run + 1, 7), QStringLiteral("7"));
    EXPECT_EQ(m.grdMain->cellBackColor(run + 1, 3), colorFromBgr(settings().DataGrid));
    EXPECT_TRUE(app().ThisProblem()->bChanged);
}

TEST_F(DataViewTest, EveryKeyInEveryStateOfTheGridLeavesTheProgramRunning) {
    app().DlgText = fixtureFile();
    frmMain& m = window();
    FlexGrid* g = m.grdMain;
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString text;
    };
    std::vector<Press> keys;
    for (Qt::Key k : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_AltGr,
                      Qt::Key_CapsLock, Qt::Key_Menu, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Insert,
                      Qt::Key_Delete, Qt::Key_Home, Qt::Key_PageDown})
        keys.push_back({k, {}, {}});
    for (int f = 0; f < 12; ++f)
        keys.push_back({Qt::Key(Qt::Key_F1 + f), {}, {}});
    for (char c : QByteArray("ACVXZYSONPFW"))
        keys.push_back({Qt::Key(c), Qt::ControlModifier, QString(QChar(c - 'A' + 1))});
    keys.push_back({Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A")});
    keys.push_back({Qt::Key_Tab, Qt::ShiftModifier, {}});
    keys.push_back({Qt::Key_F, Qt::AltModifier, {}}); // the File menu's mnemonic
    keys.push_back({Qt::Key_F5, Qt::ShiftModifier, {}});

    enum State { EditorOpen, CellWithoutEditor, HeadingCell, NotesEditor };
    for (int mode : {GridGroupedByResponse, GridSectionsBeneath}) {
        settings().GridMode = int16_t(mode);
        click(QStringLiteral("d1"));
        for (State state : {EditorOpen, CellWithoutEditor, HeadingCell, NotesEditor}) {
            if (state == HeadingCell && mode != GridSectionsBeneath) continue;
            for (const Press& p : keys) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << " state " << state << " key "
                                                << std::hex << p.key << " " << p.mods);
                g->setFocus(Qt::OtherFocusReason);
                QApplication::processEvents();
                // The data cell of run 2, replication 1; in sections beneath,
                // the heading row above replication 2.
                const int row = state == HeadingCell ? 12 : 3;
                const int col = state == NotesEditor ? g->cols() - 1 : 3;
                g->select(row, col);
                if (state != HeadingCell && state != CellWithoutEditor) g->startEdit();
                if (state == CellWithoutEditor) g->cancelEdit();
                ASSERT_EQ(g->isEditing(), state == EditorOpen || state == NotesEditor);
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), p.key, p.text,
                                    p.mods);
                // A menu that a key opened is closed again; offscreen, no
                // window manager gives the main window back its activation.
                while (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
                QApplication::setActiveWindow(&m);
                QApplication::processEvents();
                ASSERT_TRUE(m.isVisible());
            }
        }
    }
    // The grid still takes what is typed.
    settings().GridMode = GridGroupedByResponse;
    click(QStringLiteral("d1"));
    g->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    g->moveTo(3, 8);
    ASSERT_TRUE(g->isEditing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6.5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(g->text(3, 8), shownNumber("6.5"));
}

TEST_F(DataViewTest, CtrlCInTheGridCopiesAsTheEditMenuDoes) {
    app().DlgText = fixtureFile();
    frmMain& m = window();
    FlexGrid* g = m.grdMain;
    settings().ClipAcknowledge = 0;
    click(QStringLiteral("d1"));
    QClipboard* clip = QGuiApplication::clipboard();
    clip->clear();
    m.mnuEditCopy->trigger();
    const QString fromMenu = clip->text();
    ASSERT_FALSE(fromMenu.isEmpty());

    g->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    for (bool editing : {true, false}) {
        SCOPED_TRACE(editing);
        g->moveTo(editing ? 3 : 4, 3);
        if (!editing) g->cancelEdit();
        ASSERT_EQ(g->isEditing(), editing);
        clip->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clip->text(), fromMenu);
        EXPECT_EQ(g->isEditing(), editing);
    }
}

TEST_F(DataViewTest, AddToPrintLogWritesTheDataGridAndIsOffWhereNothingIsLogged) {
    app().DlgText = fixtureFile();
    frmMain& m = window();
    settings().PrintLog = dir.filePath(QStringLiteral("log.txt"));
    QAction* addLog = m.toolButton(QStringLiteral("AddLog"));
    click(QStringLiteral("P"));
    EXPECT_FALSE(addLog->isEnabled());
    click(QStringLiteral("d1"));
    ASSERT_TRUE(addLog->isEnabled());
    addLog->trigger();

    QFile f(settings().PrintLog);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // Header, study, blank; heading rows 0 and 1 and the runs; the rule.
    const int runs = s1()->iNumRuns;
    ASSERT_EQ(lines.size(), 4 + 2 + runs + 1 + 1); // and the empty piece after the last CR LF
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Study: ")));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("Run ")));
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("1 ")));
    EXPECT_EQ(lines[6 + runs], QString(80, u'-'));
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_TRUE(
        rec->shown[0].text.endsWith(QStringLiteral("%1 lines written").arg(4 + 2 + runs + 1)));

    click(QStringLiteral("s1"));
    EXPECT_TRUE(addLog->isEnabled());
}

// The data view grouped by response heads the replications of each response
// with its name, a row the grid merges: the print log keeps that row, each
// name over the first of its replications, in all three layouts.
TEST_F(DataViewTest, ThePrintLogKeepsTheResponseNamesOverTheirReplications) {
    app().DlgText = fixtureFile();
    settings().GridMode = GridGroupedByResponse;
    settings().ReportColWidth = 10;
    settings().PrintLog = dir.filePath(QStringLiteral("log.txt"));
    frmMain& m = window();
    click(QStringLiteral("d1"));
    const FlexGrid& g = *m.grdMain;
    ASSERT_EQ(g.text(1, g.cols() - 3), QStringLiteral("Rep #1"));
    // The names over the replications, and the column each begins in.
    std::vector<std::pair<QString, int>> names;
    for (int c = 1; c < g.cols() - 1; ++c)
        if (g.text(1, c).startsWith(QStringLiteral("Rep #1"))) names.push_back({g.text(0, c), c});
    ASSERT_EQ(names.size(), 3u);
    // Where the n-th cell reading `word` alone starts on the line, -1 when it is not there.
    const auto at = [](const QString& line, const QString& word, int n) {
        const QRegularExpression cell(QStringLiteral("(?<=^|[ \t])") + QRegularExpression::escape(word) +
                                      QStringLiteral("(?=[ \t]|$)"));
        auto it = cell.globalMatch(line);
        for (int i = 0; it.hasNext(); ++i) {
            const auto match = it.next();
            if (i == n) return int(match.capturedStart());
        }
        return -1;
    };
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        settings().ReportMode = int16_t(mode);
        QFile::remove(settings().PrintLog);
        m.toolButton(QStringLiteral("AddLog"))->trigger();
        QFile f(settings().PrintLog);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        ASSERT_GT(lines.size(), 6);
        const QString names0 = lines[4], reps = lines[5];
        ASSERT_TRUE(reps.startsWith(QStringLiteral("Run"))) << reps.toStdString();
        for (size_t k = 0; k < names.size(); ++k) {
            const int under = at(reps, QStringLiteral("Rep #1"), int(k));
            ASSERT_GE(under, 0) << reps.toStdString();
            if (mode == 0) {
                EXPECT_EQ(names0.split(u'\t').value(names[k].second), names[k].first) << names0.toStdString();
                EXPECT_EQ(reps.split(u'\t').value(names[k].second), QStringLiteral("Rep #1"));
            } else {
                EXPECT_EQ(at(names0, names[k].first, 0), under)
                    << names0.toStdString() << "\n" << reps.toStdString();
            }
        }
    }
}
