// The design viewer, driven offscreen with the shipped catalogue: the grid of
// a fraction, of a composite recipe with axial points and of a blocked
// design, its tooltips, and its entry in the print log. Each test leaves a
// picture of the window in the build folder (tests/designviewer-*.png).

#include "designfixture.h"

#include "designs/designwindows.h"
#include "designs/frmviewdes.h"
#include "frame/language.h"
#include "platform/bgrcolor.h"
#include "platform/flexgrid.h"
#include "support/shippedtext.h"
#include "support/userlocale.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace vx;
using namespace vx::test;

namespace {

class ViewDesTest : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        ASSERT_TRUE(OpenLanguage(builtFile(QStringLiteral("VRXlang.db")), QStringLiteral("English")));
        app().DlgStudy = study;
        Settings& s = settings();
        s.DesTreatments = 0xC0C0FF;
        s.DesContrasts = 0xC0FFC0;
        s.DesAliases = 0xFFC0C0;
        s.NumSF = 4;
        s.PrintLog = dir.filePath(QStringLiteral("VRXWPLOG.TXT"));
    }
    void TearDown() override {
        w.reset();
        CloseLanguage();
        DesignTest::TearDown();
    }
    bool chooseKind(QStringView tag, const QString& runs = {}) {
        const DesignTable t = list();
        return ChooseDesign(*study, rowOf(t, tag, runs), t.cls, env());
    }
    frmViewDes& open(const char* picture) {
        w = std::make_unique<frmViewDes>();
        w->LoadViewDesign();
        w->resize(760, 420);
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->grab().save(buildTreeFile(QStringLiteral("tests/designviewer-%1.png").arg(picture)));
        return *w;
    }
    QStringList row(int r) const {
        QStringList out;
        for (int c = 0; c < w->grd1->cols(); ++c)
            out << w->grd1->text(r, c);
        return out;
    }
    QStringList logLines() const {
        QFile f(settings().PrintLog);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    std::unique_ptr<frmViewDes> w;
};

TEST_F(ViewDesTest, AFractionWithItsContrastsAndAliases) {
    addFactors({levels(2), levels(2), levels(2)});
    ASSERT_TRUE(chooseKind(designkind::TwoKP));
    frmViewDes& v = open("fraction");
    EXPECT_EQ(v.windowTitle(), shippedEnglish("DVcap") + " 2^(3-1) fractional factorial");
    EXPECT_EQ(v.grd1->rows(), 4 + 3 + 1);
    EXPECT_EQ(v.grd1->cols(), 3 + 3 + 2);
    EXPECT_EQ(v.grd1->fixedRows(), 3);
    EXPECT_EQ(v.grd1->fixedCols(), 1);
    EXPECT_EQ(row(1), QStringList({"", "F1", "F2", "F3", "A", "B", "C", ""}));
    EXPECT_EQ(row(4), QStringList({"2", "10", "20", "10", "-1", "1", "-1", ""}));
    EXPECT_EQ(row(7), QStringList({"", "", "", "Alias:", "BC", "AC", "AB", ""}));
    // Row 0 shows each heading once, merged over its columns.
    EXPECT_EQ(v.grd1->mergedRange(0, 2), CellRange(0, 1, 0, 3));
    EXPECT_EQ(v.grd1->mergedRange(0, 5), CellRange(0, 4, 0, 7));
    EXPECT_EQ(v.grd1->cellBackColor(3, 2), colorFromBgr(0xC0C0FF));
    EXPECT_EQ(v.grd1->cellBackColor(5, 7), colorFromBgr(0xC0FFC0));
    EXPECT_EQ(v.grd1->cellBackColor(7, 0), colorFromBgr(0xFFC0C0));
    EXPECT_EQ(v.grd1->colWidth(0), 512);
    EXPECT_EQ(v.grd1->colWidth(4), 720);
    EXPECT_TRUE(v.bStudyKnown); // alias rows were written
    EXPECT_TRUE(v.mnuPrint->isEnabled());

    // The meaning of a contrast shows over its main-factor cell only.
    const auto moveTo = [&](int r, int c) {
        QTest::mouseMove(v.grd1->viewport(), v.grd1->cellRect(r, c).center());
        return v.grd1->gridToolTip();
    };
    EXPECT_EQ(moveTo(2, 5), "1v2");
    EXPECT_EQ(moveTo(3, 5), "");
    EXPECT_EQ(moveTo(2, 7), ""); // the spare column
    EXPECT_TRUE(rec->shown.empty());
}

