// The nodes of the plots of level averages and of the contrast screening
// charts, driven offscreen in the main window: their pages, their option
// dialogs (with the data filter dialog of the effects plot), Edit then OK
// redrawing the page, and their items on the multi-chart page.

#include "views/dispatcher.h"
#include "analysis/prerequisites.h"
#include "analysisdialogs/frmfilter.h"
#include "analysisdialogs/frmfxplot.h"
#include "analysisdialogs/frmmmp.h"
#include "analysisdialogs/frmresponse.h"
#include "guibase/frmlist.h"
#include "platform/flexgrid.h"
#include "analysisdialogs/frmscree.h"
#include "charts/chartpage.h"
#include "mainwindow/analysiscommands.h"
#include "platform/chartpane.h"
#include "support/dialogdriver.h"
#include "support/gridtexts.h"
#include "support/pressdocument.h"
#include "viewfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScreen>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vx::test {
namespace {

// The factor picker with every entry after the first ticked, then OK.
void tickEveryEntry(frmList& l) {
    for (int i = 1; i < l.chkItem.size(); ++i) l.chkItem[i]->setChecked(true);
    QTest::mouseClick(l.cmdOK, Qt::LeftButton);
}

// s1: the 2^3 in standard order, two replications, every interaction
// contrast; its ANOVA on Yield, whose target is 50.
std::shared_ptr<Problem> makeEffectsDocument() {
    auto p = PressTrial({{QStringLiteral("Yield"), 50, QStringLiteral("Y")}}, 4, true);
    auto s = AddPressStudy(*p, {.key = QStringLiteral("s1"),
                                .name = QStringLiteral("Replicated"),
                                .design = QStringLiteral("Eight runs"),
                                .factors = 3,
                                .runs = 8,
                                .reps = 2});
    AddInteractionContrasts(*s);
    FillFirstResponse(*s, [](int r, int k) {
        return 50.0f + 3.0f * float(r & 1) - 2.0f * float(r >> 1 & 1) + float(r >> 2 & 1) +
               0.3f * float((r * 7 + k * 3) % 5) - 0.6f;
    });
    s->ANOVA_sRVkey = QStringLiteral("v1");
    s->ANOVA_sCharts = QStringLiteral("2,0");
    s->MMP_sRVkey = QStringLiteral("v1");
    s->MMP_bStdDevChart = true;
    s->FXPLOT_sRVkey = QStringLiteral("v1");
    s->FXPLOT_sF1Key = QStringLiteral("f1");
    s->FXPLOT_sFilter = QStringLiteral("0;0,2;1");
    // s2: four runs of two factors, one replication, no contrasts.
    auto s2 = AddPressStudy(*p, {.key = QStringLiteral("s2"),
                                 .name = QStringLiteral("Single"),
                                 .design = QStringLiteral("Four runs"),
                                 .factors = 2,
                                 .runs = 4,
                                 .reps = 1});
    FillFirstResponse(*s2, [](int r, int) { return 40.0f + float(r); });
    // s3: sixteen runs of four factors, one replication.
    auto s3 = AddPressStudy(*p, {.key = QStringLiteral("s3"),
                                 .name = QStringLiteral("Four factors"),
                                 .design = QStringLiteral("Sixteen runs"),
                                 .factors = 4,
                                 .runs = 16,
                                 .reps = 1});
    FillFirstResponse(*s3, [](int r, int) { return 30.0f + float(r % 5); });
    p->bChanged = false;
    return p;
}

class EffectsViewTest : public AnalysisViewTest {
protected:
    frmMain& open() {
        frmMain& m = openDocument(makeEffectsDocument);
        app().CurStudy = doc->Studies.item(1);
        return m;
    }
    Study& study() const { return *doc->Studies.item(1); }
    static std::vector<int32_t> kinds() {
        std::vector<int32_t> out;
        for (const auto& c : chartPage().Charts)
            if (c->ChartType != ChartBlank) out.push_back(c->ChartType);
        return out;
    }
};

// ------------------------------------------------------------ screening

// The node draws the charts of the list in its order; a click on a Pareto
// bar names its contrast's factors; the page is kept as a picture.
TEST_F(EffectsViewTest, TheScreeningNode) {
    frmMain& m = open();
    click(QStringLiteral("z1+13"));
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(app().CurView, "Scree");
    EXPECT_EQ(kinds(), (std::vector<int32_t>{ChartPareto, ChartScree}));
    m.picMain->image().save(buildTreeFile(QStringLiteral("tests/pareto_page.png")));
    const Chart& pareto = *chartPage().Charts.item(1);
    ASSERT_EQ(pareto.DataPoints.size(), 7u);
    const DataPoint& bar = pareto.DataPoints[0];
    EXPECT_EQ(bar.sId, "A");
    const QPoint at(bar.iWhereX, bar.iWhereY + 3);
    QTest::mousePress(m.picMain, Qt::LeftButton, {}, at);
    EXPECT_EQ(m.lblMsg->text(), bar.sId2);
    QTest::mouseRelease(m.picMain, Qt::LeftButton, {}, at);
}

// The dialog shows the ANOVA's response; a stored "2,0" opens with two
// boxes ticked and OK writes "0,2" without marking the document changed;
// nothing ticked is refused; Edit then OK draws the new list.
TEST_F(EffectsViewTest, TheScreeningOptions) {
    open();
    auto unchanged = whenShown<frmScree>([](frmScree& d) {
        EXPECT_EQ(d.windowTitle(), "ANOVA graphics: Replicated");
        EXPECT_EQ(d.lblRV->text(), "Yield");
        EXPECT_TRUE(d.chkScree->isChecked());
        EXPECT_FALSE(d.chkLHNPP->isChecked());
        EXPECT_TRUE(d.chkPareto->isChecked());
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    EXPECT_TRUE(frmScree().showModal());
    ASSERT_TRUE(*unchanged);
    EXPECT_EQ(study().ANOVA_sCharts, "0,2");
    EXPECT_FALSE(doc->bChanged);

    auto edited = whenShown<frmScree>([this](frmScree& d) {
        d.chkScree->click();
        d.chkPareto->click();
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(boxesShown(), 1);
        EXPECT_EQ(rec->shown[0].text, GetText("ANOMerr1"));
        d.chkLHNPP->click();
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    click(QStringLiteral("z1+13"), Qt::RightButton);
    ASSERT_TRUE(*edited);
    EXPECT_EQ(study().ANOVA_sCharts, "1");
    EXPECT_TRUE(doc->bChanged);
    EXPECT_EQ(app().CurView, "Scree");
    EXPECT_EQ(kinds(), std::vector<int32_t>{ChartNormalEffects});
}

// The screening items of a multi-chart page: the scree plot and the
// normal plot of effects.
TEST_F(EffectsViewTest, ScreeningMultiChartItems) {
    open();
    study().sMultiChart = QStringLiteral("13+,14+");
    ShowMultiChart(*w->analysis);
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(kinds(), (std::vector<int32_t>{ChartScree, ChartNormalEffects}));
}

// ------------------------------------------------------- marginal means

// The node draws the means and, when asked, the deviations after them.
TEST_F(EffectsViewTest, TheMarginalMeansNode) {
    frmMain& m = open();
    click(QStringLiteral("z1+6"));
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(app().CurView, "MMP");
    ASSERT_EQ(kinds(), (std::vector<int32_t>{ChartMarginalMeans, ChartMarginalMeans}));
    EXPECT_EQ(chartPage().Charts.item(2)->sTextType, "SD");
    m.picMain->image().save(buildTreeFile(QStringLiteral("tests/marginal_means_page.png")));
    study().sMultiChart = QStringLiteral("3+S");
    ShowMultiChart(*w->analysis);
    ASSERT_EQ(kinds(), std::vector<int32_t>{ChartMarginalMeans});
    EXPECT_EQ(chartPage().Charts.item(1)->sTextType, "SD");
}

// Stored flags 3 open as main effects and lose bit 2 on OK; one
// replication and no contrasts: main effects only, no deviations, and the
// study's deviation chart is off even after Cancel.
TEST_F(EffectsViewTest, TheMarginalMeansOptions) {
    open();
    study().MMP_flags = 3;
    auto kept = whenShown<frmMMP>([](frmMMP& d) {
        EXPECT_EQ(d.windowTitle(), "Marginal means plot: Replicated");
        EXPECT_EQ(d.cmbRV->currentText(), "Yield");
        EXPECT_TRUE(d.optWhat[1]->isChecked());
        EXPECT_TRUE(d.optWhat[0]->isEnabled());
        EXPECT_TRUE(d.chkIncSD->isEnabled());
        EXPECT_TRUE(d.chkIncSD->isChecked());
        EXPECT_FALSE(d.chkReduce->isChecked());
        EXPECT_FALSE(d.changed());
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    ComputeStudyStats();
    EXPECT_TRUE(frmMMP().showModal());
    ASSERT_TRUE(*kept);
    EXPECT_EQ(study().MMP_flags, 1);
    EXPECT_FALSE(doc->bChanged);

    Study& single = *doc->Studies.item(2);
    single.MMP_flags = 0;
    single.MMP_bStdDevChart = true;
    app().CurStudy = doc->Studies.item(2);
    auto cancelled = whenShown<frmMMP>([](frmMMP& d) {
        EXPECT_TRUE(d.optWhat[1]->isChecked());
        EXPECT_FALSE(d.optWhat[0]->isEnabled());
        EXPECT_FALSE(d.chkIncSD->isEnabled());
        d.chkReduce->click();
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    ComputeStudyStats();
    EXPECT_FALSE(frmMMP().showModal());
    ASSERT_TRUE(*cancelled);
    EXPECT_FALSE(single.MMP_bStdDevChart);
    EXPECT_EQ(single.MMP_flags, 0);

    // Edit then OK draws the plot again; the reduced font writes bit 8.
    auto reduced = whenShown<frmMMP>([](frmMMP& d) {
        d.chkReduce->click();
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    click(QStringLiteral("z2+6"), Qt::RightButton);
    ASSERT_TRUE(*reduced);
    EXPECT_EQ(single.MMP_flags, 9);
    EXPECT_EQ(app().CurView, "MMP");
    EXPECT_EQ(kinds(), std::vector<int32_t>{ChartMarginalMeans});
    EXPECT_EQ(chartPage().Charts.item(1)->fValue, 1.0f);
}

// ---------------------------------------------------------- effects plot

// One chart per filter of the study's list.
TEST_F(EffectsViewTest, TheEffectsNode) {
    frmMain& m = open();
    click(QStringLiteral("z1+4"));
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(app().CurView, "FXPlot");
    EXPECT_EQ(kinds(), (std::vector<int32_t>{ChartEffects1, ChartEffects1}));
    m.picMain->image().save(buildTreeFile(QStringLiteral("tests/effects_page.png")));
    study().sMultiChart = QStringLiteral("5+2;2");
    ShowMultiChart(*w->analysis);
    ASSERT_EQ(kinds(), std::vector<int32_t>{ChartEffects1});
    EXPECT_TRUE(chartPage().Charts.item(1)->sText1.endsWith(u"= 20"));
}

// Three factors ticked are refused and change nothing; two give an
// interaction plot whose filters start from all data; the filter dialog
// offers the third factor only; Cancel leaves the study as it was.
TEST_F(EffectsViewTest, TheEffectsOptionsAreWorkingCopies) {
    open();
    auto ran = whenShown<frmFXplot>([this](frmFXplot& d) {
        EXPECT_EQ(d.windowTitle(), "Effects plot: Replicated");
        EXPECT_EQ(d.lblFactors->text(), "Factor 1");
        EXPECT_FALSE(d.cmdFlip->isEnabled());
        EXPECT_EQ(d.lblFilter->text(), "All Data, Factor 2 = 10");
        whenShown<frmList>(tickEveryEntry);
        QTest::mouseClick(d.cmdBrowse, Qt::LeftButton);
        ASSERT_EQ(boxesShown(), 1);
        EXPECT_EQ(rec->shown[0].text, GetText("FXerr1"));
        EXPECT_EQ(d.lblFactors->text(), "Factor 1");
        EXPECT_FALSE(d.changed());

        whenShown<frmList>([](frmList& l) {
            l.chkItem[1]->setChecked(false);
            l.chkItem[2]->setChecked(true);
            l.chkItem[3]->setChecked(true);
            QTest::mouseClick(l.cmdOK, Qt::LeftButton);
        });
        QTest::mouseClick(d.cmdBrowse, Qt::LeftButton);
        EXPECT_EQ(d.lblFactors->text(), "Factor 2, Factor 3");
        EXPECT_TRUE(d.cmdFlip->isEnabled());
        EXPECT_EQ(d.lblFilter->text(), "All Data");
        d.cmdFlip->click();
        EXPECT_EQ(d.lblFactors->text(), "Factor 3, Factor 2");

        // The filters offered leave out the plotted factors 2 and 3.
        whenShown<frmFilter>([](frmFilter& f) {
            EXPECT_EQ(f.grdFilter->rows(), 1 + 3); // all data and factor 1's two levels
            EXPECT_EQ(f.grdFilter->text(3, 0), "1;2");
            // Ticked as the user ticks it, with the space bar on the cell.
            f.grdFilter->select(3, 1);
            QTest::keyClick(f.grdFilter, Qt::Key_Space);
            EXPECT_TRUE(f.changed());
            QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        });
        QTest::mouseClick(d.cmdFilter, Qt::LeftButton);
        EXPECT_EQ(d.lblFilter->text(), "All Data, Factor 1 = 20");
        EXPECT_EQ(study().FXPLOT_sFilter, "0;0,2;1");
        EXPECT_EQ(study().FXPLOT_sF1Key, "f1");
        rec->answers.push_back(Answer::Yes);
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    click(QStringLiteral("z1+4"), Qt::RightButton);
    ASSERT_TRUE(*ran);
    EXPECT_EQ(study().FXPLOT_sF1Key, "f1");
    EXPECT_TRUE(study().FXPLOT_sF2Key.isEmpty());
    EXPECT_EQ(study().FXPLOT_sFilter, "0;0,2;1");
    // Nothing was written, so the document has not changed either, though
    // the filters were chosen anew in the data filter dialog.
    EXPECT_FALSE(doc->bChanged);

    // The same choice confirmed is written, and the plot drawn with it.
    auto ok = whenShown<frmFXplot>([](frmFXplot& d) {
        whenShown<frmList>([](frmList& l) {
            l.chkItem[1]->setChecked(false);
            l.chkItem[2]->setChecked(true);
            l.chkItem[3]->setChecked(true);
            QTest::mouseClick(l.cmdOK, Qt::LeftButton);
        });
        QTest::mouseClick(d.cmdBrowse, Qt::LeftButton);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    click(QStringLiteral("z1+4"), Qt::RightButton);
    ASSERT_TRUE(*ok);
    EXPECT_EQ(study().FXPLOT_sF1Key, "f2");
    EXPECT_EQ(study().FXPLOT_sF2Key, "f3");
    EXPECT_EQ(study().FXPLOT_sFilter, "0;0");
    EXPECT_TRUE(doc->bChanged);
    EXPECT_EQ(kinds(), std::vector<int32_t>{ChartEffects2});
}

// The data filter dialog: excluding factor 1 of three leaves five rows;
// the incoming list ticks its rows in order; none ticked and seven ticked
// are refused with the rows kept; a close box is a Cancel.
TEST_F(EffectsViewTest, TheDataFilterDialog) {
    open();
    auto ran = whenShown<frmFilter>([this](frmFilter& f) {
        EXPECT_EQ(f.windowTitle(), GetText("FILcap"));
        ASSERT_EQ(f.grdFilter->rows(), 1 + 5);
        EXPECT_EQ(f.grdFilter->text(0, 2), GetText("Filter"));
        QStringList filters, ticked;
        for (int r = 1; r < f.grdFilter->rows(); ++r) {
            filters << f.grdFilter->text(r, 0);
            if (f.grdFilter->cellChecked(r, 1) == CheckState::Checked) ticked << f.grdFilter->text(r, 0);
        }
        EXPECT_EQ(filters, (QStringList{"0;0", "2;1", "2;2", "3;1", "3;2"}));
        EXPECT_EQ(ticked, (QStringList{"0;0", "3;2"}));
        for (int r = 1; r < f.grdFilter->rows(); ++r)
            f.grdFilter->setCellChecked(CellRange(r, 1), CheckState::Unchecked);
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        ASSERT_EQ(boxesShown(), 1);
        EXPECT_EQ(rec->shown[0].text, GetText("ANOMerr1"));
        EXPECT_EQ(f.grdFilter->rows(), 1 + 5);
        f.grdFilter->setCellChecked(CellRange(2, 1), CheckState::Checked);
        f.grdFilter->setCellChecked(CellRange(5, 1), CheckState::Checked);
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
    });
    frmFilter dialog;
    dialog.sExcludeList = QStringLiteral("1");
    dialog.sFilterList = QStringLiteral("0;0,3;2");
    EXPECT_TRUE(dialog.showModal());
    ASSERT_TRUE(*ran);
    EXPECT_EQ(dialog.sFilterList, "2;1,3;2");

    // Seven rows of a study of more levels.
    doc->Factors.item(1)->Levels.resize(6, doc->Factors.item(1)->Levels[0]);
    auto seven = whenShown<frmFilter>([this](frmFilter& f) {
        ASSERT_GE(f.grdFilter->rows(), 8);
        for (int r = 1; r <= 7; ++r)
            f.grdFilter->setCellChecked(CellRange(r, 1), CheckState::Checked);
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        ASSERT_EQ(boxesShown(), 2);
        EXPECT_EQ(rec->shown[1].text, GetText("MCerr1"));
        f.close();
    });
    frmFilter many;
    many.sFilterList = QStringLiteral("0;0");
    app().DialogOK = true;
    EXPECT_FALSE(many.showModal());
    ASSERT_TRUE(*seven);
    EXPECT_FALSE(app().DialogOK);
    EXPECT_EQ(many.sFilterList, "0;0");
}

// Factor names that share a long start show whole in the filter dialog:
// its columns are as wide as the names they list, and the dialog still fits
// the screen.
TEST_F(EffectsViewTest, TheDataFilterDialogShowsLongNamesWhole) {
    open();
    const char* names[] = {"Furnace zone temperature at the entry",
                           "Furnace zone temperature at the exit", "Furnace zone dwell time"};
    for (int f = 1; f <= 3; ++f) {
        doc->Factors.item(f)->sName = QString::fromLatin1(names[f - 1]);
        doc->Factors.item(f)->sAbbr.clear();
    }
    auto ran = whenShown<frmFilter>([this](frmFilter& f) {
        ASSERT_GE(f.grdFilter->rows(), 1 + 6);
        EXPECT_EQ(cutTexts(*f.grdFilter), QStringList());
        const QRect screen = f.screen()->availableGeometry();
        EXPECT_LE(f.frameGeometry().width(), screen.width());
        EXPECT_LE(f.frameGeometry().height(), screen.height());
        f.close();
    });
    frmFilter dialog;
    dialog.sFilterList = QStringLiteral("0;0");
    dialog.showModal();
    ASSERT_TRUE(*ran);
}

// --------------------------------------------------------- response plot

// The node, not ready, opens the dialog: one factor is refused, three are
// taken and turn the titles' box on; Cycle three times brings the order
// back; OK draws the three-factor plot.
TEST_F(EffectsViewTest, TheResponseOptionsAndNode) {
    frmMain& m = open();
    const auto pick = [](std::initializer_list<int> ticked) {
        whenShown<frmList>([ticked](frmList& l) {
            for (int i = 1; i < l.chkItem.size(); ++i)
                l.chkItem[i]->setChecked(std::find(ticked.begin(), ticked.end(), i) != ticked.end());
            QTest::mouseClick(l.cmdOK, Qt::LeftButton);
        });
    };
    auto ran = whenShown<frmResponse>([&](frmResponse& d) {
        EXPECT_EQ(d.windowTitle(), "Response plot: Replicated");
        EXPECT_EQ(d.cmbRV->currentText(), "Yield");
        EXPECT_TRUE(d.lblFactors->text().isEmpty());
        EXPECT_FALSE(d.chkAngled->isEnabled());
        EXPECT_TRUE(d.optVar[1]->isEnabled());
        EXPECT_TRUE(d.optVar[2]->isEnabled()); // a numeric target
        EXPECT_TRUE(d.optVar[0]->isChecked());
        pick({1});
        QTest::mouseClick(d.cmdBrowse, Qt::LeftButton);
        ASSERT_EQ(boxesShown(), 1);
        EXPECT_EQ(rec->shown[0].text, GetText("RPerr1"));
        EXPECT_TRUE(d.lblFactors->text().isEmpty());
        pick({1, 2, 3});
        QTest::mouseClick(d.cmdBrowse, Qt::LeftButton);
        EXPECT_EQ(d.lblFactors->text(), "Factor 1, Factor 2, Factor 3");
        EXPECT_TRUE(d.chkAngled->isEnabled());
        const QStringList orders{"Factor 2, Factor 3, Factor 1", "Factor 3, Factor 1, Factor 2",
                                 "Factor 1, Factor 2, Factor 3"};
        for (const QString& order : orders) {
            d.cmdCycle->click();
            EXPECT_EQ(d.lblFactors->text(), order);
        }
        d.cmdCycle->click();
        d.chkAngled->click();
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    click(QStringLiteral("z1+5"));
    ASSERT_TRUE(*ran);
    const Study& s = study();
    EXPECT_EQ(s.RESPONSE_sF1Key, "f2");
    EXPECT_EQ(s.RESPONSE_sF2Key, "f3");
    EXPECT_EQ(s.RESPONSE_sF3Key, "f1");
    EXPECT_EQ(s.RESPONSE_iFlag, 1);
    EXPECT_EQ(app().CurView, "Response");
    EXPECT_EQ(kinds(), std::vector<int32_t>{ChartResponse3});
    m.picMain->image().save(buildTreeFile(QStringLiteral("tests/response_page.png")));
}

// The MSD is offered for a numeric target with replications only, the
// deviations with replications only; four factors are cut to the first
// three, with the message.
TEST_F(EffectsViewTest, TheResponseMeasuresAndFourFactors) {
    open();
    doc->RespVars.item(QStringLiteral("v1"))->fTarget = TargetMax;
    auto maximise = whenShown<frmResponse>([](frmResponse& d) {
        EXPECT_FALSE(d.optVar[2]->isEnabled());
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    ComputeStudyStats();
    EXPECT_FALSE(frmResponse().showModal());
    ASSERT_TRUE(*maximise);

    app().CurStudy = doc->Studies.item(3);
    doc->RespVars.item(QStringLiteral("v1"))->fTarget = 50;
    auto four = whenShown<frmResponse>([this](frmResponse& d) {
        // One replication: the runs have no deviations to measure by.
        EXPECT_FALSE(d.optVar[1]->isEnabled());
        EXPECT_FALSE(d.optVar[2]->isEnabled());
        whenShown<frmList>(tickEveryEntry);
        QTest::mouseClick(d.cmdBrowse, Qt::LeftButton);
        ASSERT_EQ(boxesShown(), 1);
        EXPECT_EQ(rec->shown[0].text, GetText("RPerr2"));
        EXPECT_EQ(d.lblFactors->text(), "Factor 1, Factor 2, Factor 3");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    ComputeStudyStats();
    EXPECT_TRUE(frmResponse().showModal());
    ASSERT_TRUE(*four);
    EXPECT_EQ(doc->Studies.item(3)->RESPONSE_sF3Key, "f3");
}

// Long names of factors picked once the dialog stands take lines of their
// own: the dialog grows for them, and the choices under them keep their
// height (they were once squeezed onto each other).
TEST_F(EffectsViewTest, LongFactorNamesPickedForTheResponsePlotSqueezeNothing) {
    open();
    for (int f = 1; f <= 3; ++f)
        doc->Factors.item(QStringLiteral("f%1").arg(f))->sName =
            QStringLiteral("Temperatur der V Ofen %1 zone – furnace B").arg(QChar(u'E' + f));
    auto ran = whenShown<frmResponse>([](frmResponse& d) {
        whenShown<frmList>([](frmList& l) {
            for (int i = 1; i < l.chkItem.size(); ++i)
                l.chkItem[i]->setChecked(i <= 3);
            QTest::mouseClick(l.cmdOK, Qt::LeftButton);
        });
        QTest::mouseClick(d.cmdBrowse, Qt::LeftButton);
        EXPECT_TRUE(d.lblFactors->text().contains(u"Ofen H"));
        QCoreApplication::processEvents();
        for (const QWidget* w : d.findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            const auto* l = qobject_cast<const QLabel*>(w);
            const int least = l && l->wordWrap() ? l->heightForWidth(l->width()) : w->minimumSizeHint().height();
            EXPECT_GE(w->height(), least) << w->objectName().toStdString() << " " << w->metaObject()->className();
        }
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    ComputeStudyStats();
    frmResponse().showModal();
    ASSERT_TRUE(*ran);
}

} // namespace
} // namespace vx::test
