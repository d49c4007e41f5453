// The generated designs database: every table passes the validator, the
// fractions are of highest resolution and minimum aberration, the contrast
// sets match the published tables, every situation builds an orthogonal
// design for every factor set it admits, and the catalogue offers what the
// design advice suggests.

#include "contrastfixture.h"
#include "designs/designsdb.h"
#include "designs/designsvalidator.h"
#include "designs/modcontests.h"
#include "designs/recipecoding.h"
#include "frame/appstate.h"
#include "support/recordingui.h"
#include "support/testpaths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <bit>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace vx;

namespace {

// The build's own output; the fixture opens it for the tests, and the last test compares a fresh
// generator run with it byte by byte.
QString generatedPath() {
    return vx::test::builtFile(QStringLiteral("DESIGNS.db"));
}

// Opens the database anew for each test. A failed ASSERT in SetUp makes googletest skip the test
// body, so no test runs its queries on a database that did not open.
class GeneratedDesigns : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.open(generatedPath())) << "DESIGNS.db was not built"; }
    DesignsDb db;
};

// ---- words of two-level fractions -----------------------------------------

// The product of two words: the letters in exactly one of them.
std::string times(const std::string& a, const std::string& b) {
    // set_symmetric_difference requires both inputs sorted and returns sorted output, so a product
    // can go straight into the next multiplication. For example ABD times ACE is BCDE: the shared
    // A cancels.
    std::string out;
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

// Word-length pattern (index = word length) of the defining relation that
// generator words span.
std::vector<int> patternOfWords(const std::vector<std::string>& words, int k) {
    // Words use at most k different letters, so the lengths 0 to k cover any product.
    std::vector<int> wlp(size_t(k) + 1, 0);
    // The bits of s pick the generators to multiply, so p words give 2^p - 1 products; the empty
    // choice s = 0 is left out. With k = 5, ABD and ACE give ABD, ACE and BCDE, hence two words of
    // length 3 and one of length 4.
    for (unsigned s = 1; s < (1u << words.size()); ++s) {
        std::string w;
        for (size_t g = 0; g < words.size(); ++g)
            if (s & (1u << g)) {
                // A sorted copy, because times() gives wrong products for letters out of order.
                std::string sorted = words[g];
                std::sort(sorted.begin(), sorted.end());
                w = times(w, sorted);
            }
        // Dependent generators would multiply to the empty word and be counted at index 0, which
        // resolutionOf does not look at.
        ++wlp[w.size()];
    }
    return wlp;
}

// The resolution is the length of the shortest word in the defining relation: the pattern
// 0,0,0,2,1,0 gives 3. A pattern without words gives 0.
int resolutionOf(const std::vector<int>& wlp) {
    for (size_t len = 1; len < wlp.size(); ++len)
        if (wlp[len]) return int(len);
    return 0;
}

// The least word-length pattern over every choice of p generator columns
// among the interactions of the k - p base factors: a plain exhaustive count,
// nothing shared with the generator's search.
std::vector<int> exhaustiveMinimum(int k, int p) {
    // The n base factors span the 2^n runs. A column is a bit mask of the base factors multiplied
    // in it, bit 0 standing for A.
    const int n = k - p;
    std::vector<unsigned> cols;
    // Masks with a single bit are the base factors themselves and cannot serve as generators. For
    // n = 3 this leaves 3, 5, 6 and 7, that is AB, AC, BC and ABC.
    for (unsigned c = 1; c < (1u << n); ++c)
        if (std::popcount(c) >= 2) cols.push_back(c);
    std::vector<int> best;
    // The current choice of columns as strictly increasing indexes into cols, starting at 0 to p -
    // 1. There must be at least p columns, or the first choice would already read past the end of
    // cols.
    std::vector<size_t> idx(static_cast<size_t>(p));
    for (int i = 0; i < p; ++i)
        idx[size_t(i)] = size_t(i);
    for (;;) {
        std::vector<int> wlp(size_t(k) + 1, 0);
        for (unsigned s = 1; s < (1u << p); ++s) {
            // XOR multiplies the chosen columns, since a letter that occurs twice cancels.
            unsigned base = 0;
            for (int g = 0; g < p; ++g)
                if (s & (1u << g)) base ^= cols[idx[size_t(g)]];
            // A product holds its remaining base letters and one own letter per generator taking
            // part. With D = AB (011) and E = AC (101) the XOR is 110, so the length is 2 + 2 = 4,
            // which is BCDE.
            ++wlp[size_t(std::popcount(base) + std::popcount(s))];
        }
        // Vectors compare element by element from the shortest length up, so the smaller pattern
        // has fewer words at the first length where the two differ. That single comparison ranks
        // by resolution first and by aberration among equals.
        if (best.empty() || wlp < best) best = wlp;
        // Step to the next combination: find the rightmost index not yet at its highest value,
        // which is cols.size() - (p - pos), raise it and restart the ones after it just above.
        // With 4 columns and p = 2 the limits are 2 and 3, so {0,3} is followed by {1,2}.
        int pos = p - 1;
        while (pos >= 0 && idx[size_t(pos)] == cols.size() - size_t(p - pos))
            --pos;
        // With all indexes at their limits, the last combination has been counted.
        if (pos < 0) break;
        ++idx[size_t(pos)];
        for (int i = pos + 1; i < p; ++i)
            idx[size_t(i)] = idx[size_t(i - 1)] + 1;
    }
    return best;
}

std::vector<std::string> wordsOf(const Static2kpRow& r) {
    std::vector<std::string> out;
    for (const auto& w : r.F)
        out.push_back(w.toStdString());
    return out;
}

// ---- situations -------------------------------------------------------------

// Whether the design selection offers a situation to a factor set (counts of
// two-, three-, four- and more-level factors, and the situation mask).
bool offered(const DesignSituation& s, int n2, int n3, int n4, int nOver4, int mask) {
    // Two- and three-level counts must lie within inclusive ranges, four-level and higher counts
    // must match exactly. A situation with positive Flags also needs one bit in common with the
    // mask: Flags 4 is offered to mask 5 but not to mask 3, and mask 0 gets no such situation.
    return s.Min2 <= n2 && n2 <= s.Max2 && s.Min3 <= n3 && n3 <= s.Max3 && s.Num4 == n4 &&
           s.NGT4 == nOver4 && (s.Flags <= 0 || (s.Flags & mask) != 0);
}

// A study order that mixes the level counts, so the builder has to sort.
std::vector<int> mixedLevels(int n2, int n3, int n4, int nOver4, int over4) {
    std::vector<int> levels;
    while (n2 + n3 + n4 + nOver4 > 0) {
        if (n4-- > 0) levels.push_back(4);
        if (n2-- > 0) levels.push_back(2);
        if (nOver4-- > 0) levels.push_back(over4);
        if (n3-- > 0) levels.push_back(3);
    }
    return levels;
}

} // namespace

