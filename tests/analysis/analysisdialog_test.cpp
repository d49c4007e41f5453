// The option dialogs' shared heading, offscreen: the response row as a
// list to choose from, shown read-only, or left out.

#include "analysisdialogs/analysisdialog.h"
#include "analysisdialogs/frmscree.h"
#include "mainwindow/windowfixture.h"
#include "model/analysiscodes.h"
#include "stats/statistics.h"
#include "support/pressdocument.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace vx::test {
namespace {

class Probe : public AnalysisDialog {
public:
    Probe(ResponseRow row, const QString& storedKey)
        : AnalysisDialog(QStringLiteral("frmProbe"), 1, AnalysisANOVA, true, nullptr, row) {
        loadHeading("ANOVAcap", "ANOVA analysis:", storedKey);
        endLoad();
    }
    void cmdOK_Click() override {
        key = chosenRVKey();
        acceptSettings();
    }
    QString key = QStringLiteral("unset");
};

class ResponseRowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        auto p = PressTrial({{QStringLiteral("Yield")}, {QStringLiteral("Strength")}}, 2);
        auto s = AddPressStudy(*p, {.key = QStringLiteral("s1"),
                                    .name = QStringLiteral("Trial"),
                                    .design = QStringLiteral("2^2"),
                                    .reps = 2,
                                    .responses = 2});
        s->sDesc = QStringLiteral("Press settings");
        FillFirstResponse(*s, [](int r, int k) { return float(10 * r + k); });
        p->bChanged = false;
        app().CurStudy = s;
        // As the dispatcher does before it opens a dialog.
        app().TheStats().Compute(*s);
    }
};

TEST_F(ResponseRowTest, TheListIsTheDefault) {
    Probe d(ResponseRow::Choice, QString());
    ASSERT_TRUE(d.cmbRV && d.lbl3);
    EXPECT_EQ(d.lblRV, nullptr);
    EXPECT_EQ(d.cmbRV->currentText(), "Yield");
    EXPECT_EQ(d.lbl3->buddy(), d.cmbRV);
    EXPECT_FALSE(d.changed());
}

TEST_F(ResponseRowTest, AShownResponseNamesTheStoredKey) {
    struct Case {
        const char* key;
        const char* shown;
    };
    // Yield's values are transformed, Strength's are not: a key of its
    // transformed values names nothing, as does a key of no response.
    app().CurStudy->StudyRespVars.item(1)->iType = XformLog10;
    for (const Case& c : {Case{"v2", "Strength"}, Case{"v1*", "Yield*"}, Case{"v2*", ""},
                          Case{"v9", ""}}) {
        SCOPED_TRACE(c.key);
        Probe d(ResponseRow::Shown, QString::fromLatin1(c.key));
        EXPECT_EQ(d.cmbRV, nullptr);
        EXPECT_EQ(d.findChild<QComboBox*>(), nullptr);
        ASSERT_TRUE(d.lblRV && d.lbl3);
        EXPECT_EQ(d.lblRV->objectName(), "lblRV");
        EXPECT_EQ(d.lblRV->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(d.lblDescription->text(), "Press settings");
        // Nothing to choose: OK has no key of its own to write.
        d.cmdOK->click();
        EXPECT_EQ(d.key, QString());
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
}

TEST_F(ResponseRowTest, NoResponseRowAtAll) {
    Probe d(ResponseRow::None, QStringLiteral("v1"));
    EXPECT_EQ(d.cmbRV, nullptr);
    EXPECT_EQ(d.lblRV, nullptr);
    EXPECT_EQ(d.lbl3, nullptr);
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lbl3")), nullptr);
    EXPECT_EQ(d.lblDesign->text(), "2^2");
    EXPECT_TRUE(d.windowTitle().endsWith(QStringLiteral(" Trial")));
    d.cmdOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(app().ThisProblem()->bChanged);
}

// A description of several lines is shown whole: the dialog is sized once
// its texts are in (the screening charts' dialog once opened a line high).
TEST_F(ResponseRowTest, ALongDescriptionIsShownWhole) {
    app().CurStudy->sDesc =
        QStringLiteral("Half fraction: Speed is aliased with Temp x Press x Cool, so its effect "
                       "stands for that interaction too; the runs were made in two shifts.");
    Probe probe(ResponseRow::Shown, QStringLiteral("v1"));
    frmScree scree;
    for (AnalysisDialog* d : {static_cast<AnalysisDialog*>(&probe), static_cast<AnalysisDialog*>(&scree)}) {
        SCOPED_TRACE(d->objectName().toStdString());
        d->show();
        QLabel& l = *d->lblDescription;
        EXPECT_EQ(l.text(), app().CurStudy->sDesc);
        EXPECT_GE(l.height(), l.heightForWidth(l.width()));
        EXPECT_GE(l.heightForWidth(l.width()), 2 * l.fontMetrics().height());
        d->hide();
    }
}

} // namespace
} // namespace vx::test
