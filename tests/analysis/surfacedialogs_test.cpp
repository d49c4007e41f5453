// The set-up dialogs of the fitted surface's pictures, offscreen: the
// contour plot of a two-factor model with its filters, the response-surface
// net with its box preview, the multiple contour plots with a stepped
// factor, and the dispatcher's choice between them. Values are typed in the
// user's format (the suite runs under a decimal-comma locale too).

#include "analysis/regressoptions.h"
#include "analysis/surfaceoptions.h"
#include "analysisdialogs/frmcontour2.h"
#include "analysisdialogs/frmfilter.h"
#include "analysisdialogs/frmmulticon.h"
#include "analysisdialogs/frmrsm.h"
#include "frame/settings.h"
#include "mainwindow/windowfixture.h"
#include "model/analysiscodes.h"
#include "model/rterm.h"
#include "platform/flexgrid.h"
#include "platform/specialvalues.h"
#include "support/dialogdriver.h"
#include "support/silentviewhost.h"
#include "support/pressdocument.h"
#include "support/userlocale.h"
#include "views/dispatcher.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace vx::test {
namespace {

class SurfaceDialogTest : public MainWindowTest {
protected:
    // A 2^n of Factor 1 ... Factor n at 10 and 20 with the model `codes`
    // stored as the regression dialog stores it: linear terms free.
    void build(int factors, const QStringList& codes) {
        doc = PressTrial({{QStringLiteral("Yield")}}, factors);
        s = AddPressStudy(*doc, {.key = QStringLiteral("s1"),
                                 .name = QStringLiteral("Press"),
                                 .design = QStringLiteral("2^n"),
                                 .factors = factors,
                                 .runs = 1 << factors,
                                 .reps = 1});
        FillFirstResponse(*s, [](int r, int) { return 50.0f + float(r); });
        s->REGRESS_sRVkey = QStringLiteral("v1");
        for (const QString& c : codes)
            s->REGRESS_Rterms.add(NewModelTerm(c));
        doc->bChanged = false;
        app().CurStudy = s;
        app().TheStats().Compute(*s);
    }

    float valueOf(const QString& code) const {
        for (const auto& t : s->REGRESS_Rterms)
            if (t->sTerm == code) return t->fValue;
        ADD_FAILURE() << "no term " << code.toStdString();
        return 0;
    }

    QStringList boxTexts() const {
        QStringList texts;
        for (const ShownBox& b : rec->shown) texts << b.text;
        return texts;
    }

    // Near the left end, where a check box has its box.
    static void click(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->height() / 2, b->height() / 2));
    }
    // The user's space bar on a check-box cell.
    static void toggle(FlexGrid& g, int row, int col) {
        g.select(row, col);
        QTest::keyClick(&g, Qt::Key_Space);
    }
    static void type(FlexGrid& g, int row, int col, const QString& text) {
        g.select(row, col);
        ASSERT_TRUE(g.startEdit(text)) << row << "," << col;
        ASSERT_TRUE(g.finishEdit());
    }
    static bool ticked(const FlexGrid& g, int row, int col) {
        return g.cellChecked(row, col) == CheckState::Checked;
    }
    static bool samePicture(const QLabel* img, const QPixmap& picture) {
        return !picture.isNull() && img->pixmap().toImage() == picture.toImage();
    }

    std::shared_ptr<Problem> doc;
    std::shared_ptr<Study> s;
};

// ------------------------------------------------------------ contour plot

