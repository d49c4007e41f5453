// The classic design's clipboard text, pasted with the data grid's Paste
// into a study of the same eight runs, lands run by run and replication by
// replication.

#include "manualticker.h"

#include "analysis/anovatable.h"
#include "designs/designchoice.h"
#include "designs/designtable.h"
#include "mainwindow/datagridfixture.h"
#include "model/problem.h"
#include "simulator/runsequencer.h"
#include "stats/statistics.h"
#include "support/testpaths.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <algorithm>
#include <random>

using namespace vx;
using namespace vx::test;

namespace {

// A noisy classic run of two replications on the machine, its text put on
// the clipboard: the results shown, replication by replication, in the
// simulator's run order (empty when the run failed).
std::vector<int> runClassicToClipboard(int machine, uint64_t seed) {
    mockmill::MillState st;
    st.iMachine = int16_t(machine);
    std::mt19937_64 gen(seed);
    auto t = std::make_unique<mockmill::test::ManualTicker>();
    auto* ticker = t.get();
    mockmill::RunSequencer seq(
        st, [&gen] { return std::uniform_real_distribution<double>(0, 0.999)(gen); }, std::move(t));
    QSignalSpy results(&seq, &mockmill::RunSequencer::goFinished);
    QSignalSpy finished(&seq, &mockmill::RunSequencer::classicFinished);
    if (!seq.startClassic(2)) return {};
    ticker->runOut();
    if (finished.size() != 1 || results.size() != 16) return {};
    QGuiApplication::clipboard()->setText(finished[0][0].toString());
    std::vector<int> out;
    for (const auto& r : results)
        out.push_back(r[0].toInt());
    return out;
}

} // namespace

TEST_F(DataGridTest, MockmillClassicResultsPasteIntoTheirCells) {
    // Six two-level factors; the study's runs in the classic design's order.
    const char* keys[] = {"f3", "f4", "f5", "f6", "f7", "f8"};
    for (const char* k : keys)
        addFactor(QString::fromLatin1(k), QStringLiteral("Switch ") + QLatin1String(k),
                  {"Off", "On"});
    std::vector<std::vector<int>> runs;
    for (int pattern : mockmill::ClassicPatterns) {
        std::vector<int> codes;
        for (int n = 1; n <= mockmill::SwitchCount; ++n)
            codes.push_back((pattern & mockmill::SwitchBit(n)) ? 2 : 1);
        runs.push_back(codes);
    }
    auto classic = makeStudy({"f3", "f4", "f5", "f6", "f7", "f8"}, {"v1"}, runs, 2);
    classic->sKey = QStringLiteral("s2");
    app().ThisProblem()->Studies.add(classic, classic->sKey);
    app().CurStudy = classic;
    show(GridGroupedByResponse);

    const std::vector<int> results = runClassicToClipboard(9, 20240611);
    ASSERT_EQ(results.size(), 16u);
    rec->shown.clear();
    dg->EditPaste();
    EXPECT_TRUE(rec->shown.empty()) << "Paste asked a question";
    dg->UnLoadDataGrid();
    for (int rep = 1; rep <= 2; ++rep)
        for (int run = 1; run <= 8; ++run)
            EXPECT_EQ(classic->GetData(1, run, rep),
                      float(results[size_t((rep - 1) * 8 + run - 1)]))
                << "run " << run << ", replication " << rep;
}

namespace {

// The significant contrasts of the table, largest sum of squares first.
std::vector<AnovaLine> significantContrasts(const AnovaTable& t) {
    std::vector<AnovaLine> out;
    for (const AnovaLine& l : t.lines)
        if (l.kind == AnovaLine::Kind::Contrast && l.significant) out.push_back(l);
    std::sort(out.begin(), out.end(), [](const AnovaLine& a, const AnovaLine& b) { return a.ss > b.ss; });
    return out;
}

} // namespace

