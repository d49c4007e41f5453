// The best-model search window over the regression model dialog, offscreen:
// a completed search marks its best model, shows it and copies it back (by
// Exit or the close box), its rows come in blocks and its print log heads
// every column, Stop keeps the rows without Cp, Exit and the close box
// during a search stop it before the window closes, too many candidates and
// refused models are reported once.

#include "analysis/regressoptions.h"
#include "analysisdialogs/frmapr.h"
#include "analysisdialogs/frmregress.h"
#include "mainwindow/windowfixture.h"
#include "platform/flexgrid.h"
#include "support/fakeprogress.h"
#include "stats/regressfixture.h"
#include "support/dialogdriver.h"
#include "support/factorystudy.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QToolTip>
#include "frame/settings.h"
#include "model/factor.h"
#include "model/problem.h"

namespace vx::test {
namespace {

class SearchWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        s = AddReferenceStudy(*app().ThisProblem(), QStringLiteral("a"));
        s->REGRESS_iModelType = RegressInteractions;
        s->REGRESS_iFlag = 0;
        app().CurStudy = s;
        app().TheStats().Compute(*s);
    }
    void TearDown() override {
        frmRegress::setSearchWindow(nullptr);
        setProgress(nullptr);
        MainWindowTest::TearDown();
    }

    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    static QStringList ticked(const frmRegress& d) {
        QStringList list;
        for (int r = 1; r < d.grdTerms->rows(); ++r)
            if (d.isTicked(r)) list << d.grdTerms->text(r, frmRegress::ColCode);
        return list;
    }
    static int marked(const frmAPR& w) {
        int count = 0;
        for (int r = 1; r < w.grdResults->rows(); ++r)
            if (w.grdResults->text(r, frmAPR::ColMark) == u"*") ++count;
        return count;
    }
    static int withCp(const frmAPR& w) {
        int count = 0;
        for (int r = 1; r < w.grdResults->rows(); ++r)
            if (!w.grdResults->text(r, frmAPR::ColCp).trimmed().isEmpty()) ++count;
        return count;
    }

