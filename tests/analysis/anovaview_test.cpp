// The ANOVA node of the problem tree, driven offscreen: the table in the
// main window's grid, the options dialog with its pooling panel, the print
// log, and an analysis that cannot run.

#include "views/dispatcher.h"
#include "analysis/anovatable.h"
#include "analysisdialogs/frmanova.h"
#include "platform/valuetext.h"
#include "anovafixture.h"
#include "frame/printlog.h"
#include "mainwindow/windowfixture.h"
#include "platform/flexgrid.h"
#include "support/dialogdriver.h"
#include "support/factorystudy.h"
#include "support/gridtexts.h"
#include "support/pressdocument.h"

#include "platform/bgrcolor.h"
#include "support/userlocale.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolTip>

namespace vx::test {
namespace {

// Two studies of the 2^3 design in standard order, filled from the formula
// of anovafixture.h: s1 with two replications (the numbers of
// anovatable_test.cpp), s2 with one.
std::shared_ptr<Problem> makeAnovaDocument() {
    auto p = PressTrial({{QStringLiteral("Yield"), 50}}, 3);
    for (int n = 1; n <= 2; ++n) {
        auto s = AddPressStudy(
            *p, {.key = QStringLiteral("s%1").arg(n),
                 .name = n == 1 ? QStringLiteral("Replicated") : QStringLiteral("Screening"),
                 .design = QStringLiteral("Full factorial 2^3"),
                 .factors = 3,
                 .runs = 8,
                 .reps = n == 1 ? 2 : 1});
        AddInteractionContrasts(*s);
        FillFirstResponse(*s, [](int r, int k) {
            return formulaValue({(r & 1) + 1, (r >> 1 & 1) + 1, (r >> 2 & 1) + 1, 0}, k, 0);
        });
        s->ANOVA_sRVkey = QStringLiteral("v1");
        s->ANOVA_fAlpha = 0.05f;
    }
    p->bChanged = false;
    return p;
}

class AnovaViewTest : public MainWindowTest {
protected:
    frmMain& open() {
        frmMain& m = window();
        doc = makeAnovaDocument();
        m.ProblemToTree();
        return m;
    }
    // The grid row whose column 0 holds the contrast word; -1 when none does.
    int rowOf(const QString& word) const {
        const FlexGrid& g = *w->grdMain;
        for (int r = 1; r < g.rows(); ++r)
            if (g.text(r, 0) == word && g.text(r, 1) != word) return r;
        return -1;
    }
    std::shared_ptr<Problem> doc;
};

TEST_F(AnovaViewTest, TheNodeShowsTheTableAndTheDialogMovesItsMarks) {
    frmMain& m = open();
    click(QStringLiteral("z1+2"));
    EXPECT_EQ(app().CurView, "ANOVA");
    const FlexGrid& g = *m.grdMain;
    EXPECT_TRUE(g.isVisible());
    EXPECT_FALSE(g.isEditable());
    EXPECT_EQ(g.text(1, 0), " ANOVA of Yield (averages) at significance level alpha = " + shownNumber("0.05"));
    // The numbers of statsmodels' anova_lm (anovatable_test.cpp), NumSF 4.
    ASSERT_GT(rowOf("A"), 0);
    EXPECT_EQ(g.text(rowOf("A"), 2), shownNumber("114.2"));
    EXPECT_EQ(g.text(rowOf("A"), 6), "*");
    EXPECT_EQ(g.text(rowOf("BC"), 6), "");
    EXPECT_EQ(g.text(rowOf("BC"), 8), shownNumber("0.256"));
    EXPECT_EQ(g.cellBackColor(rowOf("A"), 5), colorFromBgr(settings().ANOVAHighlights));
    EXPECT_EQ(g.cellBackColor(1, 3), colorFromBgr(settings().ANOVATitles));
    EXPECT_GE(g.colWidth(1), 2000); // at least the set width, wider for a longer text
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_GT(g.rowHeight(2), 0); // no row is hidden

    // Options: alpha 0.3 makes BC significant; the document is changed.
    auto ran = whenShown<frmANOVA>([](frmANOVA& d) {
        EXPECT_EQ(d.windowTitle(), "ANOVA analysis: Replicated");
        EXPECT_EQ(d.cmbRV->currentText(), "Yield");
        EXPECT_EQ(d.txtAlpha->text(), shownNumber("0.05"));
        EXPECT_FALSE(d.cmdPooling->isEnabled()); // replicated
        EXPECT_FALSE(d.changed());
        d.txtAlpha->setText(shownNumber("0.3")); // as the user types it
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    click(QStringLiteral("z1+2"), Qt::RightButton);
    EXPECT_TRUE(*ran);
    EXPECT_EQ(doc->Studies.item(1)->ANOVA_fAlpha, 0.3f);
    EXPECT_TRUE(doc->bChanged);
    EXPECT_EQ(g.text(rowOf("BC"), 6), "*");
    EXPECT_EQ(g.text(1, 0), " ANOVA of Yield (averages) at significance level alpha = " + shownNumber("0.3"));

    // Cancel leaves the study and its changed flag alone.
    doc->bChanged = false;
    ran = whenShown<frmANOVA>([](frmANOVA& d) {
        d.txtAlpha->setText(QStringLiteral("0.01"));
        d.optVar[1]->click();
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    click(QStringLiteral("z1+2"), Qt::RightButton);
    EXPECT_TRUE(*ran);
    EXPECT_EQ(doc->Studies.item(1)->ANOVA_fAlpha, 0.3f);
    EXPECT_EQ(doc->Studies.item(1)->ANOVA_iVariable, 0);
    EXPECT_FALSE(doc->bChanged);

    // A refused OK: the dialog stays with its message, nothing is written.
    ran = whenShown<frmANOVA>([this](frmANOVA& d) {
        d.txtAlpha->setText(QStringLiteral("1"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(rec->shown.back().text, GetText("ANOVAerr1"));
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    click(QStringLiteral("z1+2"), Qt::RightButton);
    EXPECT_TRUE(*ran);
    EXPECT_EQ(doc->Studies.item(1)->ANOVA_fAlpha, 0.3f);
}

// Long factor names and levels widen the columns of the table: no text is
// cut but a source that the room beside the numbers cannot hold, which
// shows its start with "…".
TEST_F(AnovaViewTest, LongTextsWidenTheirColumns) {
    frmMain& m = open();
    const char* names[] = {"Temperature zone", "Pressure setting", "Feed rate"};
    for (int f = 1; f <= 3; ++f) {
        Factor& fac = *doc->Factors.item(f);
        fac.sName = QString::fromLatin1(names[f - 1]);
        fac.Levels[0].sName = QStringLiteral("220.5");
        fac.Levels[1].sName = QStringLiteral("250.75");
    }
    Study& s = *doc->Studies.item(1);
    for (int c = 1; c <= 3; ++c) s.SetContrastMeaning(*s.Contrasts.item(c == 3 ? 4 : c), c);
    click(QStringLiteral("z1+2"));
    ASSERT_EQ(app().CurView, "ANOVA");
    for (const QString& cut : cutTexts(*m.grdMain)) {
        const QStringList at = cut.section(u':', 0, 0).split(u',');
        EXPECT_EQ(at.value(1), QStringLiteral("1")) << cut.toStdString();
        EXPECT_TRUE(m.grdMain->shownText(at.value(0).toInt(), 1).endsWith(QChar(0x2026))) << cut.toStdString();
    }
}

TEST_F(AnovaViewTest, PoolingPanelCountsAndWritesOnlyAtOk) {
    frmMain& m = open();
    Study& s2 = *doc->Studies.item(2);
    // AC made all zero: it shows 0, not its neighbour's sum of squares.
    for (int r = 1; r <= 8; ++r) s2.Contrasts.item(5)->fSetLevel(r, 0.0f);
    Statistics st;
    st.Compute(s2);
    const AnovaTable table = ComputeANOVA(s2, st);
    auto ran = whenShown<frmANOVA>([&](frmANOVA& d) {
        ASSERT_TRUE(d.cmdPooling->isEnabled());
        EXPECT_FALSE(d.poolingShown());
        QTest::mouseClick(d.cmdPooling, Qt::LeftButton);
        EXPECT_TRUE(d.poolingShown());
        EXPECT_EQ(d.cmdPooling->text(), GetText("ANOVAmsg2"));
        // The panel lists the table's own sums of squares, unrounded.
        int listed = 0;
        for (const AnovaLine& l : table.lines) {
            if (l.kind != AnovaLine::Kind::Contrast) continue;
            ++listed;
            EXPECT_EQ(d.grdPool->text(listed, 1), l.word);
            EXPECT_EQ(d.grdPool->text(listed, 2), FormatSFn(4, l.ss)) << l.word.toStdString();
        }
        EXPECT_EQ(listed, 7);
        EXPECT_EQ(d.grdPool->text(5, 2), FormatSFn(4, 0.0f));
        EXPECT_EQ(d.grdPool->text(7, 1), "ABC");
        const float total = d.totalSS();
        EXPECT_GT(total, 0.0f);
        // Ticking ABC, then clearing it again, with the space bar.
        d.grdPool->setFocus();
        d.grdPool->select(7, 0);
        QTest::keyClick(d.grdPool, Qt::Key_Space);
        EXPECT_EQ(d.pooledDF(), 1.0f);
        EXPECT_GT(d.pooledSS(), 0.0f);
        EXPECT_EQ(d.lblPooling->text(), "ABC");
        QTest::keyClick(d.grdPool, Qt::Key_Space);
        EXPECT_EQ(d.pooledDF(), 0.0f);
        EXPECT_EQ(d.pooledSS(), 0.0f);
        EXPECT_EQ(d.lblErrorSS->text(), "0");
        // Ticks are the dialog's own until OK: BC and ABC, then Cancel.
        d.grdPool->select(6, 0);
        QTest::keyClick(d.grdPool, Qt::Key_Space);
        d.grdPool->select(7, 0);
        QTest::keyClick(d.grdPool, Qt::Key_Space);
        EXPECT_TRUE(d.changed());
        EXPECT_FALSE(s2.Contrasts.item(7)->bPooled);
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    click(QStringLiteral("z2+2"), Qt::RightButton);
    EXPECT_TRUE(*ran);
    for (const auto& c : s2.Contrasts)
        EXPECT_FALSE(c->bPooled);
    EXPECT_FALSE(doc->bChanged);

    // OK with nothing pooled warns once; OK with BC and ABC pools them.
    ran = whenShown<frmANOVA>([this](frmANOVA& d) {
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(rec->shown.back().kind, BoxKind::Info);
        d.grdPool->select(6, 0);
        QTest::keyClick(d.grdPool, Qt::Key_Space);
        d.grdPool->select(7, 0);
        QTest::keyClick(d.grdPool, Qt::Key_Space);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    click(QStringLiteral("z2+2"), Qt::RightButton);
    EXPECT_TRUE(*ran);
    EXPECT_TRUE(s2.Contrasts.item(6)->bPooled);
    EXPECT_TRUE(s2.Contrasts.item(7)->bPooled);
    EXPECT_TRUE(doc->bChanged);
    // The table shows the pooled error on 2 degrees of freedom.
    const FlexGrid& g = *m.grdMain;
    EXPECT_EQ(rowOf("BC"), -1);
    bool pooledRow = false;
    for (int r = 1; r < g.rows(); ++r)
        if (g.text(r, 1) == GetText("Pooled")) pooledRow = g.text(r, 3) == "2";
    EXPECT_TRUE(pooledRow);

    // A blocked design offers no pooling and analyses the run averages only.
    s2.iDesFlag |= DesBlocked;
    ran = whenShown<frmANOVA>([](frmANOVA& d) {
        EXPECT_FALSE(d.cmdPooling->isEnabled());
        EXPECT_FALSE(d.poolingPossible());
        EXPECT_TRUE(d.optVar[0]->isChecked());
        EXPECT_FALSE(d.optVar[1]->isEnabled());
        EXPECT_FALSE(d.optVar[2]->isEnabled());
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    click(QStringLiteral("z2+2"), Qt::RightButton);
    EXPECT_TRUE(*ran);
    EXPECT_TRUE(s2.Contrasts.item(6)->bPooled);
}

TEST_F(AnovaViewTest, AddToPrintLogWritesTheTable) {
    settings().PrintLog = dir.filePath(QStringLiteral("log.txt"));
    frmMain& m = open();
    click(QStringLiteral("z1+2"));
    ASSERT_TRUE(m.toolButton(QStringLiteral("AddLog"))->isEnabled());
    m.toolButton(QStringLiteral("AddLog"))->trigger();
    QFile log(settings().PrintLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(text.contains("ANOVA of Yield (averages)"));
    EXPECT_TRUE(text.contains("Replicated"));
    EXPECT_TRUE(text.contains(shownNumber("114.2"))); // printed for the user
}

TEST_F(AnovaViewTest, AnAnalysisThatCannotRunSaysWhy) {
    frmMain& m = open();
    Study& s1 = *doc->Studies.item(1);
    for (int k = 1; k <= 2; ++k) s1.SetData(1, 3, k, MissingValue);
    click(QStringLiteral("z1+2"));
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(rec->shown[0].text, "At least one full replication is missing - cannot perform ANOVA");
    EXPECT_NE(app().CurView, "ANOVA");
    // A view the program does not have yet says so.
    click(QStringLiteral("z1+10"));
    EXPECT_EQ(app().CurView, "");
    (void)m;
}

TEST_F(AnovaViewTest, NotReadyOpensTheDialogUntilTheSettingsSuffice) {
    open();
    Study& s1 = *doc->Studies.item(1);
    s1.ANOVA_sRVkey.clear();
    // The dialog opens with the first response; OK shows the table.
    auto ran = whenShown<frmANOVA>([](frmANOVA& d) {
        EXPECT_EQ(d.cmbRV->currentText(), "Yield");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    click(QStringLiteral("z1+2"));
    EXPECT_TRUE(*ran);
    EXPECT_EQ(s1.ANOVA_sRVkey, "v1");
    EXPECT_EQ(app().CurView, "ANOVA");
    // The response the load chose is a change of the document.
    EXPECT_TRUE(doc->bChanged);

    // So is averages in place of a stored measure the study cannot give;
    // OK with the stored settings as they were is none.
    Study& s2 = *doc->Studies.item(2);
    s2.ANOVA_iVariable = MeasureStdDevs;
    doc->bChanged = false;
    ran = whenShown<frmANOVA>([](frmANOVA& d) {
        EXPECT_TRUE(d.optVar[0]->isChecked());
        EXPECT_FALSE(d.optVar[1]->isEnabled());
        // The MSD from the numeric target needs run deviations: one replication has none.
        EXPECT_FALSE(d.optVar[2]->isEnabled());
        QTest::mouseClick(d.cmdOK, Qt::LeftButton); // the notice: nothing pooled
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    click(QStringLiteral("z2+2"), Qt::RightButton);
    EXPECT_TRUE(*ran);
    EXPECT_EQ(s2.ANOVA_iVariable, MeasureAverages);
    EXPECT_TRUE(doc->bChanged);
    doc->bChanged = false;
    ran = whenShown<frmANOVA>([](frmANOVA& d) { QTest::mouseClick(d.cmdOK, Qt::LeftButton); });
    click(QStringLiteral("z1+2"), Qt::RightButton);
    EXPECT_TRUE(*ran);
    EXPECT_FALSE(doc->bChanged);
}

// A study of long factor and level names: the Source column gives way at
// 1,024 x 768 and 1,600 x 1,200, so that every number column stands in view
// beside it, and a description longer than its column shows its start with
// "…" and the whole text a hover away. Where the grid has room, the column
// is as wide as its longest text.
TEST_F(AnovaViewTest, NumberColumnsStayInViewBesideLongSources) {
    frmMain& m = window();
    auto p = PressTrial({{QStringLiteral("Zugfestigkeit nach Alterung (kN)"), 50}}, 3);
    const QString levels[3][2] = {
        {QStringLiteral("Walzstraße Süd Linie 3 – Ofen A"), QStringLiteral("Walzstraße Nord Linie 4 – Ofen C")},
        {QStringLiteral("Batch 2026-11-03 Frühschicht"), QStringLiteral("Batch 2026-11-03 Spätschicht")},
        {QStringLiteral("Kühlstrecke mit Sprühnebel"), QStringLiteral("Kühlstrecke ohne Sprühnebel")}};
    for (int f = 1; f <= 3; ++f) {
        Factor& factor = *p->Factors.item(f);
        factor.sName = QStringLiteral("Einflussgröße der Walzstraße Nummer %1").arg(f);
        for (int l = 0; l < 2; ++l) factor.Levels[size_t(l)].sName = levels[f - 1][l];
    }
    auto s = AddPressStudy(*p, {.key = QStringLiteral("s1"), .name = QStringLiteral("Walzversuch"),
                                .design = QStringLiteral("Full factorial 2^3"), .factors = 3, .runs = 8, .reps = 2});
    AddInteractionContrasts(*s);
    for (const auto& c : s->Contrasts)
        if (c->sName.size() == 1) {
            c->iMain = int16_t(c->sName[0].unicode() - u'A' + 1);
            c->sMain = QStringLiteral("1v2");
        }
    FillFirstResponse(*s, [](int r, int k) {
        return formulaValue({(r & 1) + 1, (r >> 1 & 1) + 1, (r >> 2 & 1) + 1, 0}, k, 0);
    });
    s->ANOVA_sRVkey = QStringLiteral("v1");
    s->ANOVA_fAlpha = 0.05f;
    m.ProblemToTree();
    FlexGrid& g = *m.grdMain;
    const auto sourceRow = [&] {
        for (int r = 1; r < g.rows(); ++r)
            if (g.text(r, 0) == u"A" && g.text(r, 1).contains(levels[0][1])) return r;
        return -1;
    };
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1200), QSize(600, 400)}) {
        SCOPED_TRACE(size.width());
        m.resize(size);
        m.showPlaced();
        click(QStringLiteral("z1+2"));
        QCoreApplication::processEvents();
        ASSERT_EQ(app().CurView, "ANOVA");
        const int row = sourceRow();
        ASSERT_GT(row, 0);
        const QString source = g.text(row, 1);
        EXPECT_EQ(g.horizontalScrollBar()->value(), 0);
        const int room = g.viewport()->width();
        if (size.width() >= 1024) {
            // Source, SS, df, MS, F, *, effect, p and % of SS in view.
            for (int c = 0; c <= 9; ++c)
                EXPECT_LE(g.columnViewportPosition(c) + g.columnWidth(c), room) << "column " << c;
        }
        // The description cut with "…" where it is longer than its column,
        // the whole of it a hover away; whole where it fits.
        const QRect cell = g.visualRect(g.model()->index(row, 1));
        const bool cut = g.shownText(row, 1) != source;
        if (cut) {
            EXPECT_TRUE(g.shownText(row, 1).endsWith(QChar(0x2026))) << g.shownText(row, 1).toStdString();
            QHelpEvent help(QEvent::ToolTip, cell.center(), g.viewport()->mapToGlobal(cell.center()));
            QCoreApplication::sendEvent(g.viewport(), &help);
            EXPECT_EQ(QToolTip::text(), source);
            QToolTip::hideText();
        }
        if (size.width() == 600) {
            EXPECT_TRUE(cut);
        }
        // The stored text is the whole description.
        EXPECT_TRUE(source.contains(levels[0][0]) && source.contains(levels[0][1])) << source.toStdString();
    }

    // Replicated studies of the factory generator, at 1,024 x 768 and
    // 1,600 x 1,200: every number column in view, and a text cut only in
    // the Source column, with "…" and whole under the mouse.
    FactoryShape shape;
    shape.minReps = 2;
    shape.emptyCells = shape.emptyRuns = 0;
    forEachFactorySeed({1, 2, 3}, [&](uint64_t seed) {
        const FactoryStudy f = makeFactoryStudy(seed, shape);
        ASSERT_TRUE(f.study) << f.describe();
        f.install();
        SCOPED_TRACE(f.describe());
        f.study->ANOVA_sRVkey = QStringLiteral("v1");
        f.study->ANOVA_fAlpha = 0.05f;
        m.ProblemToTree();
        for (const QSize size : {QSize(1024, 768), QSize(1600, 1200)}) {
            SCOPED_TRACE(size.width());
            m.resize(size);
            m.showPlaced();
            click(QStringLiteral("z1+2"));
            QCoreApplication::processEvents();
            ASSERT_EQ(app().CurView, "ANOVA") << boxesShown();
            const int room = g.viewport()->width();
            for (int c = 0; c <= 9; ++c)
                EXPECT_LE(g.columnViewportPosition(c) + g.columnWidth(c), room) << "column " << c;
            for (const QString& cut : cutTexts(g)) {
                const QStringList at = cut.section(u':', 0, 0).split(u',');
                const int r = at.value(0).toInt();
                EXPECT_EQ(at.value(1), QStringLiteral("1")) << cut.toStdString();
                if (at.value(1) != u"1" || g.mergedRange(r, 1).colCount() > 1) continue;
                EXPECT_TRUE(g.shownText(r, 1).endsWith(QChar(0x2026))) << cut.toStdString();
                g.scrollTo(g.model()->index(r, 1));
                const QRect cell = g.visualRect(g.model()->index(r, 1));
                QHelpEvent help(QEvent::ToolTip, cell.center(), g.viewport()->mapToGlobal(cell.center()));
                QCoreApplication::sendEvent(g.viewport(), &help);
                EXPECT_EQ(QToolTip::text(), g.text(r, 1));
                QToolTip::hideText();
            }
        }
    });
}

} // namespace
} // namespace vx::test