TEST_F(GeneratedDesigns, EveryTablePassesTheValidator) {
    // Installed before the validator runs, so that a message it shows is caught in rec.shown and
    // fails the test below.
    auto& rec = test::installRecorder();
    QStringList log;
    ASSERT_TRUE(StartValidate(db, [&](const QString& l) { log << l; }));
    EXPECT_TRUE(rec.shown.empty());
    const QStringList codes = db.baseCodes();
    // Two log lines per table and one closing line. The check is fatal because the loop indexes
    // the log by table number.
    ASSERT_EQ(log.size(), 2 * codes.size() + 1);
    for (int i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(log[2 * i], "Table " + codes[i]);
        EXPECT_EQ(log[2 * i + 1], " - OK -") << codes[i].toStdString();
    }
    EXPECT_EQ(log.last(), "Finished");
}

TEST_F(GeneratedDesigns, TablesAreReadInTheOrderTheirSeqGives) {
    for (const QString& code : db.baseCodes()) {
        const auto shape = db.baseTableShape(code);
        ASSERT_EQ(shape.columns.first(), "Seq") << code.toStdString();
        ASSERT_EQ(shape.columns[1], "Contrast");
        ASSERT_EQ(shape.columns.last(), "Alias");
        // Three columns are not runs: Seq and Contrast in front, Alias at the end.
        const int runs = int(shape.columns.size()) - 3;
        // The run columns carry two-digit numbers, so 99 is the most this naming can hold.
        EXPECT_LE(runs, 99);
        // The last run column lies just before Alias. A 12-run table has 15 columns, with r12 at
        // index 13.
        EXPECT_EQ(shape.columns[2 + runs - 1], QStringLiteral("r%1").arg(runs, 2, 10, QChar('0')));
        // Whichever order the builder uses (names up to 26 records, Seq
        // beyond), the rows come in stored order.
        const auto asRead = db.baseTable(code, runs);
        const auto stored = db.baseTableAsStored(code, runs);
        // Fatal, since the loop below uses one index for both vectors.
        ASSERT_EQ(asRead.size(), stored.size());
        for (size_t i = 0; i < stored.size(); ++i)
            EXPECT_EQ(asRead[i].Contrast, stored[i].Contrast) << code.toStdString();
    }
}