    // The search of every one of the 63 models of the interactions model,
    // hierarchy off, in a window on the screen.
    static std::unique_ptr<frmAPR> allModelsShown(frmRegress& d) {
        click(d.optModel[RegressInteractions]);
        auto w = std::make_unique<frmAPR>(d);
        w->chkHierarchy->setChecked(false);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    std::shared_ptr<Study> s;
};

// The hierarchical subsets of A, B, C, A x B, A x C, B x C: one linear term
// alone (3), two with or without their product (3 x 2), all three with any
// of the three products (8): 17 of the 63.
TEST_F(SearchWindowTest, ACompletedSearchMarksTheBestAndCopiesItBack) {
    frmAPR::install();
    frmRegress d;
    click(d.optModel[RegressInteractions]);
    int listed = 0;
    QString best;
    auto ran = whenShown<frmAPR>([&](frmAPR& w) {
        EXPECT_EQ(w.lblModelType->text(), "Interactions");
        EXPECT_TRUE(w.chkHierarchy->isChecked());
        EXPECT_TRUE(w.chkCopyBack->isChecked());
        click(w.cmdStart);
        listed = w.grdResults->rows() - 1;
        EXPECT_EQ(withCp(w), listed);
        EXPECT_EQ(marked(w), 1);
        EXPECT_EQ(w.cmdStart->text(), "Start");
        ASSERT_GE(w.bestRow(), 1);
        best = w.grdResults->text(w.bestRow(), frmAPR::ColTerms);
        EXPECT_EQ(w.grdResults->cellBackColor(w.bestRow(), frmAPR::ColCp), QColor(255, 128, 128));
        EXPECT_EQ(w.grdResults->cellBackColor(w.bestRow(), frmAPR::ColTerms), QColor(255, 128, 128));
        EXPECT_EQ(w.grdResults->text(0, frmAPR::ColCp), "Cp");
        click(w.cmdExit);
    });
    click(d.cmdSearch);
    ASSERT_TRUE(*ran);
    EXPECT_EQ(listed, 17);
    // leaps' smallest Cp is A, B, C (data/leaps_search_a.txt).
    EXPECT_EQ(best.count(QStringLiteral(", ")), 2);
    EXPECT_EQ(ticked(d), (QStringList{"0", "1", "2", "3"}));
    EXPECT_EQ(d.miAPRflag, 1);
    EXPECT_TRUE(d.changed());
    EXPECT_FALSE(d.lblEquation->text().isEmpty());
    EXPECT_EQ(boxesShown(), 0);
}

// Stop keeps the rows without Cp or mark; a further press before the loop
// has returned starts nothing; Exit then copies nothing.
TEST_F(SearchWindowTest, StopKeepsTheRowsAndExitCopiesNothing) {
    frmRegress d;
    click(d.optModel[RegressInteractions]);
    frmAPR w(d);
    w.chkHierarchy->setChecked(false);
    setProgress(std::make_unique<ActAtStep>(5, [&] {
        click(w.cmdStart);
        EXPECT_EQ(w.cmdStart->text(), "Start");
        click(w.cmdStart);
    }));
    click(w.cmdStart);
    EXPECT_FALSE(w.running());
    EXPECT_EQ(w.grdResults->rows() - 1, 5);
    EXPECT_EQ(withCp(w), 0);
    EXPECT_EQ(marked(w), 0);
    EXPECT_EQ(w.cmdStart->text(), "Start");
    const QStringList before = ticked(d);
    click(w.cmdExit);
    EXPECT_EQ(d.miAPRflag, 0);
    EXPECT_EQ(ticked(d), before);
}

// Exit and the close box during a search stop it; the window closes only
// once the search has returned, and copies nothing.
TEST_F(SearchWindowTest, ExitOrCloseDuringASearchStopsItFirst) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        frmRegress d;
        click(d.optModel[RegressInteractions]);
        auto w = std::make_unique<frmAPR>(d);
        w->chkHierarchy->setChecked(false);
        w->show();
        bool visibleAfterAsk = false;
        setProgress(std::make_unique<ActAtStep>(3, [&] {
            if (way == 0) click(w->cmdExit);
            else w->close();
            visibleAfterAsk = w->isVisible();
        }));
        click(w->cmdStart);
        EXPECT_TRUE(visibleAfterAsk);
        EXPECT_EQ(w->grdResults->rows() - 1, 3);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 10000));
        EXPECT_EQ(d.miAPRflag, 0);
        setProgress(nullptr);
    }
}

// The close box after a completed search leaves as Exit does: the best
// model is copied back.
TEST_F(SearchWindowTest, TheCloseBoxAfterASearchCopiesTheBestBack) {
    frmRegress d;
    click(d.optModel[RegressInteractions]);
    frmAPR w(d);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    click(w.cmdStart);
    ASSERT_GE(w.bestRow(), 1);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(d.miAPRflag, 1);
    EXPECT_EQ(ticked(d), (QStringList{"0", "1", "2", "3"}));
}

// Hierarchy off, 63 models in a window showing a dozen rows: the list grows
// in blocks, not row by row, and when it stands the best model (A, B, C,
// the seventh) is the current row and in view, though the last row was
// shown while the list grew.
TEST_F(SearchWindowTest, RowsComeInBlocksAndTheBestIsShown) {
    frmRegress d;
    click(d.optModel[RegressInteractions]);
    frmAPR w(d);
    w.chkHierarchy->setChecked(false);
    w.resize(w.minimumSizeHint());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QSignalSpy inserted(w.grdResults->model(), &QAbstractItemModel::rowsInserted);
    click(w.cmdStart);
    const int listed = w.grdResults->rows() - 1;
    ASSERT_EQ(listed, 63);
    EXPECT_LT(inserted.count(), listed / 4);
    ASSERT_GE(w.bestRow(), 1);
    EXPECT_LT(w.bestRow(), listed - 20);
    EXPECT_EQ(w.grdResults->row(), w.bestRow());
    const QRect shown = w.grdResults->viewport()->rect();
    EXPECT_TRUE(shown.contains(w.grdResults->cellRect(w.bestRow(), frmAPR::ColTerms)));
}