TEST_F(SurfaceDialogTest, ATwoFactorStudyFiltersNothingAndTheBoxesChooseThePreview) {
    build(2, {"0", "1", "2", "1,2"});
    s->CONTOUR_sFilter.clear(); // as a new fit leaves it
    frmContour2 d;
    EXPECT_EQ(d.windowTitle(), "Contour plot: Press");
    EXPECT_FALSE(d.cmdFilter->isEnabled());
    EXPECT_EQ(s->CONTOUR_sFilter, "0;0");
    EXPECT_EQ(d.lblFilter->text(), "All Data");
    // The study's default style: rainbow colours, no target.
    EXPECT_TRUE(d.chkRainbow->isChecked());
    EXPECT_FALSE(d.chkTgtContour->isChecked());
    EXPECT_TRUE(samePicture(d.img1, d.iml1().picture(QStringLiteral("conFilled"))));
    EXPECT_FALSE(d.changed());

    const struct {
        QCheckBox* box;
        const char* shown;
    } clicks[] = {{d.chkTgtContour, "conFilledTgt"},
                  {d.chkRainbow, "conEmptyTgt"},
                  {d.chkTgtContour, "conEmpty"},
                  {d.chkRainbow, "conFilled"}};
    for (const auto& c : clicks) {
        click(c.box);
        EXPECT_TRUE(samePicture(d.img1, d.iml1().picture(QString::fromLatin1(c.shown)))) << c.shown;
    }
    // The four pictures differ from each other.
    for (const QString& a : ContourPreviewKeys)
        for (const QString& b : ContourPreviewKeys) {
            if (a == b) continue;
            EXPECT_NE(d.iml1().picture(a).toImage(), d.iml1().picture(b).toImage());
        }
    click(d.chkTgtContour);
    click(d.cmdOK);
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(s->CONTOUR_flags, ContourRainbow | ContourTarget);
    EXPECT_TRUE(doc->bChanged);
}

TEST_F(SurfaceDialogTest, WithoutAFilterOkRefusesAndAChosenFilterStaysThroughCancel) {
    build(3, {"0", "1", "2"});
    s->CONTOUR_sFilter.clear();
    s->sRSM_f1Key = QStringLiteral("f1");
    s->sRSM_f2Key = QStringLiteral("f2");
    frmContour2 d;
    ASSERT_TRUE(d.cmdFilter->isEnabled());
    EXPECT_TRUE(d.lblFilter->text().isEmpty());
    click(d.cmdOK);
    EXPECT_EQ(boxTexts(), QStringList{GetText(QStringLiteral("CONerr1"))});
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_FALSE(doc->bChanged);

    // The plot's two axes are not offered: all data and Factor 3's levels.
    QStringList offered;
    const auto ran = whenShown<frmFilter>([&](frmFilter& f) {
        for (int r = 1; r < f.grdFilter->rows(); ++r) offered << f.grdFilter->text(r, 2) + u' ' + f.grdFilter->text(r, 3);
        toggle(*f.grdFilter, 3, 1);
        click(f.cmdOK);
    });
    click(d.cmdFilter);
    EXPECT_TRUE(*ran);
    EXPECT_EQ(offered, (QStringList{"All data ", "Factor 3 10", "Factor 3 20"}));
    // In the study at once, and so the document has changed; shown, and
    // kept by a Cancel.
    EXPECT_EQ(s->CONTOUR_sFilter, "3;2");
    EXPECT_TRUE(doc->bChanged);
    EXPECT_EQ(d.lblFilter->text(), "Factor 3 = 20");
    click(d.cmdCancel);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(s->CONTOUR_sFilter, "3;2");
}

// ------------------------------------------------------ response surface

TEST_F(SurfaceDialogTest, ATwoFactorNetOpensShortAndTheNetSizeAloneMarksTheDocument) {
    build(2, {"0", "1", "2", "1,1"});
    s->REGRESS_RSM_iAlpha = 60;
    s->REGRESS_RSM_iBeta = 30;
    s->REGRESS_RSM_iNetSize = 20;
    s->REGRESS_Rterms.item(3)->fValue = 15.0f; // held by an earlier set-up
    frmRSM d;
    EXPECT_EQ(d.windowTitle(), "Response surface: Press");
    EXPECT_TRUE(d.isShortForm());
    EXPECT_FALSE(d.grdSelFac->isVisibleTo(&d));
    EXPECT_FALSE(d.lbl4->isVisibleTo(&d));
    EXPECT_TRUE(ticked(*d.grdSelFac, 1, frmRSM::ColAxis));
    EXPECT_TRUE(ticked(*d.grdSelFac, 2, frmRSM::ColAxis));
    EXPECT_EQ(d.sldAlpha->value(), 60);
    EXPECT_EQ(d.sldBeta->value(), 30);
    EXPECT_FALSE(d.changed());

    d.sldNetsize->setValue(30);
    EXPECT_TRUE(d.changed());
    click(d.cmdOK);
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(s->REGRESS_RSM_iNetSize, 30);
    EXPECT_EQ(s->REGRESS_RSM_iAlpha, 60);
    EXPECT_EQ(valueOf(QStringLiteral("1")), FreeFactorValue);
    EXPECT_EQ(valueOf(QStringLiteral("2")), FreeFactorValue);
    EXPECT_EQ(valueOf(QStringLiteral("1,1")), NoFactorValue);
    EXPECT_EQ(s->sRSM_f1Key, "f1");
    EXPECT_EQ(s->sRSM_f2Key, "f2");
    EXPECT_TRUE(doc->bChanged);
}