TEST_F(GeneratedDesigns, FractionsFollowFromTheirWords) {
    int rows = 0;
    for (int k = 2; k <= 20; ++k)
        for (const auto& listed : db.fractions(k)) {
            ++rows;
            // The listing and the single lookup are separate queries; the test checks that their
            // rows agree on runs and resolution.
            const auto f = db.fraction(k, listed.p);
            const auto words = wordsOf(f);
            const std::string id = "2^(" + std::to_string(k) + "-" + std::to_string(f.p) + ")";
            EXPECT_EQ(f.Runs, 1 << (k - f.p)) << id;
            EXPECT_EQ(listed.Runs, f.Runs);
            ASSERT_EQ(int(words.size()), f.p) << id;
            for (int g = 0; g < f.p; ++g) {
                const std::string& w = words[size_t(g)];
                // Base letters in order, then the generated factor's own.
                EXPECT_TRUE(std::is_sorted(w.begin(), w.end())) << id << " " << w;
                // Generated factors take the letters after the base ones, in generator order: for
                // 2^(5-2) the words end in D and E. Letters run on without skipping I, unlike the
                // printed tables.
                EXPECT_EQ(w.back(), char('A' + k - f.p + g)) << id;
                for (size_t i = 0; i + 1 < w.size(); ++i)
                    EXPECT_LT(w[i], char('A' + k - f.p)) << id;
            }
            const auto wlp = patternOfWords(words, k);
            EXPECT_EQ(f.Resolution, resolutionOf(wlp)) << id;
            EXPECT_EQ(listed.Resolution, f.Resolution);
            // A word of length 2 would make two main factors aliases of each other.
            EXPECT_GE(f.Resolution, 3) << id;
            EXPECT_EQ(f.MaxI, f.Resolution == 3 ? 2 : 3) << id;
        }
    // The loops above would pass without checking anything if the database listed no fractions;
    // the row count rules that out.
    EXPECT_GT(rows, 30);
    // Every k from 3 to 16 has fractions of up to 32 runs.
    for (int k = 3; k <= 16; ++k) {
        std::set<int> runs;
        for (const auto& f : db.fractions(k))
            runs.insert(f.Runs);
        // A fraction needs fewer than 2^k runs, as 2^k is the full design, and at least k + 1 to
        // estimate k main effects and the mean. So k = 3 asks for 4 runs only, k = 7 for 8, 16 and
        // 32, and k = 16 for 32 only.
        for (int n = 4; n <= 32 && n < (1 << k); n *= 2)
            if (n >= k + 1) {
                EXPECT_TRUE(runs.count(n)) << "k " << k << ", " << n << " runs";
            }
    }
}