// A new user's way: a study of the six switches in switch order, the
// eight-run Plackett-Burman chosen in the design selection, the classic run
// on machine 4 (switch 2 raises the response, switch 4 lowers it) pasted.
// Every result lands on the run whose switches gave it, and the ANOVA names
// the machine's two switches and no other factor.
TEST_F(DataGridTest, MockmillClassicResultsFitTheEightRunPlackettBurmanChosenInTheTable) {
    QStringList keys;
    for (int n = 1; n <= mockmill::SwitchCount; ++n) {
        keys << QStringLiteral("f%1").arg(n + 2);
        addFactor(keys.back().toLatin1().constData(),
                  QStringLiteral("Extruder line 3 switch %1").arg(n), {"Off", "On"});
    }
    auto s = std::make_shared<Study>();
    s->Clear();
    s->sKey = QStringLiteral("s2");
    s->sName = QStringLiteral("Mockmill classic");
    for (const QString& k : keys)
        s->Factors.add(std::make_shared<Item>(Item{k}));
    s->StudyRespVars.add(std::make_shared<StudyRespVar>(StudyRespVar{QStringLiteral("v1")}));
    s->iReps = 2;
    s->iSequence = SequenceByRun;

    Problem& problem = *app().ThisProblem();
    const QString designs = builtFile(QStringLiteral("DESIGNS.db"));
    const DesignTable table = ListDesigns(*s, problem, designs);
    const auto row = std::find_if(table.Designs.begin(), table.Designs.end(), [](const Design& d) {
        return d.sName == u"Plackett-Burman" && d.sRuns == u"8";
    });
    ASSERT_NE(row, table.Designs.end()) << "no 8-run Plackett-Burman for six two-level factors";
    ASSERT_TRUE(ChooseDesign(*s, *row, table.cls, DesignEnvironment{problem, designs, app().Random, false, {}}));
    EXPECT_EQ(s->sDesignName, "8-run Plackett-Burman");
    ASSERT_EQ(s->iNumRuns, mockmill::ClassicRuns);
    s->SetDataArray();
    problem.Studies.add(s, s->sKey);
    app().CurStudy = s;
    show(GridGroupedByResponse);

    const std::vector<int> results = runClassicToClipboard(4, 20250314);
    ASSERT_EQ(results.size(), 16u);
    rec->shown.clear();
    dg->EditPaste();
    EXPECT_TRUE(rec->shown.empty()) << "Paste asked a question";
    dg->UnLoadDataGrid();
    for (int run = 1; run <= s->iNumRuns; ++run) {
        // The switches the run sets, factor j on switch j, "On" up.
        int pattern = 0;
        for (int n = 1; n <= mockmill::SwitchCount; ++n)
            if (s->GetTreatmentLevelName(n, run) == u"On") pattern |= mockmill::SwitchBit(n);
        const auto* at = std::find(mockmill::ClassicPatterns.begin(), mockmill::ClassicPatterns.end(), pattern);
        ASSERT_NE(at, mockmill::ClassicPatterns.end()) << "run " << run;
        const int classicRun = int(at - mockmill::ClassicPatterns.begin());
        EXPECT_EQ(classicRun, run - 1) << "run " << run;
        for (int rep = 1; rep <= 2; ++rep)
            EXPECT_EQ(s->GetData(1, run, rep), float(results[size_t((rep - 1) * 8 + classicRun)]))
                << "run " << run << ", replication " << rep;
    }

    s->ANOVA_sRVkey = QStringLiteral("v1");
    s->ANOVA_fAlpha = 0.05f;
    s->ANOVA_iVariable = MeasureAverages;
    Statistics stats;
    const AnovaTable anova = ComputeANOVA(*s, stats);
    ASSERT_TRUE(anova.error.isEmpty()) << anova.error.toStdString();
    // Machine 4: +52 x 5 for switch 2, -30 x 5 for switch 4, times noise of
    // 0.8 to 1; nothing else.
    const std::vector<AnovaLine> named = significantContrasts(anova);
    ASSERT_EQ(named.size(), 2u);
    EXPECT_TRUE(named[0].source.startsWith(u"Extruder line 3 switch 2 (Off v On)"))
        << named[0].source.toStdString();
    EXPECT_GT(named[0].effect, 200.0f);
    EXPECT_TRUE(named[1].source.startsWith(u"Extruder line 3 switch 4 (Off v On)"))
        << named[1].source.toStdString();
    EXPECT_LT(named[1].effect, -100.0f);
}
