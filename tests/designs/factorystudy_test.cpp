// The generator of factory-like studies keeps its promises: the same study
// from the same seed, names the document can hold, designs the builders
// made, and over a few hundred seeds every kind of study it promises.

#include "frame/appstate.h"
#include "platform/cp1252.h"
#include "platform/specialvalues.h"
#include "support/factorystudy.h"
#include "support/recordingui.h"

#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

namespace vx::test {
namespace {

// Studies are generated from seeds and checked against the limits and variety expected of the
// generator. The fixture starts each test from a fresh application state and records message
// boxes, so a test can require that none was shown. Repeatability is judged by comparing
// fingerprints, variety by tallies kept over many seeds and checked after the loop. The last group
// covers how the seeds are chosen, including through an environment variable.
class FactoryStudyTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        rec = &installRecorder();
    }
    void TearDown() override { setUi(nullptr); }
    RecordingUi* rec = nullptr;
};

// Everything a study holds that an analysis reads, as one text.
std::string fingerprint(const FactoryStudy& f) {
    std::string s = f.describe();
    for (const auto& factor : f.problem->Factors) {
        s += '|' + factor->sName.toStdString() + '/' + factor->sAbbr.toStdString();
        for (const Level& l : factor->Levels) s += ':' + l.sName.toStdString();
    }
    for (const auto& rv : f.problem->RespVars) s += '|' + rv->sName.toStdString();
    const Study& st = *f.study;
    for (int run = 1; run <= st.iNumRuns; ++run) {
        s += '\n';
        // Levels are written without a separator; with at most 8 levels each is a single digit, so
        // the text stays unambiguous.
        for (int fi = 1; fi <= st.Factors.count(); ++fi) s += std::to_string(st.GetTreatmentLevel(fi, run));
        for (int k = 1; k <= st.iReps; ++k) {
            s += ' ' + std::to_string(st.GetSeq(run, k));
            for (int r = 1; r <= st.StudyRespVars.count(); ++r) {
                const float v = st.GetData(r, run, k);
                uint32_t bits;
                // The bits are compared, not the printed number: std::to_string gives six
                // decimals, so two different values near 1e-7 would both read 0.000000.
                std::memcpy(&bits, &v, 4);
                s += ',' + std::to_string(bits);
            }
        }
    }
    return s;
}