TEST_F(ViewDesTest, ACompositeRecipeShowsItsAxialPoints) {
    addFactors({levels(2), levels(2)});
    ASSERT_TRUE(chooseKind(u"CCD2"));
    frmViewDes& v = open("composite");
    EXPECT_EQ(v.grd1->rows(), 13 + 3);
    // The settings and the coded values alike are numbers in the user's
    // format.
    EXPECT_EQ(row(7), QStringList({"5", shownNumber("7.93"), "15", shownNumber("-1.414"), "0", "0", ""}));
    EXPECT_EQ(row(15), QStringList({"13", "15", "15", "0", "0", "0", ""}));
    EXPECT_EQ(row(2), QStringList({"Run", "", "", "F1", "", "F2", ""}));
}

TEST_F(ViewDesTest, ABlockedDesignShowsItsBlocksAsFactors) {
    addFactor(levels(3));
    addNoise(2);
    ASSERT_TRUE(chooseKind(designkind::Block1));
    frmViewDes& v = open("blocked");
    EXPECT_EQ(v.grd1->cols(), 2 + 0 + 2);
    EXPECT_EQ(row(1), QStringList({"", "F1", "F2", ""}));
    EXPECT_EQ(row(8), QStringList({"6", "30", "20", ""}));
    EXPECT_EQ(row(0), QStringList({"", "Treatments", "Treatments", "Contrasts"}));
}

// Factors named at length, without abbreviations, and levels of long names:
// every column is as wide as the texts it holds, so no name is cut.
TEST_F(ViewDesTest, ColumnsAreAsWideAsTheirNames) {
    addFactors({levels(2), levels(2), values({QStringLiteral("Lot Nordwerk 01"),
                                              QStringLiteral("Lot Nordwerk 02")}, FactorNonNumeric)});
    const QStringList names = {QStringLiteral("Pressure in the first zone"),
                               QStringLiteral("Catalyst of the second zone"),
                               QStringLiteral("Roll speed")};
    for (int i = 1; i <= 3; ++i) {
        problem->Factors.item(i)->sName = names[i - 1];
        problem->Factors.item(i)->sAbbr.clear();
    }
    ASSERT_TRUE(chooseKind(designkind::FullyX));
    frmViewDes& v = open("long-names");
    const QFontMetrics fm(v.grd1->font());
    for (int c = 1; c < v.grd1->cols(); ++c)
        for (int r = 1; r < v.grd1->rows(); ++r) {
            const QString text = v.grd1->text(r, c);
            EXPECT_GT(v.grd1->cellRect(r, c).width(), fm.horizontalAdvance(text))
                << r << "," << c << " " << text.toStdString();
        }
    EXPECT_EQ(row(1).mid(1, 3), names);
}

TEST_F(ViewDesTest, AddToPrintLogWritesTheGridOnce) {
    addFactors({levels(2), levels(2)});
    ASSERT_TRUE(chooseKind(designkind::FullyX));
    frmViewDes& v = open("log");
    app().CurStudy = study;
    study->sName = QStringLiteral("Trial");
    v.bStudyKnown = false;
    v.mnuFileAddLog->trigger();
    QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 3 + 7 + 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[1].startsWith("Problem: "));
    EXPECT_EQ(lines[3], "\tTreatments\t\tContrasts\t\t\t");
    EXPECT_EQ(lines[6], "1\t10\t10\t-1\t-1\t1\t");
    EXPECT_EQ(lines.back(), QString(80, u'-'));
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].text, "Data sent to Print Log - 11 lines written");

    // A study of the problem is named in the header.
    v.bStudyKnown = true;
    v.mnuFileAddLog->trigger();
    lines = logLines();
    EXPECT_EQ(lines[11 + 2], "Study: Trial");
}

TEST_F(ViewDesTest, ShowDesignViewerTakesTheCallersWordOnTheStudy) {
    addFactors({levels(2), levels(2), levels(2)});
    ASSERT_TRUE(chooseKind(designkind::TwoKP));
    const QString before = study->sDesignName;
    bool known = true;
    QTimer::singleShot(0, [&] {
        auto* v = qobject_cast<frmViewDes*>(QApplication::activeModalWidget());
        ASSERT_TRUE(v);
        known = v->bStudyKnown;
        v->mnuFileExit->trigger();
    });
    // A new study from the study editor: not the problem's, aliases or not.
    ShowDesignViewer(nullptr, false);
    EXPECT_FALSE(known);
    EXPECT_EQ(study->sDesignName, before);
}

} // namespace
