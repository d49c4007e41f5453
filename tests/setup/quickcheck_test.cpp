// The quick study without its window: the vetting of the factor grid and the
// one-study problem that OK builds.

#include "checkfixture.h"

#include "platform/specialvalues.h"
#include "setup/quickcheck.h"

#include <QDate>
#include <QLocale>

namespace vx::test {
namespace {

using QuickCheckTest = CheckTest;

// Levels fill the slots from the left. An empty string still takes up its slot, which is how the
// tests make gaps between levels.
QuickFactorRow row(const char* name, std::initializer_list<const char*> levels) {
    QuickFactorRow r;
    r.name = QString::fromUtf8(name);
    int i = 0;
    for (const char* l : levels)
        r.levels[i++] = QString::fromUtf8(l);
    return r;
}

// Joins key and name in collection order, so one comparison covers numbering, order and the exact
// spelling of the names.
QStringList keys(const Problem& p) {
    QStringList k;
    for (const auto& f : p.Factors)
        k << f->sKey + u'=' + f->sName;
    return k;
}

TEST_F(QuickCheckTest, FactorsAreNumberedInRowOrderSkippingRowsWithoutAName) {
    Problem& p = *app().ThisProblem();
    Study s;
    // A factor left from before, which must be gone after the vetting: the keys compared below do
    // not include f7.
    addFactor(QStringLiteral("f7"), QStringLiteral("stale"), {"1", "2"});
    // Numbers go to accepted factors, not to rows. The second and fourth rows have no name and are
    // skipped even though they have levels, so the third row becomes f2.
    const EditorCheck check = VetFactors({row("Temp", {"10", "20"}), row("", {"5", "6"}),
                                          row("Line ", {"A", "", "B"}), row("  ", {"1", "2"})},
                                         p, s, false);
    ASSERT_TRUE(check.passed()) << check.message.toStdString();
    // The name exactly as typed.
    EXPECT_EQ(keys(p), (QStringList{"f1=Temp", "f2=Line "}));
    ASSERT_EQ(s.Factors.count(), 2);
    EXPECT_EQ(s.Factors.item(1)->sText, QStringLiteral("f1"));
    EXPECT_EQ(s.Factors.item(2)->sText, QStringLiteral("f2"));
    // The empty slot between A and B is closed up.
    EXPECT_EQ(levelNames(*p.Factors.item(2)), (QStringList{"A", "B"}));
}

TEST_F(QuickCheckTest, LevelsAreTrimmedNormalisedAndSortedWhenAsked) {
    struct Case {
        std::initializer_list<const char*> levels;
        bool sort;
        QStringList stored;
        bool nonNumeric;
    };
    // Sorting goes by value, since as text 10 would come before 2. Normalising turns "1.50" into
    // 1.5 and " 0010 " into 10, and a blank level is dropped. Levels differing only in case, such
    // as a and A, count as two.
    const Case cases[] = {
        {{"10", "2", "5"}, true, {"2", "5", "10"}, false},
        {{"10", "2", "5"}, false, {"10", "2", "5"}, false},
        {{"1.50", " 0010 ", "   ", "3"}, false, {"1.5", "10", "3"}, false},
        {{"1", "2", "high"}, false, {"1", "2", "high"}, true},
        {{"a", "A"}, false, {"a", "A"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.join(u',').toStdString());
        Problem& p = *app().ThisProblem();
        Study s;
        ASSERT_TRUE(VetFactors({row("F", c.levels)}, p, s, c.sort).passed());
        // All cases share one problem. Item 1 is the current case's factor because each vetting
        // replaces the factors of the one before.
        const Factor& f = *p.Factors.item(1);
        EXPECT_EQ(levelNames(f), c.stored);
        // One level that is not a number marks the whole factor, as "high" does beside 1 and 2.
        EXPECT_EQ(f.iFlag, c.nonNumeric ? FactorNonNumeric : 0);
    }
}

TEST_F(QuickCheckTest, TheFirstFaultEndsTheVettingAndEarlierFactorsStay) {
    // The message names the longest level allowed, 6 characters. The length is judged before
    // normalising: "1.000000" is refused although it would shrink to 1.
    const QString tooLong = FormatPercentS(text("QCKerr6"), QStringLiteral("6"));
    struct Case {
        std::vector<QuickFactorRow> rows;
        QString message;
        const char* focus;
        // Counts the factors accepted before the fault. A factor is added only once its own levels
        // have passed, so a single row with 1 and 1.0, equal after normalising, leaves 0.
        int kept;
    };
    const Case cases[] = {
        {{row("A", {"1", "2"}), row("A", {"1", "2"})}, text("QCKerr5"), "", 1},
        {{row("A", {"1", "2"}), row("B", {"1.000000", "2"})}, tooLong, "", 1},
        {{row("A", {"1", "1.0"})}, text("QCKerr7"), "", 0},
        {{row("A", {"1", "2"}), row("B", {"x"})}, text("QCKerr8"), "grdFactors", 1},
        {{row("", {"1", "2"}), row(" ", {})}, text("QCKerr9"), "grdFactors", 0},
        // Checked row by row: the name clash of row 3 comes after row 2's levels.
        {{row("A", {"1", "2"}), row("B", {"1", "1"}), row("A", {"1", "2"})},
         text("QCKerr7"),
         "",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        Problem& p = *app().ThisProblem();
        Study s;
        const EditorCheck check = VetFactors(c.rows, p, s, false);
        EXPECT_EQ(check.message, c.message);
        // An empty focus means that the check names no control to go to.
        EXPECT_EQ(check.focus, QString::fromLatin1(c.focus));
        EXPECT_EQ(p.Factors.count(), c.kept);
        // The problem and the study take in each factor together, so their counts agree even after
        // a fault.
        EXPECT_EQ(s.Factors.count(), c.kept);
    }
}

class QuickOkTest : public CheckTest {
protected:
    // The form carries only the name of the design. The design itself is read from the scratch
    // study, so chooseDesign must run before a QuickStudyOK that is meant to pass.
    QuickForm complete() const {
        QuickForm f;
        f.studyName = QStringLiteral("Screening");
        f.rows = {row("Temp", {"10", "20"}), row("Time", {"5", "9"})};
        f.rvName = QStringLiteral("Yield");
        f.reps = 3;
        f.design = QStringLiteral("4-run Full factorial");
        return f;
    }
    // The design selection leaves the design in the scratch study.
    void chooseDesign() { twoByTwoDesign(*app().TempStudy()); }
};

TEST_F(QuickOkTest, BuildsTheOneStudyProblem) {
    AppState& a = app();
    a.TempStudy()->Clear();
    chooseDesign();
    // Both pointers are kept from before the call, to show afterwards that the objects themselves
    // were handed over and not copied.
    const auto scratchStudy = a.TempStudy();
    const auto scratchRV = a.TempRespVar();
    // The fixed seed gives the same run orders each time, so the shuffle test below cannot fail
    // now and then.
    RandomGen gen(3);
    ASSERT_TRUE(QuickStudyOK(complete(), a, gen).passed());

    const Problem& p = *a.ThisProblem();
    EXPECT_EQ(p.sName, QStringLiteral("New Problem"));
    EXPECT_EQ(p.sDesc, text("QCKmsg1") + u' ' +
                           QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_TRUE(p.bChanged);
    EXPECT_EQ(keys(p), (QStringList{"f1=Temp", "f2=Time"}));
    ASSERT_EQ(p.RespVars.count(), 1);
    const RespVar& rv = *p.RespVars.item(QStringLiteral("v1"));
    EXPECT_EQ(rv.sName, QStringLiteral("Yield"));
    // The quick form has no field for a target, so it stays missing.
    EXPECT_EQ(rv.fTarget, MissingValue);
    EXPECT_TRUE(rv.sUnits.isEmpty());

    ASSERT_EQ(p.Studies.count(), 1);
    const auto s = p.Studies.item(QStringLiteral("s1"));
    EXPECT_EQ(s->sKey, QStringLiteral("s1"));
    EXPECT_EQ(s->sName, QStringLiteral("Screening"));
    EXPECT_EQ(s->iReps, 3);
    EXPECT_EQ(s->iNumRuns, 4);
    EXPECT_EQ(s->Factors.count(), 2);
    ASSERT_EQ(s->StudyRespVars.count(), 1);
    EXPECT_EQ(s->StudyRespVars.item(1)->sKey, QStringLiteral("v1"));
    EXPECT_EQ(s->dataArray().repCount(), 3);
    EXPECT_EQ(s->dataArray().runCount(), 4);
    // Recorded as randomised, and so it is.
    EXPECT_EQ(s->iSequence, SequenceRandom);
    // One replication may come out as 1, 2, 3, 4 by chance, so a single replication in another
    // order is enough.
    bool shuffled = false;
    for (int k = 1; k <= 3; ++k)
        shuffled = shuffled || runOrder(*s, k) != std::vector<int>{1, 2, 3, 4};
    EXPECT_TRUE(shuffled);

    // The scratch objects now belong to the document; their slots start afresh.
    EXPECT_EQ(s, scratchStudy);
    EXPECT_EQ(p.RespVars.item(1), scratchRV);
    // With new objects in the slots, work on the next scratch study cannot alter the one now in
    // the document.
    EXPECT_NE(a.TempStudy(), scratchStudy);
    EXPECT_NE(a.TempRespVar(), scratchRV);
}

TEST_F(QuickOkTest, EachFaultInTurnThenOneResponseVariableHoweverOftenOkWasPressed) {
    AppState& a = app();
    a.TempStudy()->Clear();
    // The message text is completed with the highest number of replications, 30.
    const QString repsText = text("QCKerr3") + QStringLiteral(" 30");
    struct Step {
        std::function<void(QuickForm&)> change;
        QString message;
        const char* focus;
    };
    const Step steps[] = {
        {[](QuickForm& f) { f.studyName = QStringLiteral("  "); }, text("QCKerr1"), "txtName"},
        {[](QuickForm& f) { f.rows = {}; }, text("QCKerr9"), "grdFactors"},
        {[](QuickForm& f) { f.rvName.clear(); }, text("QCKerr2"), "txtRV"},
        {[](QuickForm& f) { f.reps = 0; }, repsText, "cmbReps"},
        {[](QuickForm& f) { f.design.clear(); }, text("QCKerr4"), "cmdDesign"},
    };
    for (const Step& step : steps) {
        // Each step starts from a complete form and spoils one field, so the message can come from
        // that field alone.
        QuickForm f = complete();
        step.change(f);
        const EditorCheck check = QuickStudyOK(f, a, programRandom());
        EXPECT_EQ(check.message, step.message);
        EXPECT_EQ(check.focus, QString::fromLatin1(step.focus));
        // A refused OK adds no study and leaves the problem unmarked, even when the fault is found
        // late.
        EXPECT_TRUE(a.ThisProblem()->Studies.isEmpty());
        EXPECT_FALSE(a.ThisProblem()->bChanged);
    }
    chooseDesign();
    ASSERT_TRUE(QuickStudyOK(complete(), a, programRandom()).passed());
    const Problem& p = *a.ThisProblem();
    // The steps for reps and design failed after the response variable had been accepted. Still
    // only one exists, so repeated presses of OK do not pile up variables.
    EXPECT_EQ(p.RespVars.count(), 1);
    EXPECT_EQ(p.Studies.item(1)->StudyRespVars.count(), 1);
}

} // namespace
} // namespace vx::test