// Every column of the print log under its own heading: the sum of squares
// under "SS", the number of terms under "NumTerms".
TEST_F(SearchWindowTest, ThePrintLogHeadsEveryColumn) {
    settings().PrintLog = dir.filePath(QStringLiteral("log.txt"));
    settings().ReportMode = 0;
    frmRegress d;
    click(d.optModel[RegressInteractions]);
    frmAPR w(d);
    click(w.cmdStart);
    click(w.cmdPrint);
    QFile f(settings().PrintLog);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(f.readAll()).split(QRegularExpression("\\r?\\n"));
    const int at = int(lines.indexOf(GetText(QStringLiteral("APRres"))));
    ASSERT_GE(at, 0);
    ASSERT_GT(lines.size(), at + 2);
    // The heading line and the first model's line (A alone), field by field.
    const QStringList head = lines[at + 1].split(u'\t');
    const QStringList first = lines[at + 2].split(u'\t');
    ASSERT_EQ(head.size(), 8) << lines[at + 1].toStdString();
    ASSERT_EQ(first.size(), 8);
    EXPECT_EQ(head[frmAPR::ColSS], "SS");
    EXPECT_EQ(head[frmAPR::ColNumTerms], "NumTerms");
    EXPECT_EQ(first[frmAPR::ColSS], w.grdResults->text(1, frmAPR::ColSS));
    EXPECT_EQ(first[frmAPR::ColNumTerms], "2");
}

// A Stop pressed as the search finishes reaches the window once the last
// models, Cp and the best are done: the click, queued during the last step,
// starts no second search.
TEST_F(SearchWindowTest, AStopQueuedAsTheSearchEndsStartsNothing) {
    frmRegress d;
    auto shown = allModelsShown(d);
    frmAPR& w = *shown;
    auto counting = std::make_unique<ActAtStep>(63, [&] {
        QTimer::singleShot(0, w.cmdStart, [&] { click(w.cmdStart); });
    });
    const ActAtStep& steps = *counting;
    setProgress(std::move(counting));
    click(w.cmdStart);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(steps.steps, 63);
    EXPECT_FALSE(w.running());
    EXPECT_EQ(w.cmdStart->text(), "Start");
    EXPECT_TRUE(w.cmdStart->isEnabled());
    EXPECT_EQ(w.grdResults->rows() - 1, 63);
    EXPECT_EQ(withCp(w), 63);
    EXPECT_EQ(marked(w), 1);
    // Start works again once the search has ended.
    click(w.cmdStart);
    EXPECT_EQ(steps.steps, 126);
    EXPECT_EQ(marked(w), 1);
}

// Factors of long names differing only at the end: the terms column can be
// widened by dragging its edge in the heading row, the window resized with
// a size grip and the grid (its terms column) grows with it; the window fits
// a 1,024 x 768 screen. Mean squares show the figures of the NumSF setting
// beside R-squared's four, and the mark column has a heading.
TEST_F(SearchWindowTest, LongTermsCanBeReadAndTheWindowResized) {
    Problem& p = *app().ThisProblem();
    for (int i = 1; i <= p.Factors.count(); ++i) {
        p.Factors.item(i)->sAbbr.clear();
        p.Factors.item(i)->sName = QStringLiteral("Temperature of zone %1").arg(i);
    }
    settings().NumSF = 4;
    frmRegress d;
    auto shown = allModelsShown(d);
    frmAPR& w = *shown;
    EXPECT_LE(w.frameGeometry().width(), 1024);
    EXPECT_LE(w.frameGeometry().height(), 768);
    EXPECT_TRUE(w.isSizeGripEnabled());
    click(w.cmdStart);
    ASSERT_EQ(w.grdResults->rows() - 1, 63);

    EXPECT_FALSE(w.grdResults->text(0, frmAPR::ColMark).trimmed().isEmpty());
    for (int r = 1; r < w.grdResults->rows(); ++r) {
        QString ms = w.grdResults->text(r, frmAPR::ColMSres);
        ms.remove(QRegularExpression(QStringLiteral("[Ee].*$")));
        ms.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        ms.remove(QRegularExpression(QStringLiteral("^0+")));
        EXPECT_LE(ms.size(), 4) << w.grdResults->text(r, frmAPR::ColMSres).toStdString();
    }

    // The window made wider: the grid and its terms column take the room.
    const int gridBefore = w.grdResults->width();
    const int termsBefore = w.grdResults->colWidth(frmAPR::ColTerms);
    w.resize(w.width() + 300, w.height() + 100);
    QCoreApplication::processEvents();
    EXPECT_GE(w.grdResults->width(), gridBefore + 290);
    EXPECT_GT(w.grdResults->colWidth(frmAPR::ColTerms), termsBefore);

    // The edge of the terms column dragged 250 pixels to the right in the
    // heading row.
    QWidget* port = w.grdResults->viewport();
    const QRect head = w.grdResults->cellRect(0, frmAPR::ColTerms);
    const QPoint edge(head.right() + 1, head.center().y());
    const int pixels = w.grdResults->cellRect(1, frmAPR::ColTerms).width();
    QTest::mousePress(port, Qt::LeftButton, {}, edge);
    QTest::mouseMove(port, edge + QPoint(125, 0));
    QTest::mouseMove(port, edge + QPoint(250, 0));
    QTest::mouseRelease(port, Qt::LeftButton, {}, edge + QPoint(250, 0));
    EXPECT_NEAR(w.grdResults->cellRect(1, frmAPR::ColTerms).width(), pixels + 250, 2);
}