// Generators of maximum resolution as published in Montgomery, "Design and
// Analysis of Experiments", table of selected 2^(k-p) designs (after Box,
// Hunter and Hunter); letters as printed there (I is not used).
TEST_F(GeneratedDesigns, FractionsMatchThePublishedSelection) {
    struct Published {
        int k;
        std::vector<std::string> words;
    };
    const Published table[] = {
        {5, {"ABCDE"}},
        {5, {"ABD", "ACE"}},
        {6, {"ABCDEF"}},
        {6, {"ABCE", "BCDF"}},
        {6, {"ABD", "ACE", "BCF"}},
        {7, {"ABCDEFG"}},
        {7, {"ABCDF", "ABDEG"}},
        {7, {"ABCE", "BCDF", "ACDG"}},
        {7, {"ABD", "ACE", "BCF", "ABCG"}},
        {8, {"ABCDG", "ABEFH"}},
        {8, {"ABCF", "ABDG", "BCDEH"}},
        {8, {"BCDE", "ACDF", "ABCG", "ABDH"}},
        {9, {"ACDFGH", "BCEFGJ"}},
        {9, {"ABCDG", "ACEFH", "CDEFJ"}},
        {9, {"BCDEF", "ACDEG", "ABDEH", "ABCEJ"}},
        {9, {"ABCE", "BCDF", "ACDG", "ABDH", "ABCDJ"}},
        {10, {"ABCGH", "BCDEJ", "ACDFK"}},
        {10, {"BCDFG", "ACDFH", "ABDEJ", "ABCEK"}},
        {10, {"ABCDF", "ABCEG", "ABDEH", "ACDEJ", "BCDEK"}},
        {10, {"ABCE", "BCDF", "ACDG", "ABDH", "ABCDJ", "ABK"}},
        {11, {"CDEG", "ABCDH", "ABFJ", "BDEFK", "ADEFL"}},
        {11, {"ABCF", "BCDG", "CDEH", "ACDJ", "ADEK", "BDEL"}},
        {11, {"ABCE", "BCDF", "ACDG", "ABDH", "ABCDJ", "ABK", "ACL"}},
    };
    for (const auto& pub : table) {
        // One word per generated factor, so the number of words gives p.
        const int p = int(pub.words.size());
        // Word lengths are compared, not the words: the letters differ past H, and a different
        // choice of generators can be equally good. The four words for k = 7 and p = 4 give 7
        // words of length 3, 7 of length 4 and one of length 7.
        const auto ours = patternOfWords(wordsOf(db.fraction(pub.k, p)), pub.k);
        const auto theirs = patternOfWords(pub.words, pub.k);
        EXPECT_EQ(ours, theirs) << "2^(" << pub.k << "-" << p << ")";
    }
}

TEST_F(GeneratedDesigns, FractionsHaveMinimumAberration) {
    int checked = 0;
    for (int k = 3; k <= 16; ++k)
        for (const auto& f : db.fractions(k)) {
            const int n = k - f.p;
            // Every choice is counted where that stays small.
            const bool small =
                n <= 4 || (n == 5 && f.p <= 6) || (n == 6 && f.p <= 4) || (n == 7 && f.p <= 3);
            // The number of choices is the binomial of 2^n - 1 - n over p. At the limits that is
            // 230230 for n = 5 and p = 6, 395010 for n = 6 and p = 4, and 280840 for n = 7 and p =
            // 3; for n = 4 it stays at or below 462.
            if (!small) continue;
            const auto ours = patternOfWords(wordsOf(db.fraction(k, f.p)), k);
            EXPECT_EQ(ours, exhaustiveMinimum(k, f.p)) << "2^(" << k << "-" << f.p << ")";
            ++checked;
        }
    // Guards the filter above: if it let too few fractions through, the test would prove little.
    EXPECT_GT(checked, 25);
}

