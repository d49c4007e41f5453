// The classic design's clipboard text, pasted with the data grid's Paste
// into a study of the same eight runs, lands run by run and replication by
// replication.

#include "manualticker.h"

#include "mainwindow/datagridfixture.h"
#include "simulator/runsequencer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <random>

using namespace vx;
using namespace vx::test;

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

    // A noisy classic run of two replications on machine 9.
    mockmill::MillState st;
    st.iMachine = 9;
    std::mt19937_64 gen(20240611);
    auto t = std::make_unique<mockmill::test::ManualTicker>();
    auto* ticker = t.get();
    mockmill::RunSequencer seq(
        st, [&gen] { return std::uniform_real_distribution<double>(0, 0.999)(gen); }, std::move(t));
    QSignalSpy results(&seq, &mockmill::RunSequencer::goFinished);
    QSignalSpy finished(&seq, &mockmill::RunSequencer::classicFinished);
    ASSERT_TRUE(seq.startClassic(2));
    ticker->runOut();
    ASSERT_EQ(finished.size(), 1);
    ASSERT_EQ(results.size(), 16);

    QGuiApplication::clipboard()->setText(finished[0][0].toString());
    rec->shown.clear();
    dg->EditPaste();
    EXPECT_TRUE(rec->shown.empty()) << "Paste asked a question";
    dg->UnLoadDataGrid();
    for (int rep = 1; rep <= 2; ++rep)
        for (int run = 1; run <= 8; ++run)
            EXPECT_EQ(classic->GetData(1, run, rep),
                      float(results[(rep - 1) * 8 + run - 1][0].toInt()))
                << "run " << run << ", replication " << rep;
}