TEST_F(SearchWindowTest, ThirtyOneCandidatesAreRefused) {
    frmRegress d;
    d.grdTerms->setRows(33);
    for (int r = 2; r < 33; ++r) {
        d.grdTerms->setText(r, frmRegress::ColCode, QString::number(r));
        d.grdTerms->setText(r, frmRegress::ColText, QStringLiteral("T%1").arg(r));
    }
    frmAPR w(d);
    click(w.cmdStart);
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(rec->shown[0].text, GetText(QStringLiteral("APRerr1")));
    EXPECT_EQ(w.cmdStart->text(), "Start");
    EXPECT_FALSE(w.running());
    EXPECT_EQ(w.grdResults->rows(), 1);
}

// The quadratic model of the 2^3 with centre runs: the squares are one
// column; the refused models are reported once, with their count.
TEST_F(SearchWindowTest, RefusedModelsAreReportedOnce) {
    frmRegress d;
    click(d.optModel[RegressQuadratic]);
    frmAPR w(d);
    w.chkHierarchy->setChecked(false);
    click(w.cmdStart);
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_TRUE(rec->shown[0].text.startsWith(QStringLiteral("256 ")));
    EXPECT_TRUE(rec->shown[0].text.contains(QStringLiteral("aliased")));
    EXPECT_EQ(w.grdResults->rows() - 1, 511 - 256);
    EXPECT_EQ(marked(w), 1);
}

// The best model of a search stands whole on lines of its own at every
// size; a model longer than its column shows its start with "…" and the
// whole of it a hover away.
void expectBestModelWhole(frmAPR& w) {
    FlexGrid& g = *w.grdResults;
    const int best = w.bestRow();
    const QString model = g.text(best, frmAPR::ColTerms);
    for (const QSize size : {QSize(600, 400), QSize(1024, 768), QSize(1600, 1200)}) {
        SCOPED_TRACE(size.width());
        w.resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(g.shownText(best, frmAPR::ColTerms), model);
        // Its row is as high as its lines.
        const QRect cell = g.visualRect(g.model()->index(best, frmAPR::ColTerms));
        QFontMetrics fm(g.font());
        const QRect needed = fm.boundingRect(cell.adjusted(3, 1, -4, -2), Qt::TextWordWrap, model);
        EXPECT_LE(needed.height(), cell.height() - 3) << model.toStdString();
        // The other rows: whole, or cut with "…" and whole a hover away.
        for (int r = 1; r < g.rows(); ++r) {
            if (r == best || g.shownText(r, frmAPR::ColTerms) == g.text(r, frmAPR::ColTerms)) continue;
            EXPECT_TRUE(g.shownText(r, frmAPR::ColTerms).endsWith(QChar(0x2026)));
            g.scrollTo(g.model()->index(r, frmAPR::ColTerms));
            const QRect at = g.visualRect(g.model()->index(r, frmAPR::ColTerms));
            QHelpEvent help(QEvent::ToolTip, at.center(), g.viewport()->mapToGlobal(at.center()));
            QCoreApplication::sendEvent(g.viewport(), &help);
            EXPECT_EQ(QToolTip::text(), g.text(r, frmAPR::ColTerms));
            QToolTip::hideText();
            break;
        }
    }
}

