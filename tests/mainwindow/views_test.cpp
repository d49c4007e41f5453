// The property sheets on the chart pane, the three view modes with their
// toolbar states, and hiding the tree.

#include "windowfixture.h"
#include "support/dialogdriver.h"
#include "support/userlocale.h"

#include "platform/bgrcolor.h"
#include "platform/chartpane.h"
#include "platform/flexgrid.h"
#include "platform/printpreview.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QImage>
#include <QStackedWidget>

namespace vx::test {
namespace {

using ViewTest = MainWindowTest;

// The number of pixels of the image within rows [top, bottom) that differ
// from the background colour.
int inkIn(const QImage& image, const QColor& back, int top, int bottom) {
    int ink = 0;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    const qreal dpr = img.devicePixelRatio();
    for (int y = std::max(0, int(top * dpr)); y < std::min(img.height(), int(bottom * dpr)); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (QColor(img.pixel(x, y)) != back) ++ink;
    return ink;
}

TEST_F(ViewTest, ProblemSheetIsDrawnOnTheChartPane) {
    frmMain& m = window();
    m.resize(900, 600);
    Problem& p = *app().ThisProblem();
    p.sName = QStringLiteral("Gloss trial");
    m.ShowProblem();
    EXPECT_EQ(m.sheetLines(), (QStringList{"Name: Gloss trial", "Description: "}));
    const QColor back = colorFromBgr(settings().DataWindow);
    const int line = m.picMain->lineHeight();
    EXPECT_GT(inkIn(m.picMain->image(), back, 0, line), 50);
    // No description: nothing below the two lines.
    EXPECT_EQ(inkIn(m.picMain->image(), back, 2 * line + 2, m.picMain->height()), 0);
    // What the window shows on the screen is that drawing.
    const QImage shown = m.picMain->grab().toImage();
    EXPECT_GT(inkIn(shown, back, 0, line), 50);

    // A long description wraps within the pane, from text line 3 down.
    p.sDesc = QString(QStringLiteral("Gloss & shrinkage of moulded parts. ")).repeated(40);
    m.ShowProblem();
    EXPECT_EQ(m.sheetTextLine(), 3);
    const int textHeight = m.picMain->textHeight();
    EXPECT_GT(inkIn(m.picMain->image(), back, 2 * textHeight, 3 * textHeight), 50);
    EXPECT_GT(inkIn(m.picMain->image(), back, 6 * textHeight, 7 * textHeight), 50);
}

TEST_F(ViewTest, SheetIsDrawnAgainWhenThePaneGrows) {
    app().DlgText = fixtureFile();
    frmMain& m = window(); // the start-up document was shown before the window was
    m.resize(1000, 700);
    QCoreApplication::processEvents();
    const QColor back = colorFromBgr(settings().DataWindow);
    const QImage img = m.picMain->image();
    // The description reaches past the width the pane had before.
    EXPECT_GT(inkIn(img, back, 0, m.picMain->height()), 100);
    EXPECT_EQ(img.width(), qRound(m.picMain->width() * img.devicePixelRatio()));
    EXPECT_EQ(app().CurView, QStringLiteral("Problem"));
}

TEST_F(ViewTest, FactorAndResponseSheets) {
    frmMain& m = window();
    makeFixtureDocument();
    m.ProblemToTree();
    click(QStringLiteral("f3"));
    EXPECT_EQ(m.sheetLines(),
              (QStringList{"Name: Resin", "Abbreviation: ", "Description: factor Resin",
                           "Levels (3):", "   A - level A", "   B - level B", "   C - level C",
                           "Noise factor: No", "Numeric factor: No", "Used in studies: No"}));
    // f1 is used by an unlocked study; a level without description shows its name alone.
    app().ThisProblem()->Factors.item(QStringLiteral("f1"))->Levels[0].sDesc.clear();
    click(QStringLiteral("f1"));
    EXPECT_EQ(m.sheetLines()[4], QStringLiteral("   180"));
    EXPECT_EQ(m.sheetLines().back(), QStringLiteral("Used in studies: Yes"));
    // A numeric level is shown in the user's number format.
    {
        ScopedUserLocale de(german());
        app().ThisProblem()->Factors.item(QStringLiteral("f1"))->Levels[0].sName = QStringLiteral("180.5");
        click(QStringLiteral("f1"));
        EXPECT_EQ(m.sheetLines()[4], QStringLiteral("   180,5"));
    }
    click(QStringLiteral("v1"));
    EXPECT_EQ(m.sheetLines(),
              (QStringList{"Name: Shrinkage", "Abbreviation: Shr", "Description: about Shrinkage",
                           "Units: %", "Target: MINimize"}));
    click(QStringLiteral("v4"));
    EXPECT_EQ(m.sheetLines().back(), QStringLiteral("Target: "));
}

TEST_F(ViewTest, StudySheetCountsItsLines) {
    frmMain& m = window();
    auto p = makeFixtureDocument();
    // Two factors, one response variable, no transformation: ten lines.
    auto s = p->Studies.item(QStringLiteral("s1"));
    s->StudyRespVars.remove(1);
    m.ProblemToTree();
    click(QStringLiteral("s1"));
    EXPECT_EQ(m.sheetLines(),
              (QStringList{"Name: Screening", "Replications: 2", "Run order: " + s->sSequence(),
                           "Design: Full factorial 2^2", "Factors (2):",
                           "   Temperature - factor Temperature", "   Pressure - factor Pressure",
                           "Response variables (1):", "   Gloss - about Gloss", "Description: "}));
    EXPECT_EQ(m.sheetTextLine(), 11);

    // A transformed response adds its block.
    s->StudyRespVars.item(1)->iType = XformLog10;
    click(QStringLiteral("s1"));
    ASSERT_EQ(m.sheetLines().size(), 12);
    EXPECT_EQ(m.sheetLines()[9], QStringLiteral("Transformations: "));
    EXPECT_TRUE(m.sheetLines()[10].startsWith(QStringLiteral("   Gloss* - ")));
    EXPECT_EQ(m.sheetTextLine(), 13);

    // The locked study shows its own copies.
    click(QStringLiteral("s2"));
    EXPECT_EQ(m.sheetLines()[5], QStringLiteral("   Resin - factor Resin"));
    EXPECT_EQ(boxesShown(), 0);
}

TEST_F(ViewTest, ViewModesSetTheToolbar) {
    frmMain& m = window();
    auto enabled = [&](const char* key) {
        return m.toolButton(QString::fromLatin1(key))->isEnabled();
    };

    m.ShowGraphView(QStringLiteral("ANOM"), 3);
    EXPECT_EQ(m.paneMain->currentWidget(), m.picMain);
    EXPECT_TRUE(enabled("EraseLabels") && enabled("AddLabel") && m.mnuFileSaveGraphic->isEnabled());
    EXPECT_FALSE(enabled("Toggle"));
    EXPECT_EQ(m.iChartTools, 3);
    EXPECT_EQ(app().CueTopic, QStringLiteral("ANOM"));

    m.ShowGridView(QStringLiteral("Data"));
    EXPECT_EQ(m.paneMain->currentWidget(), m.grdMain);
    EXPECT_TRUE(enabled("Toggle"));
    EXPECT_FALSE(enabled("EraseLabels") || enabled("AddLabel") ||
                 m.mnuFileSaveGraphic->isEnabled());
    EXPECT_EQ(m.iChartTools, 0);
    EXPECT_EQ(m.LastChartTools, 3);
    EXPECT_EQ(app().CurView, QStringLiteral("Data"));

    m.ShowGridView(QStringLiteral("ANOVA"));
    EXPECT_FALSE(enabled("Toggle"));

    m.ShowGraphView(QStringLiteral("IPO"), 1);
    EXPECT_TRUE(enabled("AddLabel"));
    m.ShowGraphView(QStringLiteral("Problem"), 0);
    EXPECT_FALSE(enabled("AddLabel") || m.mnuFileSaveGraphic->isEnabled());

    m.ShowPrintPreview(QStringLiteral("Stats"));
    EXPECT_EQ(m.paneMain->currentWidget(), static_cast<QWidget*>(m.vP));
    EXPECT_FALSE(m.picMain->isVisible() || m.grdMain->isVisible() || (m.grdPrint && m.grdPrint->isVisible()));
    EXPECT_EQ(app().CurView, QStringLiteral("Stats"));
    EXPECT_EQ(m.iChartTools, 0);

    // The pane's font follows the setting at the next graph view.
    for (int size : {0, 1, 2}) {
        settings().MainFontSize = static_cast<int16_t>(size);
        m.ShowGraphView({}, 0);
        EXPECT_EQ(m.picMain->font().pointSize(), 8 + 2 * size);
    }
}

// A command is offered once its handler is wired, never before, whatever a
// view asks for it: so a command still to come stays disabled without a list
// of such commands here.
TEST_F(ViewTest, ACommandWithoutAHandlerIsNeverEnabled) {
    settings().VRXprinter = QStringLiteral("Office printer");
    frmMain& m = window();
    QAction later(QStringLiteral("Later"), &m);
    m.setCommandEnabled(&later, true);
    EXPECT_FALSE(later.isEnabled());
    m.wireCommand(&later, QStringLiteral("test"), [] {});
    EXPECT_TRUE(later.isEnabled());
    m.setCommandEnabled(&later, false);
    EXPECT_FALSE(later.isEnabled());

    const auto check = [&](const char* view) {
        SCOPED_TRACE(view);
        for (QAction* a : m.findChildren<QAction*>()) {
            if (a == &later || a->menu() || a->isSeparator()) continue;
            if (a->objectName().isEmpty() || a->objectName().startsWith(u"qt_")) continue;
            EXPECT_TRUE(!a->isEnabled() || m.isWired(a)) << a->objectName().toStdString();
        }
    };
    check("start");
    m.ShowGraphView(QStringLiteral("ANOM"), 3);
    check("chart page");
    m.ShowGridView(QStringLiteral("Data"));
    check("data grid");
    m.ShowPrintPreview(QStringLiteral("Stats"));
    check("print preview");
}

// The grid holds no chart page: the chart tools go, the document's commands
// stay.
TEST_F(ViewTest, TheGridViewKeepsTheDocumentCommandsButNoChartTools) {
    settings().VRXprinter = QStringLiteral("Office printer");
    frmMain& m = window();
    m.ShowGraphView(QStringLiteral("ANOM"), 3);
    m.ShowGridView(QStringLiteral("Data"));
    for (const char* key : {"UnZoom", "EraseLabels", "AddLabel"})
        EXPECT_FALSE(m.toolButton(QString::fromLatin1(key))->isEnabled()) << key;
    EXPECT_FALSE(m.mnuFileSaveGraphic->isEnabled());
    for (const char* key :
         {"New", "Open", "Save", "Quick", "Print", "AddLog", "ViewLog", "ViewDes", "CueCard", "TreeNo", "Toggle"})
        EXPECT_TRUE(m.toolButton(QString::fromLatin1(key))->isEnabled()) << key;
}

TEST_F(ViewTest, ViewDesShowsTheDesignOfTheSelectedStudy) {
    frmMain& m = window();
    auto p = makeFixtureDocument();
    m.ProblemToTree();
    QAction* viewDes = m.toolButton(QStringLiteral("ViewDes"));
    QStringList shown;
    const auto closeViewer = [&] {
        QTimer::singleShot(0, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                shown << w->objectName() + u' ' + w->windowTitle();
                w->close();
            }
        });
    };