// Orthogonal polynomial coefficients as tabulated by Fisher and Yates,
// "Statistical Tables for Biological, Agricultural and Medical Research",
// table XXIII.
TEST_F(GeneratedDesigns, OrthogonalContrastsAreThePublishedPolynomials) {
    const std::map<int, std::vector<std::vector<int>>> published = {
        {2, {{-1, 1}}},
        {3, {{-1, 0, 1}, {1, -2, 1}}},
        {4, {{-3, -1, 1, 3}, {1, -1, -1, 1}, {-1, 3, -3, 1}}},
        {5, {{-2, -1, 0, 1, 2}, {2, -1, -2, -1, 2}, {-1, 2, 0, -2, 1}, {1, -4, 6, -4, 1}}},
        {6,
         {{-5, -3, -1, 1, 3, 5},
          {5, -1, -4, -4, -1, 5},
          {-5, 7, 4, -4, -7, 5},
          {1, -3, 2, 2, -3, 1},
          {-1, 5, -10, 10, -5, 1}}},
        {7,
         {{-3, -2, -1, 0, 1, 2, 3},
          {5, 0, -3, -4, -3, 0, 5},
          {-1, 1, 1, 0, -1, -1, 1},
          {3, -7, 1, 6, 1, -7, 3},
          {-1, 4, -5, 0, 5, -4, 1},
          {1, -6, 15, -20, 15, -6, 1}}},
        {8,
         {{-7, -5, -3, -1, 1, 3, 5, 7},
          {7, 1, -3, -5, -5, -3, 1, 7},
          {-7, 5, 7, 3, -3, -7, -5, 7},
          {7, -13, -3, 9, 9, -3, -13, 7},
          {-7, 23, -17, -15, 15, 17, -23, 7},
          {1, -5, 9, -5, -5, 9, -5, 1},
          {-1, 7, -21, 35, -35, 21, -7, 1}}},
    };
    for (const auto& [n, rows] : published) {
        const auto got = db.orthoCon(n);
        // The row count must be n - 1, one contrast per degree of freedom; it is fatal because the
        // rows are indexed next.
        ASSERT_EQ(got.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            QStringList coefs;
            for (int c : rows[i])
                coefs << QString::number(c);
            // The list is compared as text, so sign, scale and the comma format all count. A
            // multiple of the published row would still be orthogonal but fails here.
            EXPECT_EQ(got[i].ConList, coefs.join(',')) << n << " levels, contrast " << i + 1;
            EXPECT_EQ(got[i].Index, int(i) + 1);
        }
    }
    // Named by the levels they set against each other, the smaller text first.
    const std::tuple<int, int, const char*> names[] = {
        {2, 0, "1v2"},    {3, 0, "1v3"},       {3, 1, "13v2"},      {4, 0, "12v34"},
        {4, 1, "14v23"},  {4, 2, "13v24"},     {5, 0, "12v45"},     {5, 3, "135v24"},
        {7, 1, "17v345"}, {8, 0, "1234v5678"}, {8, 6, "1357v2468"},
    };
    // The index i counts from 0, whereas the stored Index starts at 1. Levels with coefficient 0
    // are left out of a name: 5,0,-3,-4,-3,0,5 sets levels 1 and 7 against 3, 4 and 5, hence
    // 17v345.
    for (const auto& [n, i, name] : names)
        EXPECT_EQ(db.orthoCon(n)[size_t(i)].ConName, name);
}

// The builders name a factor's contrasts by the meaning the study gives them
// in the single-factor design: the database's names must agree with it.
TEST_F(GeneratedDesigns, ContrastNamesAreTheMeaningsTheStudyGives) {
    for (int n = 2; n <= 8; ++n) {
        // The factor is added under the same key for each level count, so the state of the
        // previous pass has to go first.
        resetAppState();
        auto factor = std::make_shared<Factor>();
        factor->sKey = QStringLiteral("f1");
        for (int l = 1; l <= n; ++l)
            factor->Levels.push_back(Level{QString::number(10 * l), {}, 0});
        app().ThisProblem()->Factors.add(factor, factor->sKey);
        Study study;
        study.Factors.add(std::make_shared<Item>(Item{factor->sKey}));
        // Run l sets the only factor to its level l. A contrast's entry for run l is therefore the
        // coefficient of level l, which lets the database's list be copied in unchanged.
        for (int l = 1; l <= n; ++l) {
            auto t = std::make_shared<Treatment>();
            t->SetZero(1);
            t->SetLevel(1, l);
            study.Treatments.add(t);
        }
        study.iNumRuns = static_cast<int16_t>(n);
        for (const auto& row : db.orthoCon(n)) {
            Contrast c;
            const auto coefs = recipe::listPositions(row.ConList);
            ASSERT_EQ(int(coefs.size()), n);
            for (int l = 1; l <= n; ++l)
                c.fSetLevel(l, float(coefs[size_t(l - 1)]));
            // Writes the meaning into c: the name in sMain and the position of the factor in
            // iMain.
            study.SetContrastMeaning(c, 1);
            EXPECT_EQ(c.sMain, row.ConName) << n << " levels, contrast " << row.Index;
            EXPECT_EQ(c.iMain, 1);
        }
    }
    resetAppState();
}