// The search over the quadratic model of the current study from the
// dialog d, run to its end.
std::unique_ptr<frmAPR> searchedQuadratic(frmRegress& d) {
    QTest::mouseClick(d.optModel[RegressQuadratic], Qt::LeftButton);
    auto w = std::make_unique<frmAPR>(d);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
    QTest::mouseClick(w->cmdStart, Qt::LeftButton);
    return w;
}

// A 3^3 of a surface in which every term of the quadratic model counts:
// the best model is the whole of it, nine terms of long abbreviations.
TEST_F(SearchWindowTest, TheBestModelIsShownWhole) {
    app().setThisProblem(std::make_shared<Problem>());
    std::vector<std::vector<int>> runs;
    std::vector<std::vector<float>> data;
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            for (int c = 1; c <= 3; ++c) {
                runs.push_back({a, b, c});
                const double x = a - 2, y = b - 2, z = c - 2;
                data.push_back({float(250000 + 9 * x + 7 * y + 5 * z + 4 * x * y + 3 * x * z + 6 * y * z +
                                      8 * x * x + 5 * y * y + 7 * z * z + 0.01 * ((a * 7 + b * 3 + c) % 5))});
            }
    auto t = AddRegressStudy(*app().ThisProblem(), {{"10", "20", "30"}, {"1", "2", "3"}, {"1", "2", "3"}}, runs, 1,
                             data);
    const char* abbreviations[] = {"Ofentemperatur", "Verweilzeit", "Spd"};
    for (int f = 1; f <= 3; ++f) app().ThisProblem()->Factors.item(f)->sAbbr = QString::fromLatin1(abbreviations[f - 1]);
    t->REGRESS_iModelType = RegressQuadratic;
    t->REGRESS_iFlag = 0;
    app().CurStudy = t;
    app().TheStats().Compute(*t);
    frmRegress d;
    auto w = searchedQuadratic(d);
    ASSERT_TRUE(w);
    ASSERT_GE(w->bestRow(), 1);
    const QString model = w->grdResults->text(w->bestRow(), frmAPR::ColTerms);
    EXPECT_EQ(model.count(QStringLiteral(", ")), 8) << model.toStdString();
    EXPECT_TRUE(model.endsWith(QStringLiteral("Spd x Spd"))) << model.toStdString();
    expectBestModelWhole(*w);
    click(w->cmdExit);
}

// The same on three-level studies of the factory generator, whose factors
// have long names that share a start or short abbreviations.
TEST_F(SearchWindowTest, TheBestModelOfFactoryStudiesIsShownWhole) {
    FactoryShape shape;
    shape.minFactors = 2;
    shape.maxFactors = 3;
    shape.minLevels = shape.maxLevels = 3;
    shape.allNumeric = true;
    shape.designs = FactoryFull;
    shape.emptyCells = shape.emptyRuns = 0;
    forEachFactorySeed({1, 2, 3, 5}, [&](uint64_t seed) {
        const FactoryStudy f = makeFactoryStudy(seed, shape);
        ASSERT_TRUE(f.study) << f.describe();
        f.install();
        SCOPED_TRACE(f.describe());
        Study& t = *f.study;
        t.REGRESS_sRVkey = QStringLiteral("v1");
        t.REGRESS_iModelType = RegressQuadratic;
        t.REGRESS_iFlag = 0;
        app().TheStats().Compute(t);
        frmRegress d;
        auto w = searchedQuadratic(d);
        ASSERT_TRUE(w);
        ASSERT_GE(w->bestRow(), 1);
        expectBestModelWhole(*w);
        click(w->cmdExit);
    });
}

} // namespace
} // namespace vx::test
