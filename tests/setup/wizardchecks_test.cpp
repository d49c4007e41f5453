// What the wizard's pages check and store without their windows: a factor
// from its level rows, a response variable with its target, and the
// replications, response variables and run order of the study.

#include "checkfixture.h"

#include "model/docdump.h"
#include "platform/specialvalues.h"
#include "setup/factorcheck.h"
#include "setup/quickcheck.h"
#include "setup/wizardchecks.h"
#include "support/userlocale.h"

#include <QFile>
#include <QTemporaryDir>

namespace vx::test {
namespace {

using WizardCheckTest = CheckTest;

// Builds a filled-in page from literals. The rows go in by position from index 0, so an empty
// string leaves a gap at that place, which the packing cases rely on, and entries past the list
// keep the form's default. The index isn't checked, so a list must not be longer than the form's
// levels.
WizardFactorForm factorForm(const char* name, std::initializer_list<const char*> rows,
                            const char* desc = "") {
    WizardFactorForm f;
    f.name = QString::fromUtf8(name);
    f.desc = QString::fromUtf8(desc);
    int i = 0;
    for (const char* r : rows)
        f.levels[i++] = QString::fromUtf8(r);
    return f;
}

// Drops the empty rows at the end but keeps a gap in the middle: 1, empty, 3, empty becomes 1,
// empty, 3. A result that wasn't packed therefore still differs from the expected list.
QStringList shown(const WizardFactorCheck& c) {
    QStringList rows;
    for (const QString& r : c.levels)
        rows << r;
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

TEST_F(WizardCheckTest, FactorLevelsAreReadTrimmedNormalisedAndPacked) {
    struct Case {
        std::initializer_list<const char*> rows;
        QStringList levels; // stored, and shown packed in the grid
        bool nonNumeric;
    };
    // In the first case " 3 " loses its spaces and the two empty rows close up, leaving 1, 3, 5.
    // Numbers are rewritten in their plain form, so 1.50 becomes 1.5 and 0010 becomes 10. A single
    // word among numbers, as in 1, 2, high, flags the whole factor as non-numeric, while 1 and 2
    // stay as typed.
    const Case cases[] = {
        {{"1", "", " 3 ", "", "5"}, {"1", "3", "5"}, false},
        {{"1", "2", "3", "4", "5", "6", "7", "8"}, {"1", "2", "3", "4", "5", "6", "7", "8"}, false},
        {{"A", "a"}, {"A", "a"}, true},
        // No sorting on this page.
        {{"10", "2", "5"}, {"10", "2", "5"}, false},
        {{"1.50", "0010", "-0.25"}, {"1.5", "10", "-0.25"}, false},
        {{"1", "2", "high"}, {"1", "2", "high"}, true},
        // Beyond single precision a number is only a name.
        {{"1e39", "1"}, {"1e39", "1"}, true},
        // Pasted lines: only the first line of each level.
        {{"x\ny", "z\r\n"}, {"x", "z"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels.join(u',').toStdString());
        // A fresh state for every case, so no factor from the case before can be mistaken for this
        // one's. The reference to the problem is taken after the reset, not kept across it.
        resetAppState();
        Problem& p = *app().ThisProblem();
        const WizardFactorCheck check =
            WizardAddFactor(p, QStringLiteral("f1"), factorForm("Temp", c.rows));
        EXPECT_TRUE(check.passed()) << check.message.toStdString();
        EXPECT_EQ(shown(check), c.levels);
        // An ASSERT, since the next line dereferences the first item; the collection counts from
        // 1.
        ASSERT_EQ(p.Factors.count(), 1);
        const Factor& f = *p.Factors.item(1);
        EXPECT_EQ(f.sKey, QStringLiteral("f1"));
        EXPECT_EQ(levelNames(f), c.levels);
        EXPECT_EQ(f.iFlag, c.nonNumeric ? FactorNonNumeric : 0);
        EXPECT_TRUE(f.sAbbr.isEmpty());
        // The wizard's page takes level names alone, so descriptions stay empty and codes stay 0,
        // unlike the factor editor, whose typed codings are stored.
        for (const Level& l : f.Levels) {
            EXPECT_TRUE(l.sDesc.isEmpty());
            EXPECT_EQ(l.fCode, 0.0f);
        }
    }
}

// Levels typed with the user's decimal comma are numbers, stored as plain
// decimal numbers with "." by the wizard, the factor editor and the quick
// study alike; a target likewise. Saved in that locale, the document is the
// one saved in C, and reads back the same there.
TEST_F(WizardCheckTest, DecimalCommaLevelsAreNumbersStoredWithAPoint) {
    Problem& p = *app().ThisProblem();
    QTemporaryDir dir;
    const QString german = dir.filePath(QStringLiteral("de.VRQ"));
    const QString plain = dir.filePath(QStringLiteral("c.VRQ"));
    {
        // The German locale holds to the end of this block. Everything typed with a comma, and the
        // first save, must stay inside it.
        ScopedUserLocale de(test::german());
        const WizardFactorCheck wizard =
            WizardAddFactor(p, QStringLiteral("f1"), factorForm("Temp", {"2,5", "3,5"}));
        ASSERT_TRUE(wizard.passed()) << wizard.message.toStdString();
        EXPECT_EQ(shown(wizard), QStringList({"2.5", "3.5"}));

        FactorForm form;
        form.name = QStringLiteral("Time");
        // A row is coding first, then level name: row 0 gives the name 0.5 with code -0.5. Row 1
        // types its name with a point, which must still read as 1.5 under the German locale.
        form.rows[0] = {QStringLiteral("-0,5"), QStringLiteral("0,5"), {}};
        form.rows[1] = {QStringLiteral("1,5"), QStringLiteral("1.5"), {}};
        auto time = std::make_shared<Factor>();
        // The check fills the factor but doesn't add it to the problem, so the test sets the key
        // and adds it below, once the check has passed.
        const FactorCheck edited = ValidateFactor(*time, form, p, QStringLiteral("f2"), false, 0);
        ASSERT_TRUE(edited.passed()) << edited.message.toStdString();
        time->sKey = QStringLiteral("f2");
        p.Factors.add(time, time->sKey);
        // The expected 1 is not the typed coding 1,5. It fits levels read as numbers and scaled
        // about their middle: for 0.5 and 1.5 the middle is 1 and the half-range 0.5, so (1.5 - 1)
        // / 0.5 = 1.
        EXPECT_EQ(LevelCodings(form)[1], QStringLiteral("1"));

        // The quick study's factors go into a problem of their own, so p holds just the wizard's
        // and the editor's factors when it is saved.
        Problem quick;
        Study scratch;
        ASSERT_TRUE(VetFactors({QuickFactorRow{QStringLiteral("Speed"), {"1,25", "2,75"}}}, quick,
                               scratch, false)
                        .passed());
        EXPECT_EQ(levelNames(*quick.Factors.item(1)), QStringList({"1.25", "2.75"}));
        EXPECT_EQ(quick.Factors.item(1)->iFlag, 0);

        ASSERT_TRUE(WizardAddRespVar(p, QStringLiteral("v1"),
                                     WizardRespVarForm{QStringLiteral("Yield"), {}, {},
                                                       QStringLiteral("47,5")})
                        .passed());
        // Saved before the block ends, so that the writing itself happens under the German locale.
        ASSERT_TRUE(p.Save(german));
    }
    // Checked with the German locale gone: the stored text has to be right by itself, not through
    // the locale it was typed in.
    EXPECT_EQ(levelNames(*p.Factors.item(1)), QStringList({"2.5", "3.5"}));
    EXPECT_EQ(p.Factors.item(1)->iFlag, 0);
    EXPECT_EQ(levelNames(*p.Factors.item(2)), QStringList({"0.5", "1.5"}));
    EXPECT_EQ(p.Factors.item(2)->Levels[0].fCode, -0.5f);
    EXPECT_EQ(p.Factors.item(2)->Levels[1].fCode, 1.5f);
    EXPECT_EQ(p.RespVars.item(1)->fTarget, 47.5f);

    // Names the C locale outright instead of counting on whatever was in force before the block.
    ScopedUserLocale c(QLocale::c());
    ASSERT_TRUE(p.Save(plain));
    QFile a(german), b(plain);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Compares bytes, so one decimal comma in the German file would fail the test.
    EXPECT_EQ(a.readAll(), b.readAll());
    Problem loaded;
    // Loads the file written under the German locale while C is in force; the dumps then compare
    // the whole problem, not just the values looked at above.
    ASSERT_TRUE(loaded.Load(german));
    EXPECT_EQ(dumpProblem(loaded).join(u'\n'), dumpProblem(p).join(u'\n'));
}

TEST_F(WizardCheckTest, FactorRefusalsStoreNothing) {
    addFactor(QStringLiteral("f1"), QStringLiteral("Temp"), {"1", "2"});
    struct Case {
        WizardFactorForm form;
        const char* key;
        const char* focus;
        QStringList shownLevels; // what the grid shows afterwards; empty when left alone
    };
    // The name is checked before the levels. An empty row followed by 5 packs to one level, which
    // is too few. The rows 1.0, empty, 1 become 1 and 1, so the duplicate shows up after
    // normalising, not in the typed text.
    const Case cases[] = {
        // A description alone is no blank page: it needs a name.
        {factorForm("", {}, "a note"), "WIZerr2", "txtName", {}},
        {factorForm("   ", {"1", "2"}), "WIZerr2", "txtName", {}},
        {factorForm("Temp", {"1", "2"}), "WIZerr3", "txtName", {}},
        {factorForm("Time", {"", "5"}), "WIZerr4", "grdLevels", {"5"}},
        {factorForm("Time", {"1.0", "", "1"}), "WIZerr5", "grdLevels", {"1", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const WizardFactorCheck check =
            WizardAddFactor(*app().ThisProblem(), QStringLiteral("f2"), c.form);
        EXPECT_EQ(check.message, text(c.key));
        EXPECT_EQ(check.focus, QString::fromLatin1(c.focus));
        // A refusal over the name comes before the levels are read, so the grid keeps what was
        // typed. A refusal over the levels hands back the packed rows to show.
        EXPECT_EQ(check.levelsRead, !c.shownLevels.isEmpty());
        EXPECT_EQ(shown(check), c.shownLevels);
        // Still just the Temp factor added at the start.
        EXPECT_EQ(app().ThisProblem()->Factors.count(), 1);
    }
    // The factor's own name under its own key is no clash; the exact
    // comparison lets another case through.
    EXPECT_TRUE(
        WizardAddFactor(*app().ThisProblem(), QStringLiteral("f1"), factorForm("Temp", {"3", "4"}))
            .passed());
    EXPECT_TRUE(
        WizardAddFactor(*app().ThisProblem(), QStringLiteral("f2"), factorForm("temp", {"3", "4"}))
            .passed());
}

// A level that passed the grid's six characters (pasted, say) is refused as
// the factor editor refuses it.
TEST_F(WizardCheckTest, ALevelOverSixCharactersIsRefused) {
    const WizardFactorCheck check = WizardAddFactor(
        *app().ThisProblem(), QStringLiteral("f1"), factorForm("Temp", {"ABCDEFGHIJKLMNOP", "B"}));
    // The catalogue text carries a placeholder that is filled with the limit, 6.
    EXPECT_EQ(check.message, FormatPercentS(text("Ferr4"), QStringLiteral("6")));
    EXPECT_EQ(check.focus, QStringLiteral("grdLevels"));
    EXPECT_TRUE(app().ThisProblem()->Factors.isEmpty());
    // Eight characters typed but six once trimmed: the length is measured after the spaces are
    // gone.
    EXPECT_TRUE(WizardAddFactor(*app().ThisProblem(), QStringLiteral("f1"),
                                factorForm("Temp", {" ABCDEF ", "B"}))
                    .passed());
}

TEST_F(WizardCheckTest, AnEditedFactorMovesToTheEndUnderItsKey) {
    addFactor(QStringLiteral("f1"), QStringLiteral("A"), {"1", "2"}, QStringLiteral("ab"));
    addFactor(QStringLiteral("f2"), QStringLiteral("B"), {"1", "2"});
    addFactor(QStringLiteral("f3"), QStringLiteral("C"), {"1", "2"});
    Problem& p = *app().ThisProblem();
    // Storing under a key already in use replaces that factor: the old one goes and the new one is
    // added last, with its own name, description and number of levels.
    ASSERT_TRUE(
        WizardAddFactor(p, QStringLiteral("f1"), factorForm("A2", {"x", "y", "z"}, "d")).passed());
    QStringList keys;
    for (const auto& f : p.Factors)
        keys << f->sKey;
    EXPECT_EQ(keys, (QStringList{"f2", "f3", "f1"}));
    const Factor& f = *p.Factors.item(QStringLiteral("f1"));
    EXPECT_EQ(f.sName, QStringLiteral("A2"));
    EXPECT_EQ(f.sDesc, QStringLiteral("d"));
    EXPECT_EQ(f.levelCount(), 3);
}

TEST_F(WizardCheckTest, ResponseVariablesTheirTargetsAndTheirRefusals) {
    Problem& p = *app().ThisProblem();
    // With no response variable stored yet, an empty page is refused; further down, a page without
    // a name passes because some exist.
    WizardRespVarCheck check = WizardAddRespVar(p, QStringLiteral("v1"), {});
    EXPECT_EQ(check.message, text("WIZerr7"));
    EXPECT_EQ(check.focus, QStringLiteral("txtName"));

    struct Case {
        const char* target;
        float value;
    };
    // An empty target is stored as the missing value, not as 0. The words work in short or long
    // form and in mixed case, and spaces around a number are ignored.
    const Case targets[] = {{"", MissingValue},
                            {"max", TargetMax},
                            {"MINimise", TargetMin},
                            {" 12.5 ", 12.5f},
                            {"-3", -3.0f}};
    int n = 0;
    for (const Case& c : targets) {
        // The counter goes up here, before the name is built, so key and name agree: v1 with Y1,
        // up to v5 with Y5.
        const QString key = QStringLiteral("v") + QString::number(++n);
        check = WizardAddRespVar(p, key,
                                 {QStringLiteral("Y") + QString::number(n), QStringLiteral("d"),
                                  QStringLiteral("mm"), QString::fromLatin1(c.target)});
        EXPECT_TRUE(check.passed()) << c.target;
        EXPECT_TRUE(check.stored);
        EXPECT_EQ(p.RespVars.item(key)->fTarget, c.value) << c.target;
    }
    const RespVar& first = *p.RespVars.item(1);
    EXPECT_EQ(first.sUnits, QStringLiteral("mm"));
    EXPECT_EQ(first.sDesc, QStringLiteral("d"));
    EXPECT_TRUE(first.sAbbr.isEmpty());

    // A page without a name goes on, storing nothing, once one exists.
    check = WizardAddRespVar(p, QStringLiteral("v9"), {QString(), QStringLiteral("note"), {}, {}});
    EXPECT_TRUE(check.passed());
    // Passing doesn't mean something was stored; code that needs the variable afterwards has to
    // look at this flag.
    EXPECT_FALSE(check.stored);
    EXPECT_EQ(p.RespVars.count(), 5);

    check = WizardAddRespVar(p, QStringLiteral("v9"),
                             {QStringLiteral("Z"), {}, {}, QStringLiteral("abc")});
    EXPECT_EQ(check.message, text("WIZerr9"));
    EXPECT_EQ(check.focus, QStringLiteral("txtTarget"));
    // The name is checked before the target.
    check = WizardAddRespVar(p, QStringLiteral("v9"),
                             {QStringLiteral("Y1"), {}, {}, QStringLiteral("abc")});
    // This form is wrong twice, as Y1 belongs to v1 and abc is no target, so the message tells
    // which check ran first.
    EXPECT_EQ(check.message, text("WIZerr8"));
    EXPECT_EQ(p.RespVars.count(), 5);

    // Edited under its own key: stored last.
    ASSERT_TRUE(WizardAddRespVar(p, QStringLiteral("v1"),
                                 {QStringLiteral("Y1"), {}, {}, QStringLiteral("7")})
                    .passed());
    // Position 5 is still the last one: the edit replaced v1 and did not add a sixth.
    EXPECT_EQ(p.RespVars.keyAt(5), QStringLiteral("v1"));
    EXPECT_EQ(p.RespVars.item(5)->fTarget, 7.0f);
}

TEST_F(WizardCheckTest, ReplicationsAreTheLeadingNumberRoundedHalfToEven) {
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Text without a leading
    // number and negative numbers give 0, and 1e12 stops at the largest int instead of
    // overflowing. The value 31 comes through unchanged, since the upper limit of 30 is applied
    // when the study is finished.
    const std::pair<const char*, int> cases[] = {{"2", 2},
                                                 {"2.5", 2},
                                                 {"3.5", 4},
                                                 {"30", 30},
                                                 {"31", 31},
                                                 {" 4 reps", 4},
                                                 {"abc", 0},
                                                 {"", 0},
                                                 {"0", 0},
                                                 {"-2", 0},
                                                 {"1e12", std::numeric_limits<int>::max()}};
    for (const auto& [typed, reps] : cases)
        EXPECT_EQ(WizardRepsFromText(QString::fromLatin1(typed)), reps) << typed;
}

// Gives every test a problem with two factors and two response variables, and a study that has its
// four-run design but no response variables yet, as finishing is what fills them in.
class WizardFinishTest : public CheckTest {
protected:
    void SetUp() override {
        // Runs first, because the factors and variables below are added to the state it prepares.
        CheckTest::SetUp();
        addFactor(QStringLiteral("f1"), QStringLiteral("A"), {"1", "2"});
        addFactor(QStringLiteral("f2"), QStringLiteral("B"), {"1", "2"});
        addRespVar(QStringLiteral("v1"), QStringLiteral("Y"));
        addRespVar(QStringLiteral("v2"), QStringLiteral("Z"));
        study = makeStudy({"f1", "f2"}, {}, {});
        twoByTwoDesign(*study);
    }
    std::shared_ptr<Study> study;
};

TEST_F(WizardFinishTest, TheDefaultsGiveARandomisedStudyOfOneResponseVariable) {
    RandomGen gen(11);
    ASSERT_TRUE(WizardFinishStudy(*study, {{QStringLiteral("v1")}, QStringLiteral("2"), true}, gen)
                    .passed());
    EXPECT_EQ(study->iReps, 2);
    EXPECT_EQ(study->iSequence, SequenceRandom);
    ASSERT_EQ(study->StudyRespVars.count(), 1);
    EXPECT_EQ(study->StudyRespVars.item(1)->sKey, QStringLiteral("v1"));
    EXPECT_EQ(study->StudyRespVars.item(1)->iType, XformNone);
    // One, although the problem has two response variables: the data array is sized by those
    // chosen for the study.
    EXPECT_EQ(study->dataArray().rvCount(), 1);
    EXPECT_EQ(study->dataArray().runCount(), 4);
    EXPECT_EQ(study->dataArray().repCount(), 2);
    EXPECT_TRUE(study->IsArrayEmpty());

    // The order is the one Randomise draws from the same generator.
    auto same = makeStudy({"f1", "f2"}, {"v1"}, {});
    twoByTwoDesign(*same);
    // The replications are set before the data array is built, and the array is there before the
    // runs are shuffled, so this study has the same shape as the finished one.
    same->iReps = 2;
    same->SetDataArray();
    // A second generator with the same seed, because the first has already moved on by the draws
    // made in finishing.
    RandomGen again(11);
    same->Randomise(again);
    const std::vector<int> standard{1, 2, 3, 4};
    bool shuffled = false;
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(runOrder(*study, k), runOrder(*same, k));
        // One replication may come out in standard order by chance, so it is enough that either of
        // the two differs.
        shuffled = shuffled || runOrder(*study, k) != standard;
    }
    EXPECT_TRUE(shuffled);
}

TEST_F(WizardFinishTest, WithoutRandomisingEveryReplicationRunsInStandardOrder) {
    ScriptedRandom gen({0.9, 0.1, 0.5});
    ASSERT_TRUE(
        WizardFinishStudy(
            *study, {{QStringLiteral("v1"), QStringLiteral("v2")}, QStringLiteral("3"), false}, gen)
            .passed());
    EXPECT_EQ(study->iSequence, SequenceByRun);
    EXPECT_EQ(study->StudyRespVars.count(), 2);
    // The scripted values are there to be drawn, so a count of 0 shows that the generator was left
    // untouched.
    EXPECT_EQ(gen.drawn, 0);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(runOrder(*study, k), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(WizardFinishTest, RefusalsLeaveTheStudyAlone) {
    // The limit is appended to the catalogue text, so the full message ends in 30.
    const QString repsText = text("QCKerr3") + QStringLiteral(" 30");
    struct Case {
        QStringList rvs;
        const char* reps;
        QString message;
        const char* focus;
    };
    // The text abc reads as 0 replications and is refused like a typed 0; 31 is the first value
    // above the range.
    const Case cases[] = {
        {{}, "2", text("WIZerrg"), "grdRVs"},
        {{"v1"}, "0", repsText, "txtReps"},
        {{"v1"}, "31", repsText, "txtReps"},
        {{"v1"}, "abc", repsText, "txtReps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reps);
        const EditorCheck check =
            WizardFinishStudy(*study, {c.rvs, QString::fromLatin1(c.reps), true}, programRandom());
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.focus, QString::fromLatin1(c.focus));
        // The same study serves all the cases, so a variable stored by one refusal would show here
        // and in the cases after it.
        EXPECT_TRUE(study->StudyRespVars.isEmpty());
    }
    // The limit itself is allowed, and the study refused four times above can still be finished.
    EXPECT_TRUE(
        WizardFinishStudy(*study, {{"v1"}, QStringLiteral("30"), true}, programRandom()).passed());
    EXPECT_EQ(study->iReps, 30);
}

} // namespace
} // namespace vx::test