    // Not a study: nothing, and no message.
    click(QStringLiteral("f1"));
    closeViewer();
    viewDes->trigger();
    settle();
    EXPECT_TRUE(shown.isEmpty());

    click(QStringLiteral("s1"));
    closeViewer();
    viewDes->trigger();
    EXPECT_EQ(shown, QStringList({"frmViewDes Design: Full factorial 2^2"}));
    EXPECT_EQ(app().DlgStudy, p->Studies.item(QStringLiteral("s1")));
    EXPECT_EQ(boxesShown(), 0);
}

TEST_F(ViewTest, LabelledLinesOnThePrintPreview) {
    frmMain& m = window();
    PrintDoc& d = m.vP->doc();
    d.StartDoc();
    m.PrintLabelValue(QStringLiteral("Name: "), QStringLiteral("Gloss"));
    m.PrintLabelValue(QStringLiteral("Desc: "), QString());
    d.EndDoc();
    EXPECT_EQ(d.pageLines(1), (QStringList{"Name: Gloss", "Desc: "}));
    const PageItem& first = d.pageItems(1).front();
    EXPECT_EQ(first.text, QStringLiteral("Name: "));
    EXPECT_TRUE(first.bold);
    EXPECT_FALSE(d.pageItems(1)[1].bold);
}

TEST_F(ViewTest, TreeHidesAndComesBackWithTheNextDocument) {
    const QString path = fixtureFile();
    frmMain& m = window();
    QAction* yes = m.toolButton(QStringLiteral("TreeYes"));
    QAction* no = m.toolButton(QStringLiteral("TreeNo"));
    EXPECT_FALSE(yes->isEnabled());
    no->trigger();
    EXPECT_TRUE(m.sstv1->isHidden());
    EXPECT_TRUE(yes->isEnabled());
    EXPECT_FALSE(no->isEnabled());
    m.ToolsFlipTree(true); // already hidden: nothing changes
    EXPECT_TRUE(yes->isEnabled());
    ASSERT_TRUE(m.OpenVRXFile(path));
    EXPECT_FALSE(m.sstv1->isHidden());
    EXPECT_FALSE(yes->isEnabled());
    EXPECT_TRUE(no->isEnabled());
}

} // namespace
} // namespace vx::test