TEST_F(GeneratedDesigns, EverySituationBuildsAnOrthogonalDesign) {
    const auto situations = db.situations();
    EXPECT_GT(situations.size(), 40u);
    int built = 0;
    for (const auto& s : situations) {
        const std::string id = s.RecipeID.toStdString();
        EXPECT_FALSE(s.Name.isEmpty()) << id;
        const RecipeRow r = db.recipe(s.RecipeID);
        const int runs = db.situationRuns(s.RecipeID);
        EXPECT_EQ(runs, s.Runs) << id;
        // Recipes give contrast positions counted from 1, while this vector and the entries in it
        // count from 0; hence the - 1 in the lookups below.
        const auto table = db.baseTable(r.BaseCode, runs);
        const auto fold = recipe::foldTable(r.Mod8);
        // Bit 4 of Flags marks the designs whose columns hold axial points; they are judged by
        // their coded values instead of level codes.
        const bool composite = s.Flags > 0 && (s.Flags & 4);
        // The innermost loop varies the size of a factor with more than four levels, from 5 to 8.
        // Situations without such a factor run it once, as the value is then not used.
        for (int n2 = s.Min2; n2 <= s.Max2; ++n2)
            for (int n3 = s.Min3; n3 <= s.Max3; ++n3)
                for (int over4 = 5; over4 <= (s.NGT4 ? 8 : 5); ++over4) {
                    const auto levels = mixedLevels(n2, n3, s.Num4, s.NGT4, over4);
                    // The checks below compare pairs of factors, so a single factor offers nothing
                    // to test.
                    if (levels.size() < 2) continue;
                    const std::string what =
                        id + " with " + std::to_string(levels.size()) + " factors";
                    EXPECT_LE(levels.size(), 31u) << what;
                    const auto rows = db.recipeTreatments(s.RecipeID, levels);
                    // Collects the positions taken by all factors of this set, so that a contrast
                    // used twice is noticed across factors as well as within one.
                    std::set<int> used;
                    std::vector<std::vector<int>> codes(levels.size());
                    std::vector<Contrast> coded;
                    for (size_t f = 0; f < levels.size(); ++f) {
                        // DC lists the contrasts that determine the factor's level. Those in NDC
                        // do not enter the level code but are taken up by the factor too, so both
                        // lists count as used.
                        const auto dc = recipe::listPositions(rows[f].DC);
                        auto all = dc;
                        const auto ndc = recipe::listPositions(rows[f].NDC);
                        all.insert(all.end(), ndc.begin(), ndc.end());
                        for (int p : all) {
                            // Fatal, because these positions index the table a few lines down.
                            ASSERT_TRUE(p >= 1 && p <= int(table.size())) << what;
                            EXPECT_TRUE(used.insert(p).second)
                                << what << ": a contrast serves two factors";
                        }
                        Contrast c;
                        for (int run = 1; run <= runs; ++run) {
                            std::vector<float> e;
                            for (int p : dc)
                                e.push_back(table[size_t(p - 1)].entries[size_t(run - 1)]);
                            // The coded column follows the first DC contrast alone, while the
                            // level code combines the entries of all of them.
                            c.fSetLevel(run, e[0]);
                            if (!composite)
                                codes[f].push_back(recipe::levelCode(e, levels[f], fold));
                        }
                        coded.push_back(c);
                        // Every level of the factor occurs; a composite design's
                        // coded column takes five values.
                        const auto column = test::valuesOf(c);
                        // A set keeps the distinct values: for a composite design these are the
                        // two axial values, -1 and 1, and the centre 0.
                        const std::set<float> values(column.begin(), column.end());
                        if (composite)
                            EXPECT_EQ(values.size(), 5u) << what;
                        else
                            EXPECT_EQ(std::set<int>(codes[f].begin(), codes[f].end()).size(),
                                      size_t(levels[f]))
                                << what;
                    }
                    for (size_t a = 0; a < levels.size(); ++a)
                        for (size_t b = a + 1; b < levels.size(); ++b) {
                            // Checked for response surfaces as well, on the coded columns; only
                            // the level counts that follow are limited to the other designs.
                            EXPECT_TRUE(IsOrthogonal(coded[a], coded[b])) << what;
                            if (s.Flags > 0) continue; // response surfaces are no orthogonal arrays
                            // How often each level of either factor occurs, and how often each
                            // pair of levels occurs together.
                            std::map<int, int> na, nb;
                            std::map<std::pair<int, int>, int> nab;
                            for (int run = 0; run < runs; ++run) {
                                ++na[codes[a][size_t(run)]];
                                ++nb[codes[b][size_t(run)]];
                                ++nab[{codes[a][size_t(run)], codes[b][size_t(run)]}];
                            }
                            for (const auto& [x, cx] : na)
                                for (const auto& [y, cy] : nb) {
                                    // Looping over both factors' levels, not over the pairs found,
                                    // catches a pair that does not occur: the lookup then yields
                                    // 0.
                                    const int cxy = nab[std::pair(x, y)];
                                    // Proportional frequencies, cxy / runs = (cx / runs) * (cy /
                                    // runs), multiplied out to stay in integers. In 8 runs a level
                                    // of a four-level factor occurs 2 times and one of a two-level
                                    // factor 4 times, so each pair must occur once: 1 * 8 = 2 * 4.
                                    // Levels need not occur equally often.
                                    EXPECT_EQ(cxy * runs, cx * cy) << what;
                                }
                        }
                    ++built;
                }
    }
    // Ensures that the nested loops really built designs and were not emptied by the situations'
    // ranges.
    EXPECT_GT(built, 300);
}