TEST_F(SurfaceDialogTest, TicksEmptyValuesAndValuesUntickAndTheOptionBoxesFollowClicks) {
    build(3, {"0", "1", "2", "3", "1,2"});
    s->REGRESS_Rterms.item(4)->fValue = 12.5f;
    s->REGRESS_RSM_flags = RsmShade | RsmRainbow; // rainbow without filling, as stored
    frmRSM d;
    FlexGrid& g = *d.grdSelFac;
    EXPECT_FALSE(d.isShortForm());
    EXPECT_EQ(g.rows(), 7);
    EXPECT_EQ(g.text(3, frmRSM::ColName), "Factor 3");
    EXPECT_EQ(g.text(3, frmRSM::ColValue), shownNumber(QStringLiteral("12.5")));
    EXPECT_FALSE(ticked(g, 3, frmRSM::ColAxis));
    EXPECT_TRUE(d.chkRainbow->isChecked());
    EXPECT_FALSE(d.chkFilled->isChecked());

    // The name takes no edit, nor do the rows below the factors.
    g.select(1, frmRSM::ColName);
    EXPECT_FALSE(g.startEdit());
    g.select(4, frmRSM::ColValue);
    EXPECT_FALSE(g.startEdit());

    toggle(g, 3, frmRSM::ColAxis);
    EXPECT_TRUE(ticked(g, 3, frmRSM::ColAxis));
    EXPECT_TRUE(g.text(3, frmRSM::ColValue).isEmpty());
    EXPECT_TRUE(d.changed());
    type(g, 1, frmRSM::ColValue, shownNumber(QStringLiteral("17.5")));
    EXPECT_FALSE(ticked(g, 1, frmRSM::ColAxis));

    click(d.chkHideNet);
    EXPECT_TRUE(d.chkFilled->isChecked());
    click(d.chkFilled);
    EXPECT_FALSE(d.chkRainbow->isChecked());
    EXPECT_FALSE(d.chkHideNet->isChecked());
    click(d.chkRainbow);
    EXPECT_TRUE(d.chkFilled->isChecked());

    click(d.cmdOK);
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(s->REGRESS_RSM_flags, RsmShade | RsmFilled | RsmRainbow);
    EXPECT_EQ(valueOf(QStringLiteral("1")), 17.5f);
    EXPECT_EQ(valueOf(QStringLiteral("2")), FreeFactorValue);
    EXPECT_EQ(valueOf(QStringLiteral("3")), FreeFactorValue);
    EXPECT_EQ(valueOf(QStringLiteral("1,2")), NoFactorValue);
    EXPECT_EQ(s->sRSM_f1Key, "f2");
    EXPECT_EQ(s->sRSM_f2Key, "f3");
}

TEST_F(SurfaceDialogTest, OkRefusesAnythingButTwoAxesAndHeldNumbers) {
    build(3, {"0", "1", "2", "3"});
    frmRSM d;
    FlexGrid& g = *d.grdSelFac;
    // All three are axes as fitted: the first two are recorded all the same.
    click(d.cmdOK);
    EXPECT_EQ(boxTexts(), QStringList{GetText(QStringLiteral("RSMerr1"))});
    EXPECT_EQ(s->sRSM_f1Key, "f1");
    EXPECT_EQ(s->sRSM_f2Key, "f2");

    toggle(g, 1, frmRSM::ColAxis); // held, with no value
    click(d.cmdOK);
    type(g, 1, frmRSM::ColValue, QStringLiteral("ten"));
    click(d.cmdOK);
    EXPECT_EQ(boxTexts().mid(1), (QStringList{GetText(QStringLiteral("RSMerr2")),
                                              GetText(QStringLiteral("RSMerr2"))}));
    EXPECT_NE(d.result(), QDialog::Accepted);
    for (const char* code : {"1", "2", "3"}) EXPECT_EQ(valueOf(QString::fromLatin1(code)), FreeFactorValue);
    EXPECT_EQ(s->sRSM_f1Key, "f2");
    EXPECT_EQ(s->sRSM_f2Key, "f3");
}

