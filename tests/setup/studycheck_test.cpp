// What the study editor does to its scratch study: the texts it shows, OK's
// check and storing, replication changes and the partial reflection.

#include "checkfixture.h"

#include "model/randomgen.h"
#include "platform/specialvalues.h"
#include "setup/studycheck.h"

namespace vx::test {
namespace {

using StudyCheckTest = CheckTest;

// Snapshot of every contrast as "name=levels|aliases", so a test can prove that nothing moved with
// a single comparison. The test on centre and axial runs cuts the levels back out at the '=' and
// the '|', so a change of format has to be made there too.
QStringList contrastTexts(const Study& s) {
    QStringList texts;
    for (const auto& c : s.Contrasts) texts << c->sName + u'=' + c->sLevels + u'|' + c->sAliases;
    return texts;
}

// Raw level text of every treatment in run order. The list counts from 0 and the study's
// collections from 1, so run r stands at index r - 1.
QStringList runTexts(const Study& s) {
    QStringList runs;
    for (const auto& t : s.Treatments) runs << t->sTlist;
    return runs;
}

// The column of a contrast word in a run, from the runs' levels: the product
// of the factors' +-1 (0 at a factor's centre).
float columnOf(const Study& s, const QString& word, int run) {
    float v = 1.0f;
    for (QChar letter : word) {
        // The letter is turned into the factor's position in the study: A is factor 1, D is factor
        // 4. Abbreviations are not looked up, so the words must consist of single capital letters
        // in factor order.
        const int level = s.GetTreatmentLevel(letter.unicode() - 'A' + 1, run);
        v *= level == 2 ? 1.0f : level == 1 ? -1.0f : 0.0f;
    }
    return v;
}

// The fraction 2^(4-1) with D = ABC: main effects and the two-factor
// interactions, each with its alias.
std::shared_ptr<Study> halfFraction() {
    // Keys f1 to f4, names F1 to F4 and abbreviations A to D run in step, which lets columnOf find
    // a factor by its letter alone.
    for (int i = 1; i <= 4; ++i)
        addFactor(u'f' + QString::number(i), QStringLiteral("F") + QString::number(i), {"10", "20"},
                  QString(QChar(u'A' + i - 1)));
    addRespVar(QStringLiteral("v1"), QStringLiteral("Yield"));
    std::vector<std::vector<int>> runs;
    for (int r = 0; r < 8; ++r) {
        // The bits of r are the levels of A, B and C, with A changing slowest. D is high when an
        // odd number of the three is high, which is the sign of the product ABC: r = 4 gives A =
        // +1, B = C = -1, product +1, so D gets level 2; r = 3 gives product -1, so D gets level
        // 1.
        const int a = (r >> 2) & 1, b = (r >> 1) & 1, c = r & 1;
        runs.push_back({a + 1, b + 1, c + 1, ((a + b + c) % 2 == 1) ? 2 : 1});
    }
    auto s = makeStudy({"f1", "f2", "f3", "f4"}, {"v1"}, runs);
    const struct {
        const char* name;
        int main;
        const char* alias;
    } contrasts[] = {{"A", 1, "BCD"}, {"B", 2, "ACD"}, {"C", 3, "ABD"}, {"D", 4, "ABC"},
                     {"AB", 0, "CD"}, {"AC", 0, "BD"}, {"AD", 0, "BC"}};
    for (const auto& c : contrasts) {
        std::vector<float> coefs;
        // The coefficients are worked out from the runs themselves, so contrasts and runs agree
        // from the start and a later disagreement comes from the call under test.
        for (int r = 1; r <= 8; ++r) coefs.push_back(columnOf(*s, QString::fromLatin1(c.name), r));
        addContrast(*s, QString::fromLatin1(c.name), c.main, coefs)->sAliases =
            QString::fromLatin1(c.alias);
    }
    s->iDesFlag = DesFactorial | DesReflectable | DesTwoLevel;
    app().ThisProblem()->Studies.add(s, s->sKey);
    return s;
}

// Every contrast and every alias matches the runs as they now are.
void expectConsistent(const Study& s, int runs) {
    // The check recomputes each column from the present runs instead of comparing with stored
    // numbers, so it holds before and after a reflection. Each contrast needs at least one alias
    // here: an empty alias text still splits into one empty word, whose product is 1.
    for (const auto& c : s.Contrasts) {
        for (int r = 1; r <= runs; ++r) {
            EXPECT_EQ(c->fGetLevel(r), columnOf(s, c->sName, r)) << c->sName.toStdString() << r;
            for (QString alias : c->sAliases.split(u',')) {
                // A leading minus says the contrast equals the negative of the alias column, as
                // "-CD" on AB does. The sign is taken off first because columnOf would read it as
                // a factor letter.
                const float sign = alias.startsWith(u'-') ? -1.0f : 1.0f;
                if (sign < 0) alias.remove(0, 1);
                EXPECT_EQ(c->fGetLevel(r), sign * columnOf(s, alias, r))
                    << c->sName.toStdString() << " alias " << c->sAliases.toStdString();
            }
        }
    }
}

// Swapping the levels of one factor flips every word that contains it. In this fraction each
// contrast and its alias together use all four letters once, so exactly one side of every pair
// flips and every alias changes sign, whichever factor is reflected.
TEST_F(StudyCheckTest, ReflectionOnAFactorKeepsContrastsAndAliasesTrue) {
    auto s = halfFraction();
    expectConsistent(*s, 8);
    const QStringList runs = runTexts(*s), contrasts = contrastTexts(*s);
    ReflectFactor(*s, QStringLiteral("F1"));
    // Run 1 starts with all factors at level 1, so level 2 here shows that the runs themselves
    // were swapped and not just the contrast texts.
    EXPECT_EQ(s->Treatments.item(1)->GetLevel(1), 2);
    expectConsistent(*s, 8);
    // AB's alias CD changes sign, and so does B's alias ACD.
    EXPECT_EQ(s->Contrasts.item(5)->sAliases, QStringLiteral("-CD"));
    EXPECT_EQ(s->Contrasts.item(2)->sAliases, QStringLiteral("-ACD"));
    EXPECT_EQ(s->Contrasts.item(1)->sAliases, QStringLiteral("-BCD"));
    // Reflected on B instead: undo A, then B.
    ReflectFactor(*s, QStringLiteral("F1"));
    // Reflecting twice on the same factor has to give back the same texts, signs included; the
    // editor relies on this to undo a choice.
    EXPECT_EQ(runTexts(*s), runs);
    EXPECT_EQ(contrastTexts(*s), contrasts);
    ReflectFactor(*s, QStringLiteral("F2"));
    expectConsistent(*s, 8);
    // Item 7 is AD, which has no B and keeps its column, while its alias BC flips. The same goes
    // for A and BCD on the next line.
    EXPECT_EQ(s->Contrasts.item(7)->sAliases, QStringLiteral("-BC"));
    EXPECT_EQ(s->Contrasts.item(1)->sAliases, QStringLiteral("-BCD"));
}

// Runs 1 to 8 are the fraction, run 9 is the centre run and the axial runs start at 10. Only the
// first eight may be swapped by a reflection.
TEST_F(StudyCheckTest, ReflectionLeavesCentreAndAxialRunsWhereTheyAre) {
    auto s = halfFraction();
    RandomGen gen(3);
    s->AddCentrePoints(1, gen);
    s->AddAxialPoints(1.5f, gen);
    const QStringList runs = runTexts(*s), contrasts = contrastTexts(*s);
    ReflectFactor(*s, QStringLiteral("F1"));
    // The consistency check stops at run 8 because columnOf knows just -1, 0 and +1 and cannot
    // describe an axial level of 1.5.
    expectConsistent(*s, 8);
    for (int r = 9; r <= s->iNumRuns; ++r) {
        EXPECT_EQ(s->Treatments.item(r)->sTlist, runs[r - 1]) << r;
        for (int c = 1; c <= s->Contrasts.count(); ++c) {
            // The old levels are put into a spare contrast so that both sides are decoded by the
            // same fGetLevel. The first section call drops the name up to '=', the second drops
            // the aliases from '|' on.
            Contrast before;
            before.sLevels = contrasts[c - 1].section(u'=', 1).section(u'|', 0, 0);
            EXPECT_EQ(s->Contrasts.item(c)->fGetLevel(r), before.fGetLevel(r)) << c << " run " << r;
        }
    }
    EXPECT_EQ(s->Contrasts.item(1)->fGetLevel(10), 1.5f); // A's axial run at +alpha stays
    ReflectFactor(*s, QStringLiteral("F1"));
    EXPECT_EQ(runTexts(*s), runs);
    EXPECT_EQ(contrastTexts(*s), contrasts);
}

// Neither a name that no factor bears nor an empty name may touch the study; both calls run before
// the comparison, so any change by either shows.
TEST_F(StudyCheckTest, ReflectionOnAnUnknownFactorChangesNothing) {
    auto s = halfFraction();
    const QStringList runs = runTexts(*s), contrasts = contrastTexts(*s);
    ReflectFactor(*s, QStringLiteral("Nowhere"));
    ReflectFactor(*s, {});
    EXPECT_EQ(runTexts(*s), runs);
    EXPECT_EQ(contrastTexts(*s), contrasts);
}

// Labels take the abbreviation where there is one and the name otherwise, and noise factors move
// behind "Blocking:". The partial choices use full names after a blank entry; Line, non-numeric
// with three levels, is left out, while the noise factor Batch is offered.
TEST_F(StudyCheckTest, LabelsAndPartialChoices) {
    addFactor(QStringLiteral("f1"), QStringLiteral("Temperature"), {"1", "2"}, QStringLiteral("Temp"));
    addFactor(QStringLiteral("f2"), QStringLiteral("Line"), {"a", "b", "c"}, {}, FactorNonNumeric);
    addFactor(QStringLiteral("f3"), QStringLiteral("Batch"), {"1", "2"}, QStringLiteral("Bt"), FactorNoise);
    addRespVar(QStringLiteral("v1"), QStringLiteral("Yield"), QStringLiteral("Y"));
    addRespVar(QStringLiteral("v2"), QStringLiteral("Purity"));
    auto s = makeStudy({"f1", "f2", "f3"}, {"v1", "v2"}, {});
    EXPECT_EQ(StudyFactorsText(*s), QStringLiteral("Temp, Line.  Blocking: Bt"));
    EXPECT_EQ(StudyRespVarsText(*s), QStringLiteral("Y, Purity"));
    EXPECT_EQ(PartialChoices(*s), (QStringList{"", "Temperature", "Batch"}));
    EXPECT_EQ(StudyFactorsText(Study()), QString());
}

// Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and .5 gives 0. Text that is no
// number and negative numbers also give 0. There is no upper limit here, as 1e9 shows; the range
// is checked by the callers.
TEST_F(StudyCheckTest, RepsTextRoundsHalvesToEven) {
    const struct {
        const char* typed;
        int n;
    } cases[] = {{"3", 3}, {"1.", 1}, {".5", 0}, {"2.5", 2}, {"3.5", 4}, {" 7 ", 7},
                 {"ab", 0}, {"", 0},  {"-2", 0},  {"1e9", 1000000000}};
    for (const auto& c : cases) EXPECT_EQ(RepsFromText(QString::fromLatin1(c.typed)), c.n) << c.typed;
}

// Each step spoils one thing in an otherwise acceptable form. The checks cover the name, factors,
// response variables, design and replications. The last argument is the key of the study being
// edited, which the search for a duplicate name skips.
TEST_F(StudyCheckTest, OkChecksInOrder) {
    addFactor(QStringLiteral("f1"), QStringLiteral("Temp"), {"1", "2"});
    addRespVar(QStringLiteral("v1"), QStringLiteral("Yield"));
    auto other = makeStudy({"f1"}, {"v1"}, {{1}, {2}});
    other->sName = QStringLiteral("Trial");
    app().ThisProblem()->Studies.add(other, QStringLiteral("s1"));
    auto s = makeStudy({"f1"}, {"v1"}, {{1}, {2}});
    Study bare;
    StudyForm form{QStringLiteral("Second"), {}, QStringLiteral("Full factorial"),
                   QStringLiteral("2"), {}, true};
    const Problem& p = *app().ThisProblem();
    // Compares the message and the name of the control to be focused, since the editor uses both
    // when it refuses.
    auto expectRefused = [&](const StudyForm& f, const Study& study, const QString& message,
                             const char* focus) {
        const EditorCheck check = CheckStudy(f, study, p, {});
        EXPECT_EQ(check.message, message) << f.name.toStdString() << "/" << f.reps.toStdString();
        EXPECT_EQ(check.focus, QString::fromLatin1(focus));
    };
    EXPECT_TRUE(CheckStudy(form, *s, p, {}).passed());
    auto f = form;
    f.name = QStringLiteral("  ");
    expectRefused(f, *s, text("QCKerr1"), "txtName");
    f.name = QStringLiteral("Trial");
    expectRefused(f, *s, text("STUerr1"), "txtName");
    // The study itself, and names that differ in case or blanks.
    EXPECT_TRUE(CheckStudy(f, *s, p, QStringLiteral("s1")).passed());
    // Names are compared exactly, so "trial" and "Trial " may stand beside "Trial", although a
    // name of blanks alone is refused above.
    for (const char* name : {"trial", "Trial "}) {
        f.name = QString::fromLatin1(name);
        EXPECT_TRUE(CheckStudy(f, *s, p, {}).passed()) << name;
    }
    expectRefused(form, bare, text("SFerr1"), "cmdFactors");
    s->StudyRespVars.clear();
    expectRefused(form, *s, text("STUerr3"), "cmdRespVars");
    // The study lost its response variables in the step before and would be refused for that
    // first, so the remaining steps need a new one.
    s = makeStudy({"f1"}, {"v1"}, {{1}, {2}});
    f = form;
    f.design = QStringLiteral(" ");
    expectRefused(f, *s, text("QCKerr4"), "cmdDesign");
    // The accepted range is 1 to 30. ".5" is refused because it rounds to 0, and so are "ab" and
    // the empty text, which also read as 0.
    for (const char* reps : {"ab", "0", "31", ".5", ""}) {
        f = form;
        f.reps = QString::fromLatin1(reps);
        expectRefused(f, *s, text("QCKerr3") + QStringLiteral(" 30"), "txtReps");
    }
}

TEST_F(StudyCheckTest, StoringFitsTheDataArrayToTheStudy) {
    addFactor(QStringLiteral("f1"), QStringLiteral("Temp"), {"1", "2"});
    addFactor(QStringLiteral("f2"), QStringLiteral("Time"), {"5", "9"});
    addRespVar(QStringLiteral("v1"), QStringLiteral("Yield"));
    addRespVar(QStringLiteral("v2"), QStringLiteral("Purity"));
    auto s = makeStudy({"f1", "f2"}, {"v1"}, {{1, 1}, {1, 2}, {2, 1}, {2, 2}}, 2);
    // A second response variable and three replications: a fresh, randomised array.
    s->StudyRespVars.add(std::make_shared<StudyRespVar>(StudyRespVar{QStringLiteral("v2")}));
    RandomGen gen(5);
    StudyForm form{QStringLiteral(" Mine "), QStringLiteral("d"), QStringLiteral("Full"),
                   QStringLiteral("3"), QStringLiteral("Time"), true};
    // The array was built for one response variable and two replications, so it no longer fits and
    // is replaced. The name is stored with its blanks, and the partial reflection is stored as the
    // factor's key, f2 for "Time".
    StoreStudy(*s, form, gen);
    EXPECT_EQ(s->sName, QStringLiteral(" Mine "));
    EXPECT_EQ(s->iReps, 3);
    EXPECT_EQ(s->sPartial, QStringLiteral("f2"));
    EXPECT_EQ(s->iSequence, SequenceRandom);
    EXPECT_EQ(s->dataArray().rvCount(), 2);
    EXPECT_EQ(s->dataArray().repCount(), 3);
    bool shuffled = false;
    // One of the 24 possible orders of four runs is the standard one, so a single replication
    // could be shuffled into it. The test asks only that some replication differs.
    for (int k = 1; k <= 3; ++k) shuffled = shuffled || runOrder(*s, k) != std::vector<int>{1, 2, 3, 4};
    EXPECT_TRUE(shuffled);
    // Standard order asked of an empty array that fits.
    form.randomised = false;
    form.partial.clear();
    // The array already fits and holds no data, so its run order may still be rewritten.
    StoreStudy(*s, form, gen);
    EXPECT_EQ(s->sPartial, QString());
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(runOrder(*s, k), (std::vector<int>{1, 2, 3, 4}));
    // An array with data is kept as it is.
    s->Randomise(gen);
    s->SetData(1, 2, 1, 7.5f);
    const auto order = runOrder(*s, 2);
    StoreStudy(*s, form, gen);
    EXPECT_EQ(s->GetData(1, 2, 1), 7.5f);
    EXPECT_EQ(runOrder(*s, 2), order);
}

class RepsTest : public StudyCheckTest {
protected:
    // Each value is 10 * replication + run, so 21 belongs to replication 2, run 1, and a value
    // that ends up in the wrong place shows where it came from. Each replication also gets its own
    // note.
    std::shared_ptr<Study> study(int reps, bool withData) {
        addFactor(QStringLiteral("f1"), QStringLiteral("Temp"), {"1", "2"});
        addRespVar(QStringLiteral("v1"), QStringLiteral("Yield"));
        auto s = makeStudy({"f1"}, {"v1"}, {{1}, {2}}, reps);
        s->Randomise(gen);
        if (withData) {
            for (int k = 1; k <= reps; ++k)
                for (int i = 1; i <= 2; ++i) s->SetData(1, i, k, float(10 * k + i));
            for (int k = 1; k <= reps; ++k) s->AddNote(1, k, QStringLiteral("note ") + QString::number(k));
        }
        // A marker: later tests read it to learn whether the settings of the analyses were kept or
        // reset.
        s->ANOVA_fAlpha = 0.01f;
        return s;
    }
    RandomGen gen{9};
};

// The replications that stay keep their values, run orders and notes; only the third goes. The
// marker survives because the count stays above one.
TEST_F(RepsTest, FewerReplicationsDropTheLastWithTheirNotes) {
    auto s = study(3, true);
    const auto order1 = runOrder(*s, 1), order2 = runOrder(*s, 2);
    EXPECT_EQ(ChangeReplications(*s, QStringLiteral("2"), true, true, gen), RepsChange::Applied);
    EXPECT_EQ(s->iReps, 2);
    EXPECT_EQ(s->dataArray().repCount(), 2);
    for (int k = 1; k <= 2; ++k)
        for (int i = 1; i <= 2; ++i) EXPECT_EQ(s->GetData(1, i, k), float(10 * k + i));
    EXPECT_EQ(runOrder(*s, 1), order1);
    EXPECT_EQ(runOrder(*s, 2), order2);
    ASSERT_EQ(s->Notes.count(), 2);
    EXPECT_EQ(s->Notes.item(2)->sText, QStringLiteral("note 2"));
    EXPECT_EQ(s->ANOVA_fAlpha, 0.01f);
}

// Although random order is asked for, the added replications come in standard order and hold no
// values, because a study with data is extended and not rebuilt. The 22 checked below is run 2 of
// replication 2.
TEST_F(RepsTest, MoreReplicationsStartEmptyInStandardOrder) {
    auto s = study(2, true);
    ASSERT_EQ(ChangeReplications(*s, QStringLiteral("4"), true, true, gen), RepsChange::Applied);
    for (int k = 3; k <= 4; ++k) {
        EXPECT_EQ(runOrder(*s, k), (std::vector<int>{1, 2}));
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(s->GetData(1, i, k), MissingValue);
            EXPECT_EQ(s->GetFlag(1, i, k), 0);
        }
    }
    EXPECT_EQ(s->GetData(1, 2, 2), 22.0f);
    EXPECT_EQ(s->ANOVA_fAlpha, 0.01f);
}

TEST_F(RepsTest, MovingToOrFromOneReplicationResetsTheAnalyses) {
    for (const auto& [from, to] : {std::pair{2, "1"}, std::pair{1, "3"}}) {
        // The helper adds the same factor and response variable each time, so the second round
        // needs a fresh problem.
        resetAppState();
        auto s = study(from, false);
        ASSERT_EQ(ChangeReplications(*s, QString::fromLatin1(to), false, false, gen), RepsChange::Applied);
        EXPECT_NE(s->ANOVA_fAlpha, 0.01f) << from;
        for (int k = 1; k <= s->iReps; ++k) EXPECT_EQ(runOrder(*s, k), (std::vector<int>{1, 2}));
    }
}

TEST_F(RepsTest, WithoutDataEveryReplicationGetsANewOrder) {
    auto s = study(2, false);
    ScriptedRandom scripted({0.9, 0.9, 0.9});
    ASSERT_EQ(ChangeReplications(*s, QStringLiteral("3"), false, true, scripted), RepsChange::Applied);
    // Putting two runs in random order takes at least one draw, so three replications need three
    // or more.
    EXPECT_GE(scripted.drawn, 3); // every replication is shuffled
    EXPECT_EQ(s->dataArray().repCount(), 3);
}

// A count out of range and a count equal to the present one give different results, but both must
// leave values and notes alone; 31 is run 1 of replication 3.
TEST_F(RepsTest, RefusedAndUnchangedCountsLeaveTheStudy) {
    auto s = study(3, true);
    for (const char* typed : {"0", "31", "x", "", ".5"})
        EXPECT_EQ(ChangeReplications(*s, QString::fromLatin1(typed), true, true, gen), RepsChange::Refused)
            << typed;
    EXPECT_EQ(ChangeReplications(*s, QStringLiteral("3"), true, true, gen), RepsChange::Unchanged);
    EXPECT_EQ(s->iReps, 3);
    EXPECT_EQ(s->Notes.count(), 3);
    EXPECT_EQ(s->GetData(1, 1, 3), 31.0f);
    EXPECT_EQ(RepsMessage(), text("QCKerr3") + QStringLiteral(" 30"));
}

} // namespace
} // namespace vx::test