// What the design advice and the designs help table promise must be offered.
TEST_F(GeneratedDesigns, TheCatalogueOffersWhatTheAdviceSuggests) {
    const auto situations = db.situations();
    struct Case {
        int n2, n3, n4, nOver4, mask;
        const char* name;
        int runs;
    };
    const Case cases[] = {
        // Box-Behnken for 3 to 5 centred three-level numeric factors, with the
        // run counts the advice quotes.
        {0, 3, 0, 0, 3, "Box-Behnken", 15},
        {0, 4, 0, 0, 3, "Box-Behnken", 27},
        {0, 5, 0, 0, 3, "Box-Behnken", 46},
        {0, 2, 0, 0, 3, "Central composite face", 13},
        {0, 4, 0, 0, 3, "Central composite face", 30},
        {2, 0, 0, 0, 5, "Central composite", 13},
        {3, 0, 0, 0, 5, "Central composite", 20},
        {6, 0, 0, 0, 5, "Central composite", 53},
        {11, 0, 0, 0, 0, "Plackett-Burman", 12},
        {12, 0, 0, 0, 0, "Plackett-Burman", 20},
        {31, 0, 0, 0, 0, "Plackett-Burman", 36},
        {0, 2, 0, 0, 0, "Plackett-Burman", 9},
        {0, 13, 0, 0, 0, "Plackett-Burman", 27},
        {7, 0, 0, 0, 0, "Taguchi L8", 8},
        {3, 0, 0, 0, 0, "Taguchi L4", 4},
        {1, 4, 0, 0, 0, "Taguchi L18", 18},
        {1, 7, 0, 0, 0, "Taguchi L18", 18},
        {0, 7, 0, 0, 0, "Taguchi L18", 18},
        {0, 4, 0, 0, 0, "Taguchi L9", 9},
        {1, 8, 0, 0, 0, "Taguchi L36", 36},
        {3, 2, 0, 0, 0, "Taguchi L36", 36},
        {2, 0, 1, 0, 0, "Plackett-Burman hybrid", 8},
        {5, 0, 1, 0, 0, "Plackett-Burman hybrid", 16},
        {0, 0, 5, 0, 0, "Plackett-Burman hybrid", 16},
        {4, 0, 9, 0, 0, "Plackett-Burman hybrid", 32},
        {1, 0, 0, 1, 0, "Plackett-Burman hybrid", 16},
        {24, 0, 0, 1, 0, "Plackett-Burman hybrid", 32},
    };
    for (const auto& c : cases) {
        // Name, run count and the offer must hold for the same situation, since one name covers
        // several run counts: the hybrids are expected with 8, 16 and 32 runs.
        const bool found = std::any_of(situations.begin(), situations.end(), [&](const auto& s) {
            return offered(s, c.n2, c.n3, c.n4, c.nOver4, c.mask) && s.Name == c.name &&
                   s.Runs == c.runs;
        });
        EXPECT_TRUE(found) << c.name << " " << c.runs << " for " << c.n2 << "/" << c.n3 << "/"
                           << c.n4 << "/" << c.nOver4;
    }
    // Response surfaces need numeric factors of the right kind.
    for (const auto& s : situations)
        if (s.Name.startsWith("Central") || s.Name == "Box-Behnken") {
            // The counts are the situation's own minimum, so with mask 0 it is Flags that must
            // refuse the offer. A response surface stored with Flags 0 would fail here.
            EXPECT_FALSE(offered(s, s.Min2, s.Min3, s.Num4, s.NGT4, 0)) << s.RecipeID.toStdString();
        }
}