// A factor the net takes as an axis is no longer the contour plots'
// stepped factor (its charts would hold the axis at each value in turn, all
// alike); stepping a factor the net holds stays as it was.
TEST_F(SurfaceDialogTest, TheNetsAxesAreNoLongerTheContourPlotsSteppedFactor) {
    struct Case {
        const char* what;
        int heldRow; // the row given a value; the other two are the axes
        const char* keyFactor;
        const char* keyValues;
    };
    for (const Case& c : {Case{"stepped factor on an axis", 1, "", ""},
                          Case{"stepped factor held", 3, "f3", "10|20"}}) {
        SCOPED_TRACE(c.what);
        build(3, {"0", "1", "2", "3"});
        s->CONTOUR_KeyFactor = QStringLiteral("f3");
        s->CONTOUR_KeyValues = QStringLiteral("10|20");
        frmRSM d;
        type(*d.grdSelFac, c.heldRow, frmRSM::ColValue, QStringLiteral("15"));
        click(d.cmdOK);
        EXPECT_EQ(boxesShown(), 0);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(s->CONTOUR_KeyFactor, QString::fromLatin1(c.keyFactor));
        EXPECT_EQ(s->CONTOUR_KeyValues, QString::fromLatin1(c.keyValues));
        EXPECT_EQ(valueOf(QString::number(c.heldRow)), 15.0f);
    }
}

// The box's faces, tints of the plot area's colour, appear only when the
// walls are shaded; the three edges are always there.
TEST_F(SurfaceDialogTest, ThePreviewShadesTheWallsOnlyWhenAsked) {
    build(2, {"0", "1", "2"});
    settings().ChartArea = 0xF0F0F0;
    settings().ChartAxes = 0x000000;
    s->REGRESS_RSM_flags = 0;
    frmRSM d;
    const auto colours = [&] {
        QSet<QRgb> seen;
        const QImage image = d.pic1->pixmap().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y) & 0xFFFFFF);
        return seen;
    };
    const QSet<QRgb> plain = colours();
    EXPECT_TRUE(plain.contains(0xF0F0F0));
    EXPECT_TRUE(plain.contains(0x000000));
    for (QRgb tint : {0xF8F8F8u, 0xE8E8E8u, 0xC0C0C0u}) EXPECT_FALSE(plain.contains(tint)) << tint;
    click(d.chkShade);
    const QSet<QRgb> shaded = colours();
    for (QRgb tint : {0xF8F8F8u, 0xE8E8E8u, 0xC0C0C0u}) EXPECT_TRUE(shaded.contains(tint)) << tint;
    // The box turns with the angle: the floor's far corner moves.
    const QImage before = d.pic1->pixmap().toImage();
    d.sldAlpha->setValue(d.sldAlpha->value() + 20);
    EXPECT_NE(d.pic1->pixmap().toImage(), before);
}

// ---------------------------------------------------- multiple contours

TEST_F(SurfaceDialogTest, ThreeAxesAreRefusedAndTheAxesKeysAreWrittenAllTheSame) {
    build(3, {"0", "1", "2", "3"});
    frmMultiCon d;
    EXPECT_EQ(d.windowTitle(), "Multiple contour plots: Press");
    FlexGrid& g = *d.grdFactors;
    ASSERT_EQ(g.rows(), 4);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_TRUE(ticked(g, r, frmMultiCon::ColAxis)) << r;
        EXPECT_FALSE(ticked(g, r, frmMultiCon::ColStepped)) << r;
        EXPECT_EQ(g.cellBackColor(r, frmMultiCon::ColValue), frmMultiCon::lockedColour()) << r;
    }
    click(d.cmdOK);
    EXPECT_EQ(boxTexts(), QStringList{GetText(QStringLiteral("MCONerr2"))});
    EXPECT_EQ(s->sRSM_f1Key, "f1");
    EXPECT_EQ(s->sRSM_f2Key, "f2");
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(s->CONTOUR_sFilter, "0;0");
}