TEST(FactoryRandomTest, IsSplitMix64) {
    // The first outputs of splitmix64 from seed 0, as its reference
    // implementation (Vigna, prng.di.unimi.it/splitmix64.c) gives them.
    FactoryRandom r(0);
    // The order of these calls matters, since each one advances the generator's state.
    EXPECT_EQ(r.next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(r.next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(r.next(), 0x06C45D188009454Full);
}

TEST_F(FactoryStudyTest, OneSeedOneStudy) {
    for (uint64_t seed : {1ull, 77ull, 123456789ull}) {
        const std::string a = fingerprint(makeFactoryStudy(seed));
        // The first study is still the application's current one, so the state is cleared to give
        // the second build the same start.
        resetAppState();
        const std::string b = fingerprint(makeFactoryStudy(seed));
        EXPECT_EQ(a, b) << seed;
    }
    EXPECT_NE(fingerprint(makeFactoryStudy(1)), fingerprint(makeFactoryStudy(2)));
}

TEST_F(FactoryStudyTest, DrawsWhatItPromises) {
    // Some of these count studies and others count factors or responses, so they are not shares of
    // the 300 seeds.
    int fractions = 0, centre = 0, text = 0, numeric = 0, holes = 0, emptyRuns = 0, single = 0,
        negative = 0, positive = 0, middle = 0;
    QSet<int> reps, levelCounts, factorCounts;
    // Both start beyond the expected range, so the first spread replaces them.
    double smallest = 1e30, largest = 0;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(factorySeedTrace(seed));
        const FactoryStudy f = makeFactoryStudy(seed);
        ASSERT_TRUE(f.study) << f.describe();
        const Study& s = *f.study;
        EXPECT_EQ(app().ThisProblem(), f.problem);
        EXPECT_EQ(app().CurStudy, f.study);
        ASSERT_EQ(f.problem->Studies.count(), 1);
        factorCounts << s.Factors.count();
        reps << s.iReps;
        EXPECT_TRUE(s.iReps >= 1 && s.iReps <= 4);
        EXPECT_LE(s.iNumRuns, 128 + 4);
        // A comparison adds 1 or 0, so this counts the studies of that kind.
        fractions += f.designKind == u"2KP";
        single += f.designKind == u"SINGLE";
        centre += bool(s.iDesFlag & DesCentrePoints);
        QStringList names;
        for (const auto& factor : f.problem->Factors) {
            names << factor->sName;
            levelCounts << factor->levelCount();
            EXPECT_TRUE(factor->levelCount() >= 2 && factor->levelCount() <= 8);
            (factor->isNumeric() ? numeric : text) += 1;
            QStringList levels;
            for (const Level& l : factor->Levels) {
                levels << l.sName;
                EXPECT_LE(l.sName.size(), 40);
                EXPECT_TRUE(cp1252::encodable(l.sName)) << l.sName.toStdString();
                if (factor->isNumeric()) {
                    // A numeric factor's level names must convert to numbers; levelValue throws on
                    // one that does not.
                    EXPECT_NO_THROW(levelValue(l.sName)) << l.sName.toStdString();
                }
            }
            // A duplicate name would make the set smaller than the list.
            EXPECT_EQ(QSet<QString>(levels.begin(), levels.end()).size(), levels.size());
            // Counts factors whose first two names are long and end in the same six characters. As
            // names are distinct, such a pair differs only further forward, where cutting off the
            // start or comparing the ends would not tell them apart.
            if (levels.size() >= 2 && levels[0].size() > 20 && levels[0].right(6) == levels[1].right(6))
                ++middle;
        }
        for (const auto& rv : f.problem->RespVars) names << rv->sName;
        for (const QString& n : names) {
            EXPECT_LE(n.size(), 40) << n.toStdString();
            EXPECT_TRUE(cp1252::encodable(n)) << n.toStdString();
        }
        // Every design the builders made: each run at valid levels.
        for (int run = 1; run <= s.iNumRuns; ++run)
            for (int fi = 1; fi <= s.Factors.count(); ++fi) {
                const int l = s.GetTreatmentLevel(fi, run);
                // Level 0 is accepted beside 1 to levelCount. The study's factor is looked up by
                // its name in the problem, which holds the levels.
                EXPECT_TRUE(l >= 0 && l <= f.problem->Factors.item(s.Factors.item(fi)->sText)->levelCount());
            }
        bool hole = false, emptyRun = false;
        for (int r = 1; r <= s.StudyRespVars.count(); ++r) {
            // Responses are numbered from 1 in the study but from 0 in this vector.
            const FactoryResponse& scale = f.responses[size_t(r - 1)];
            (scale.offset < 0 ? negative : positive) += scale.offset != 0;
            smallest = std::min(smallest, scale.spread);
            largest = std::max(largest, scale.spread);
            for (int run = 1; run <= s.iNumRuns; ++run) {
                int missing = 0;
                for (int k = 1; k <= s.iReps; ++k) {
                    const float v = s.GetData(r, run, k);
                    // The missing marker must be taken out before the range check, as it is not a
                    // measurement.
                    if (v == MissingValue) {
                        ++missing;
                        continue;
                    }
                    EXPECT_TRUE(std::isfinite(v));
                    // With offset 100 and spread 2, values from 20 to 180 pass.
                    EXPECT_LE(std::fabs(v - scale.offset), 40 * scale.spread);
                }
                hole = hole || missing > 0;
                // A run is empty when all its replicates are missing. With one replicate, a single
                // missing value counts both as a hole and as an empty run.
                emptyRun = emptyRun || missing == s.iReps;
            }
        }
        // Added once per study, however many cells are missing.
        holes += hole;
        emptyRuns += emptyRun;
    }
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(rec->shown.empty()) << rec->shown.front().text.toStdString();
    // Comparing whole sets fails on a count that never occurs as well as on one outside the range.
    EXPECT_EQ(factorCounts, (QSet<int>{1, 2, 3, 4}));
    EXPECT_EQ(reps, (QSet<int>{1, 2, 3, 4}));
    EXPECT_EQ(levelCounts, (QSet<int>{2, 3, 4, 5, 6, 7, 8}));
    for (const int n : {fractions, centre, text, numeric, holes, emptyRuns, single, negative,
                        positive, middle})
        EXPECT_GE(n, 5);
    EXPECT_LE(smallest, 1e-6);
    EXPECT_GE(largest, 1e5);
}

TEST_F(FactoryStudyTest, ShapeNarrowsTheDraw) {
    FactoryShape shape;
    shape.allNumeric = true;
    // With no empty cells or runs asked for, IsArrayFull must hold for each study below.
    shape.emptyCells = shape.emptyRuns = 0;
    shape.minFactors = shape.maxFactors = 3;
    shape.designs = FactoryRecipe | FactoryFull;
    int recipes = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(factorySeedTrace(seed));
        const FactoryStudy f = makeFactoryStudy(seed, shape);
        ASSERT_TRUE(f.study);
        EXPECT_EQ(f.study->Factors.count(), 3);
        EXPECT_TRUE(f.study->IsArrayFull());
        for (const auto& factor : f.problem->Factors) EXPECT_TRUE(factor->isNumeric());
        // Full factorials and two-level fractions are left out, so only the remaining kinds count
        // as recipes.
        recipes += f.designKind != u"FULLYX" && f.designKind != u"2KP";
    }
    EXPECT_GE(recipes, 3);
    EXPECT_TRUE(rec->shown.empty()) << rec->shown.front().text.toStdString();
}

TEST(FactorySeedsTest, FixedSeedsAndOneNewOrTheReplayed) {
    // The whole test program may be replaying a seed through this variable, so its value is kept
    // and put back at the end; the environment is shared by every test in the process.
    const QByteArray replaying = qgetenv("VARIDEX_FACTORY_SEED");
    qunsetenv("VARIDEX_FACTORY_SEED");
    const std::vector<uint64_t> seeds = factorySeeds({5, 6});
    // The third seed is new on each call, so only the count and the two fixed seeds can be
    // checked.
    ASSERT_EQ(seeds.size(), 3u);
    EXPECT_EQ(seeds[0], 5u);
    EXPECT_EQ(seeds[1], 6u);
    qputenv("VARIDEX_FACTORY_SEED", "42, 0x10");
    // The variable replaces the fixed seeds instead of adding to them. Spaces after a comma are
    // allowed, and 0x10 is read as hexadecimal 16.
    EXPECT_EQ(factorySeeds({5, 6}), (std::vector<uint64_t>{42, 16}));
    if (replaying.isEmpty())
        qunsetenv("VARIDEX_FACTORY_SEED");
    else
        qputenv("VARIDEX_FACTORY_SEED", replaying);
    EXPECT_NE(factorySeedTrace(42).find("VARIDEX_FACTORY_SEED=42"), std::string::npos);
}

} // namespace
} // namespace vx::test