// Plackett and Burman (1946), "The design of optimum multifactorial
// experiments", Biometrika 33: the first runs of their 12-, 20- and 24-run
// designs; every other run shifts the first cyclically, and the last has
// every factor low.
TEST_F(GeneratedDesigns, PlackettBurmanDesignsMatchThePublishedGenerators) {
    const std::pair<int, const char*> published[] = {
        {12, "++-+++---+-"},
        {20, "++--++++-+-+----++-"},
        {24, "+++++-+-++--++--+-+----"},
    };
    for (const auto& [runs, first] : published) {
        const auto t = db.baseTable(db.recipe(QStringLiteral("PB%1").arg(runs)).BaseCode, runs);
        const int q = runs - 1;
        // A design of q + 1 runs carries q contrasts, one for each sign of the published row.
        ASSERT_EQ(int(t.size()), q);
        for (int i = 0; i < q; ++i)
            for (int j = 0; j < q; ++j) {
                // Run i is the first run shifted right by i places. The remainder of a negative j
                // - i is negative in C++, so q is added and the remainder taken again: for q = 11,
                // run index 1 and column 0 give -1, then 10, the last sign.
                const float want = first[((j - i) % q + q) % q] == '+' ? 1.0f : -1.0f;
                EXPECT_EQ(t[size_t(j)].entries[size_t(i)], want) << runs << " runs, run " << i + 1;
            }
        // The shifted runs leave each column with one more plus than minus, 6 to 5 for 12 runs;
        // the final all-low run balances it.
        for (int j = 0; j < q; ++j)
            EXPECT_EQ(t[size_t(j)].entries[size_t(q)], -1.0f);
    }
}

// Rotatable composite designs put the axial runs at the fourth root of the
// factorial run count (Box and Hunter, 1957): 4, 8, 16 runs for 2 to 4
// factors, the 16- and 32-run half fractions for 5 and 6.
TEST_F(GeneratedDesigns, CompositeDesignsAreRotatable) {
    const std::tuple<int, float, int> cases[] = {
        {2, 1.414f, 13}, {3, 1.682f, 20}, {4, 2.0f, 31}, {5, 2.0f, 32}, {6, 2.378f, 53},
    };
    // The fourth roots are rounded to three decimals, such as 1.682 for 8 runs, and compared
    // exactly as floats, so the table must store the same rounded values.
    for (const auto& [nf, alpha, runs] : cases) {
        const QString id = QStringLiteral("CCD%1").arg(nf);
        ASSERT_EQ(db.situationRuns(id), runs);
        const auto t = db.baseTable(db.recipe(id).BaseCode, runs);
        // Asks for nf factors of two levels each; the vector is built from a count and a value.
        const auto rows = db.recipeTreatments(id, std::vector<int>(size_t(nf), 2));
        for (const auto& row : rows) {
            // The first DC position is the factor's coded column. Its extremes are the axial
            // points, because alpha exceeds the factorial settings of -1 and 1.
            const auto& e = t[size_t(recipe::listPositions(row.DC)[0] - 1)].entries;
            EXPECT_EQ(*std::max_element(e.begin(), e.end()), alpha) << nf;
            EXPECT_EQ(*std::min_element(e.begin(), e.end()), -alpha) << nf;
        }
    }
}

TEST_F(GeneratedDesigns, TheGeneratorWritesTheSameFileEveryTime) {
    // Removed with its contents when the test ends, so the second copy does not stay behind.
    QTemporaryDir dir;
    const QString out = dir.filePath("again.db");
    // Runs the generator and waits for it. A program that cannot be started or crashes returns a
    // negative value, so this check covers those cases too.
    ASSERT_EQ(QProcess::execute(
                  vx::test::buildTreeFile(QStringLiteral("tools/makedesigns/makedesigns")), {out}),
              0);
    QFile a(out), b(generatedPath());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE so that a difference is reported as such, without printing the
    // contents of both files.
    EXPECT_TRUE(a.readAll() == b.readAll());
}