// A long factor name widens the name column of both factor grids.
TEST_F(SurfaceDialogTest, LongFactorNamesAreShownWhole) {
    build(3, {"0", "1", "2", "3"});
    const QString name = QStringLiteral("Melt temperature of the second barrel zone");
    doc->Factors.item(QStringLiteral("f1"))->sName = name;
    const auto fits = [&](const FlexGrid& g, int col) {
        return g.columnWidth(col) >= g.fontMetrics().horizontalAdvance(name);
    };
    frmRSM rsm;
    ASSERT_EQ(rsm.grdSelFac->text(1, frmRSM::ColName), name);
    EXPECT_TRUE(fits(*rsm.grdSelFac, frmRSM::ColName));
    frmMultiCon multi;
    ASSERT_EQ(multi.grdFactors->text(1, frmMultiCon::ColName), name);
    EXPECT_TRUE(fits(*multi.grdFactors, frmMultiCon::ColName));
}

// With factors named at length the grid widens, and the text beside it,
// wrapped into what the grid leaves, is still read whole: every wrapped
// label shown is as tall as its lines at its width.
TEST_F(SurfaceDialogTest, TheWordsBesideAWideGridAreReadWhole) {
    build(4, {"0", "1", "2", "3", "4"});
    for (int f = 1; f <= 4; ++f)
        doc->Factors.item(QStringLiteral("f%1").arg(f))->sName =
            QStringLiteral("Vorschub d Frühschicht Linie %1 – Ofen A").arg(f);
    frmRSM rsm;
    frmMultiCon multi;
    for (QDialog* d : {static_cast<QDialog*>(&rsm), static_cast<QDialog*>(&multi)}) {
        SCOPED_TRACE(d->objectName().toStdString());
        d->show();
        for (const QLabel* l : d->findChildren<QLabel*>())
            if (l->isVisible() && l->wordWrap())
                EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->objectName().toStdString();
        d->hide();
    }
}

// Values too long for their column's first width widen it rather than be
// cut at the left ("1000000" once showed as "000000"): as loaded, and as
// typed.
TEST_F(SurfaceDialogTest, LongValuesAreShownWhole) {
    build(3, {"0", "1", "2", "3"});
    s->CONTOUR_KeyFactor = QStringLiteral("f3");
    s->CONTOUR_KeyValues = QStringLiteral("1000000|-1.234567E+07");
    s->REGRESS_Rterms.item(4)->fValue = -1.234567e7f;
    // The cell's text stands 3 pixels in from its left edge and 4 from its right.
    const auto shownWhole = [](const FlexGrid& g, int row, int col) {
        const QString text = g.text(row, col);
        return !text.isEmpty() && g.columnWidth(col) >= g.fontMetrics().horizontalAdvance(text) + 7;
    };
    frmMultiCon multi;
    FlexGrid& g = *multi.grdFactors;
    EXPECT_EQ(g.text(3, frmMultiCon::ColValue), "1000000");
    EXPECT_TRUE(shownWhole(g, 3, frmMultiCon::ColValue));
    EXPECT_TRUE(shownWhole(g, 3, frmMultiCon::ColValue + 1));
    type(g, 3, frmMultiCon::ColValue + 2, QStringLiteral("123456789012"));
    EXPECT_TRUE(shownWhole(g, 3, frmMultiCon::ColValue + 2));

    s->CONTOUR_KeyFactor.clear();
    frmRSM rsm;
    EXPECT_EQ(rsm.grdSelFac->text(3, frmRSM::ColValue), shownNumber(QStringLiteral("-1.234567E+07")));
    EXPECT_TRUE(shownWhole(*rsm.grdSelFac, 3, frmRSM::ColValue));
}

TEST_F(SurfaceDialogTest, TheSteppedFactorsValuesGoRoundAsAList) {
    build(3, {"0", "1", "2", "3", "2,3"});
    s->CONTOUR_sFilter = QStringLiteral("1;2");
    {
        frmMultiCon d;
        FlexGrid& g = *d.grdFactors;
        toggle(g, 3, frmMultiCon::ColStepped);
        EXPECT_FALSE(ticked(g, 3, frmMultiCon::ColAxis));
        EXPECT_TRUE(d.changed());
        type(g, 3, frmMultiCon::ColValue, QStringLiteral("10"));
        type(g, 3, frmMultiCon::ColValue + 1, QStringLiteral("20"));
        type(g, 3, frmMultiCon::ColValue + 2, QStringLiteral("30"));
        click(d.cmdOK);
        EXPECT_EQ(boxesShown(), 0);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(s->CONTOUR_KeyFactor, "f3");
    EXPECT_EQ(s->CONTOUR_KeyValues, "10|20|30");
    EXPECT_EQ(s->CONTOUR_sFilter, "0;0");
    EXPECT_EQ(valueOf(QStringLiteral("1")), FreeFactorValue);
    EXPECT_EQ(valueOf(QStringLiteral("3")), 10.0f);
    EXPECT_EQ(valueOf(QStringLiteral("2,3")), NoFactorValue);
    // Grid edits alone changed the settings: the document is marked.
    EXPECT_TRUE(doc->bChanged);

    frmMultiCon again;
    FlexGrid& g = *again.grdFactors;
    EXPECT_TRUE(ticked(g, 3, frmMultiCon::ColStepped));
    EXPECT_FALSE(ticked(g, 3, frmMultiCon::ColAxis));
    QStringList values;
    for (int c = frmMultiCon::ColValue; c <= frmMultiCon::ColLastValue; ++c) values << g.text(3, c);
    EXPECT_EQ(values, (QStringList{"10", "20", "30", "", "", ""}));
}

TEST_F(SurfaceDialogTest, TicksMoveTheSteppedFactorAndGreyWhatARowCannotHold) {
    build(4, {"0", "1", "2", "3", "4"});
    s->CONTOUR_KeyFactor = QStringLiteral("f3");
    s->CONTOUR_KeyValues = QStringLiteral("1.5|2.5");
    frmMultiCon d;
    FlexGrid& g = *d.grdFactors;
    EXPECT_EQ(g.text(3, frmMultiCon::ColValue + 1), shownNumber(QStringLiteral("2.5")));
    const QColor locked = frmMultiCon::lockedColour();

    // Factor 4 becomes stepped instead of Factor 3, which keeps its value
    // and loses its further values.
    toggle(g, 4, frmMultiCon::ColStepped);
    EXPECT_FALSE(ticked(g, 3, frmMultiCon::ColStepped));
    EXPECT_FALSE(ticked(g, 4, frmMultiCon::ColAxis));
    EXPECT_EQ(g.text(3, frmMultiCon::ColValue), shownNumber(QStringLiteral("1.5")));
    EXPECT_TRUE(g.text(3, frmMultiCon::ColValue + 1).isEmpty());
    EXPECT_EQ(g.cellBackColor(3, frmMultiCon::ColValue + 1), locked);
    EXPECT_NE(g.cellBackColor(4, frmMultiCon::ColLastValue), locked);
    g.select(3, frmMultiCon::ColValue + 1);
    EXPECT_FALSE(g.startEdit());
    g.select(3, frmMultiCon::ColName);
    EXPECT_FALSE(g.startEdit());

    // An axis holds no value and is not stepped.
    type(g, 4, frmMultiCon::ColValue, QStringLiteral("7"));
    toggle(g, 4, frmMultiCon::ColAxis);
    EXPECT_FALSE(ticked(g, 4, frmMultiCon::ColStepped));
    EXPECT_TRUE(g.text(4, frmMultiCon::ColValue).isEmpty());
    EXPECT_EQ(g.cellBackColor(4, frmMultiCon::ColValue), locked);
}

TEST_F(SurfaceDialogTest, TheLastFailingCheckNamesTheFault) {
    build(3, {"0", "1", "2", "3"});
    MultiConOptions o = MultiConOptions::from(*s);
    ASSERT_EQ(o.rows.size(), 3u);
    const auto key = [&] { return o.validate().key; };
    EXPECT_EQ(key(), "MCONerr2");
    o.rows[2].axis = false;
    EXPECT_EQ(key(), "MCONerr1");
    o.rows[1].axis = false; // one axis left and two values missing
    EXPECT_EQ(key(), "MCONerr2");
    o.rows[1].axis = true;
    o.rows[2].values[0] = shownNumber(QStringLiteral("1.5"));
    o.rows[2].stepped = true;
    o.rows[2].values[3] = QStringLiteral("x");
    EXPECT_EQ(key(), "MCONerr3");
    o.rows[2].values[3] = shownNumber(QStringLiteral("2.5"));
    EXPECT_TRUE(key().isEmpty());
    o.storeIn(*s);
    EXPECT_EQ(s->CONTOUR_KeyValues, "1.5|2.5");
}

TEST_F(SurfaceDialogTest, ATwoFactorModelOpensTheMultipleDialogShort) {
    build(2, {"0", "1", "2"});
    s->CONTOUR_KeyFactor = QStringLiteral("f2");
    s->CONTOUR_KeyValues = QStringLiteral("10|20");
    frmMultiCon d;
    EXPECT_TRUE(d.isShortForm());
    EXPECT_EQ(d.windowTitle(), "Contour Plot setup");
    EXPECT_FALSE(d.grdFactors->isVisibleTo(&d));
    // Nothing is left to step; OK without an edit still changed the study.
    click(d.cmdOK);
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_TRUE(s->CONTOUR_KeyFactor.isEmpty());
    EXPECT_EQ(valueOf(QStringLiteral("2")), FreeFactorValue);
    EXPECT_TRUE(doc->bChanged);
}

// Factor 1 only in its square (B, C, A x A): both dialogs offer it in a
// row of its own after the factors of their own terms, an axis as fitted.
// Held in the net's dialog, its value comes back at the next showing; the
// contour plots may step it.
TEST_F(SurfaceDialogTest, AFactorOnlyASquareNamesHasItsRow) {
    build(3, {"0", "2", "3", "1,1"});
    const QString name = s->GetFactorName(1);
    {
        frmRSM d;
        FlexGrid& g = *d.grdSelFac;
        EXPECT_EQ(g.text(3, frmRSM::ColName), name);
        EXPECT_TRUE(ticked(g, 3, frmRSM::ColAxis));
        type(g, 3, frmRSM::ColValue, shownNumber(QStringLiteral("12.5")));
        click(d.cmdOK);
        EXPECT_EQ(boxesShown(), 0);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(s->productFactorValue(1), 12.5f);
    EXPECT_EQ(valueOf(QStringLiteral("1,1")), NoFactorValue);
    EXPECT_EQ(s->sRSM_f1Key, "f2");
    EXPECT_EQ(s->sRSM_f2Key, "f3");
    {
        frmRSM d;
        EXPECT_FALSE(ticked(*d.grdSelFac, 3, frmRSM::ColAxis));
        EXPECT_EQ(d.grdSelFac->text(3, frmRSM::ColValue), shownNumber(QStringLiteral("12.5")));
    }

    frmMultiCon d;
    FlexGrid& g = *d.grdFactors;
    EXPECT_EQ(g.text(3, frmMultiCon::ColName), name);
    toggle(g, 3, frmMultiCon::ColStepped);
    type(g, 3, frmMultiCon::ColValue, QStringLiteral("10"));
    type(g, 3, frmMultiCon::ColValue + 1, QStringLiteral("20"));
    click(d.cmdOK);
    EXPECT_EQ(boxesShown(), 0);
    EXPECT_EQ(s->CONTOUR_KeyFactor, "f1");
    EXPECT_EQ(s->CONTOUR_KeyValues, "10|20");
    EXPECT_EQ(s->productFactorValue(1), 10.0f);
}

// ------------------------------------------------------------- dispatcher

TEST_F(SurfaceDialogTest, EditingTheContourPlotOrTheNetOpensItsDialog) {
    SilentViewHost host;
    const auto opens = [&](int code, auto* dialog) {
        using Dialog = std::remove_pointer_t<decltype(dialog)>;
        app().CurAnalysis = code;
        int mode = 0;
        return shownDuring<Dialog>([](Dialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
                                   [&] { ShowEditAnalysis(host, mode); });
    };
    build(2, {"0", "1", "2"});
    EXPECT_TRUE(opens(AnalysisContour, static_cast<frmContour2*>(nullptr)));
    EXPECT_TRUE(opens(AnalysisResponseSurface, static_cast<frmRSM*>(nullptr)));
    build(3, {"0", "1", "2", "3"});
    EXPECT_TRUE(opens(AnalysisContour, static_cast<frmMultiCon*>(nullptr)));
    // Two factors of their own terms and a third only in its square: three
    // factors, not the two-factor dialog.
    build(3, {"0", "2", "3", "1,1"});
    const auto twoFactor = whenShown<frmContour2>(
        [](frmContour2& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 5000);
    EXPECT_TRUE(opens(AnalysisContour, static_cast<frmMultiCon*>(nullptr)));
    EXPECT_FALSE(*twoFactor);
    EXPECT_EQ(boxesShown(), 0);
}

} // namespace
} // namespace vx::test
