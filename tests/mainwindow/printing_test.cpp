// Printing from the main window onto the PDF file printer, the pages read
// back with poppler's pdfinfo and pdftotext; the printer choice; the File
// menu's Print, Print Setup, Save Graphic and Export.

#include "windowfixture.h"

#include "chartdemopage.h"
#include "charts/chartpage.h"
#include "designs/frmviewdes.h"
#include "frame/frmprinter.h"
#include "model/analysiscodes.h"
#include "platform/chartpane.h"
#include "platform/filenames.h"
#include "platform/flexgrid.h"
#include "platform/printers.h"
#include "platform/printpreview.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"

#include <cerrno>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>

namespace vx::test {

namespace {

// Gives the program's standard output, or an empty string when it cannot be started, takes longer
// than 30 seconds or ends with an error code. An empty result also makes a check for absent text
// pass, so such a check needs one for present text beside it.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pages of a PDF file, each as its size in points.
QList<QSize> pdfPages(const QString& path) {
    // With a page range pdfinfo prints one numbered size line for each page; without it there is a
    // single line with no number, which the pattern below would not match. The last page may lie
    // beyond the end of the file.
    const QString info = run(QStringLiteral("pdfinfo"),
                             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                              QStringLiteral("9999"), path});
    static const QRegularExpression size(QStringLiteral(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+))"));
    QList<QSize> pages;
    // Sizes are rounded to whole points so that they can be compared exactly: A4 is about 595.28 x
    // 841.89 points and becomes 595 x 842. If pdfinfo failed, the list is empty.
    for (const auto& m : size.globalMatch(info))
        pages << QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble()));
    return pages;
}

// Reads a single page, counted from 1, by giving it as both first and last. The layout option
// keeps table cells of one row on one line, and the final dash sends the text to standard output,
// where run() picks it up.
QString pdfText(const QString& path, int page) {
    const QString p = QString::number(page);
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), p, QStringLiteral("-l"), p,
                                             QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// Where the words of a page stand: their top edge in points, by text.
QMultiMap<QString, double> wordTops(const QString& path, int page) {
    const QString p = QString::number(page);
    const QString html = run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-f"), p, QStringLiteral("-l"), p,
                              QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // With the bbox option each word is an element of its own with its box, so a phrase such as
    // Page 1 of 3 has to be looked up by one of its words. yMin counts down from the top of the
    // page. The text is taken as it stands in the HTML, so an ampersand would still be escaped.
    static const QRegularExpression word(QStringLiteral(R"re(<word [^>]*yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    // A multimap, because the same word can stand in several places on a page.
    QMultiMap<QString, double> tops;
    for (const auto& m : word.globalMatch(html)) tops.insert(m.captured(2), m.captured(1).toDouble());
    return tops;
}

const QSize A4Portrait(595, 842), A4Landscape(842, 595);

} // namespace

class PrintingTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Settings& s = settings();
        // The font and size are fixed because they decide how many rows and columns fit on a page,
        // and the page counts expected below rest on that.
        s.TextFont = s.GraphFont = QStringLiteral("DejaVu Sans");
        s.TextSize = 10;
        s.CompanyName = QStringLiteral("Acme Mouldings");
        s.VRXprinter = QString::fromLatin1(PdfPrinterName);
        // Replaces the list of installed printers, so that the tests do not depend on the machine
        // they run on. The PDF printer is the only one unless a test sets its own source.
        setPrinterSource([] { return QStringList{QString::fromLatin1(PdfPrinterName)}; });
        // Names the document that window() opens, so a test that wants another one has to change
        // this before its first call of window().
        app().DlgText = fixtureFile();
    }
    void TearDown() override {
        // A null source takes the test's printer list out again, so that it does not stay in force
        // for later tests.
        setPrinterSource(nullptr);
        chartPage().gphStart();
        MainWindowTest::TearDown();
    }

    // Queues the path as the answer to the next file dialog and returns it for reading the result.
    // Call it once before each print, also when the same name is used again; a print with no
    // answer queued is composed but written to no file.
    QString pdf(const QString& name) {
        const QString path = dir.filePath(name);
        dialogAnswers.push_back(path);
        return path;
    }
    void press(const char* button) { w->toolButton(QString::fromLatin1(button))->trigger(); }

    // An ANOVA-like view: the grid filled with rows x cols of cells wide
    // enough that two portrait widths of them fit one landscape width.
    void showTable(int rows, int cols) {
        app().CurStudy = app().ThisProblem()->Studies.item(1);
        FlexGrid& g = *w->grdMain;
        // One row more than asked for, as row 0 carries the headings: showTable(51, 8) makes 52
        // grid rows.
        g.setRows(rows + 1);
        g.setCols(cols);
        g.setFixedRows(1);
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c < cols; ++c)
                g.setText(r, c, r == 0 ? QStringLiteral("Heading %1").arg(c)
                                       : QStringLiteral("cell %1 in %2").arg(r).arg(c));
        w->ShowGridView(QStringLiteral("ANOVA"));
    }

    // Uses the default locale's short format, so the expected header date follows the settings of
    // the machine.
    QString date() const { return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat); }
};

// ---------------------------------------------------------------- pages and orientation

TEST_F(PrintingTest, ProblemSheetIsOnePortraitPageWithTheHeader) {
    frmMain& m = window();
    const QString file = pdf(QStringLiteral("problem.pdf"));
    EXPECT_TRUE(m.PrintIt(QStringLiteral("Problem")));
    EXPECT_EQ(pdfPages(file), QList<QSize>{A4Portrait});
    const QString text = pdfText(file, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Acme Mouldings"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Date: ") + date())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Name: Moulding trial")));
    // The accented letter and the euro sign show that text outside ASCII can still be read back
    // from the PDF.
    EXPECT_TRUE(text.contains(QStringLiteral("Shrinkage and gloss, caf\u00e9 line \u20ac")));
    // A sheet of one page carries no page number; prints of several pages have one, as in the
    // tests further down.
    EXPECT_FALSE(text.contains(QStringLiteral("Page 1")));
    EXPECT_EQ(boxesShown(), 0);
    // The file was asked for as a PDF, replacing an old one only after asking.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].save && requests[0].confirmOverwrite);
    EXPECT_EQ(requests[0].defaultExtension, QStringLiteral(".pdf"));
}

// The PDF engine reports a finished document even when its writes failed,
// so a print that the disk cannot hold must keep the old file whole and say
// which file failed and why, in one box.
TEST_F(PrintingTest, APrintThatCannotBeWrittenKeepsTheOldPdf) {
    frmMain& m = window();
    showTable(51, 8);
    const QString file = pdf(QStringLiteral("wide.pdf"));
    press("Print");
    const QByteArray old = fileBytes(file);
    // The old file has to be larger than the limit set below. Otherwise a new print of about the
    // same size could fit under it, and nothing would fail.
    ASSERT_GT(old.size(), 4096);
    ASSERT_EQ(boxesShown(), 0);

    // With a changed cell the second print would differ from the first, so equal bytes afterwards
    // mean that the old file was not replaced.
    m.grdMain->setText(1, 1, QStringLiteral("changed cell"));
    pdf(QStringLiteral("wide.pdf"));
    {
        // The limit lasts for this block only, so the checks after it run without it. The
        // assertion stops the test where the limit could not be set, since the print would then
        // simply succeed.
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        press("Print");
    }
    EXPECT_EQ(fileBytes(file), old);
    ASSERT_EQ(boxesShown(), 1);
    const QString text = rec->shown.back().text;
    EXPECT_TRUE(text.contains(file)) << text.toStdString();
    EXPECT_TRUE(text.contains(qt_error_string(EFBIG))) << text.toStdString();
    // The pattern ends in a star and hidden files are listed too, so a temporary file left beside
    // the target would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("wide.pdf*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("wide.pdf")});
}

TEST_F(PrintingTest, ATableThatLandscapeShortensPrintsInLandscape) {
    frmMain& m = window();
    // The eight columns need two portrait widths but only one landscape width. Turned, the 52 rows
    // fit on two pages, fewer than upright, so landscape is chosen.
    showTable(51, 8);
    const QString file = pdf(QStringLiteral("wide.pdf"));
    press("Print");
    EXPECT_EQ(pdfPages(file), (QList<QSize>{A4Landscape, A4Landscape}));
    EXPECT_EQ(m.vP->doc().Orientation, PrintOrientation::Landscape);
}

TEST_F(PrintingTest, ATableAsLongEitherWayPrintsInPortrait) {
    frmMain& m = window();
    // Eleven rows more than in the test above and landscape no longer saves a page, so portrait is
    // kept. The row count, the cell texts and the font decide this together; a change to one of
    // them can turn this case into the other.
    showTable(62, 8);
    const QString file = pdf(QStringLiteral("long.pdf"));
    press("Print");
    EXPECT_EQ(pdfPages(file), (QList<QSize>{A4Portrait, A4Portrait, A4Portrait}));
    EXPECT_EQ(m.vP->doc().Orientation, PrintOrientation::Portrait);

    // Every page has the header, and its number below the bottom margin
    // (72 points above the paper's edge).
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdfText(file, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Acme Mouldings"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Date: ") + date())) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of 3").arg(page))) << page;
        const auto tops = wordTops(file, page);
        ASSERT_TRUE(tops.contains(QStringLiteral("Page")));
        // Tops are measured from the upper edge of an 842 point page, so the number has to begin
        // between 770 and 792: below the text area, which ends 72 points from the lower edge, yet
        // more than 50 points away from that edge.
        EXPECT_GT(tops.value(QStringLiteral("Page")), 842 - 72) << page;
        EXPECT_LT(tops.value(QStringLiteral("Page")), 842 - 50) << page;
    }
}

TEST_F(PrintingTest, ForcedPortraitPrintsTenPagesUpright) {
    settings().ForcePortrait = 1;
    frmMain& m = window();
    showTable(440, 3);
    const QString file = pdf(QStringLiteral("ten.pdf"));
    press("Print");
    const QList<QSize> pages = pdfPages(file);
    EXPECT_EQ(pages.size(), 10);
    // Counting the upright pages and comparing with the total checks every page at once, so one
    // turned page among the ten would fail.
    EXPECT_EQ(pages.count(A4Portrait), pages.size());
    EXPECT_TRUE(pdfText(file, 10).contains(QStringLiteral("Page 10 of 10")));
    EXPECT_EQ(m.vP->doc().Orientation, PrintOrientation::Portrait);
}

TEST_F(PrintingTest, TheGridsOwnColoursPrint) {
    frmMain& m = window();
    showTable(3, 3);
    // Row 2, column 1 is the cell that showTable filled with "cell 2 in 1", the text by which the
    // loop below finds it again.
    m.grdMain->setCellBackColor(CellRange(2, 1), Qt::cyan);
    m.grdMain->setCellForeColor(CellRange(2, 1), Qt::red);
    EXPECT_TRUE(m.PrintIt({})); // no file given: composed only
    int cells = 0;
    // The composed pages stay in the preview's document even though no file was written, so the
    // items can be checked directly. Pages count from 1.
    for (const PageItem& i : m.vP->doc().pageItems(1)) {
        if (i.kind != PageItem::Cell) continue;
        ++cells;
        const bool marked = i.text == u"cell 2 in 1";
        // Cells without a colour of their own must carry an invalid QColor, which is not the same
        // as white or black: it means that none was set.
        EXPECT_EQ(i.back, marked ? QColor(Qt::cyan) : QColor()) << i.text.toStdString();
        EXPECT_EQ(i.fore, marked ? QColor(Qt::red) : QColor()) << i.text.toStdString();
        EXPECT_EQ(i.shaded, i.text.startsWith(QStringLiteral("Heading")));
    }
    // The heading row and three data rows with three columns each make 12. The count also guards
    // against a loop that met no cell and so checked nothing.
    EXPECT_EQ(cells, 4 * 3);
}

TEST(PreviewZoom, StatusTextRoundsTheZoom) {
    // 74.6 goes up to 75 and 74.4 down to 74; cutting off the decimals would fail the first of
    // these.
    EXPECT_EQ(previewZoomText(74.6), QStringLiteral("Zoom = 75%"));
    EXPECT_EQ(previewZoomText(74.4), QStringLiteral("Zoom = 74%"));
    EXPECT_EQ(previewZoomText(100), QStringLiteral("Zoom = 100%"));
}

// ---------------------------------------------------------------- printers

TEST_F(PrintingTest, NoPrinterChosenPrintsNothing) {
    settings().VRXprinter.clear();
    frmMain& m = window();
    // PrintIt blocks while the printer dialog is open, so the click is queued beforehand. The
    // timer fires inside the dialog's own event loop, when the dialog is already the active modal
    // widget.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<frmPrinter*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->cmdCancel->click();
    });
    EXPECT_FALSE(m.PrintIt(QStringLiteral("Problem")));
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(rec->shown[0].text, QStringLiteral("No printer has been chosen."));
    // The printer is settled before the file: without one, no file name is asked for.
    EXPECT_TRUE(requests.empty());
}

TEST_F(PrintingTest, ARemovedPrinterIsNamed) {
    setPrinterSource([] { return QStringList{QStringLiteral("Office"), QString::fromLatin1(PdfPrinterName)}; });
    settings().VRXprinter = QStringLiteral("office"); // letter case counts
    frmMain& m = window();
    EXPECT_FALSE(m.PrintIt(QStringLiteral("Problem")));
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(rec->shown[0].text, QStringLiteral("The printer 'office' is not installed."));
    EXPECT_TRUE(requests.empty());
    // The refusal comes before composing, so the preview document has no page at all.
    EXPECT_EQ(m.vP->doc().PageCount(), 0);
}

TEST_F(PrintingTest, PrinterChoiceEdgeCases) {
    setPrinterSource([] {
        return QStringList{QStringLiteral("Office"), QStringLiteral("Lab"), QStringLiteral("Office"),
                           QString::fromLatin1(PdfPrinterName)};
    });
    // Nothing chosen yet: nothing selected, and OK keeps it so.
    settings().VRXprinter.clear();
    {
        frmPrinter dlg;
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Select Varidex printer"));
        // The list is shown as the source gives it, with both entries named Office.
        EXPECT_EQ(dlg.cmbSelPrinter->count(), 4);
        EXPECT_EQ(dlg.cmbSelPrinter->currentIndex(), -1);
        EXPECT_TRUE(dlg.lblCurrent->text().isEmpty());
        dlg.cmdOK->click();
        // Pressing OK counts as confirmed even with no printer picked, so a caller that needs one
        // has to look at the setting as well.
        EXPECT_TRUE(app().DialogOK);
        EXPECT_TRUE(settings().VRXprinter.isEmpty());
    }
    // A printer no longer installed is still shown, and kept.
    settings().VRXprinter = QStringLiteral("Gone");
    {
        frmPrinter dlg;
        EXPECT_EQ(dlg.lblCurrent->text(), QStringLiteral("Gone"));
        EXPECT_EQ(dlg.cmbSelPrinter->currentIndex(), -1);
        dlg.cmdOK->click();
        EXPECT_EQ(settings().VRXprinter, QStringLiteral("Gone"));
    }
    // The last of two equal names is the one selected.
    settings().VRXprinter = QStringLiteral("Office");
    {
        frmPrinter dlg;
        // The entries are Office, Lab, Office and the PDF printer at 0 to 3, so the second Office
        // is at 2.
        EXPECT_EQ(dlg.cmbSelPrinter->currentIndex(), 2);
    }
    // A pick shows at once; cancelling asks first, and keeps the setting.
    settings().ConfirmCancel = 1;
    {
        frmPrinter dlg;
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        dlg.cmbSelPrinter->setFocus();
        // Down moves from entry 2 to entry 3, the PDF printer. The arrow key acts as a user's
        // pick, unlike setting the index from code.
        QTest::keyClick(dlg.cmbSelPrinter, Qt::Key_Down);
        EXPECT_EQ(dlg.lblCurrent->text(), QString::fromLatin1(PdfPrinterName));
        rec->answers = {Answer::No};
        QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_TRUE(dlg.isVisible()); // "No": the dialog stays
        rec->answers = {Answer::Yes};
        dlg.cmdCancel->click();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_FALSE(app().DialogOK);
        // The label had already changed to the PDF printer, but a pick reaches the setting only
        // through OK.
        EXPECT_EQ(settings().VRXprinter, QStringLiteral("Office"));
    }
}

TEST_F(PrintingTest, PrintSetupAndTheFileMenuEnablePrint) {
    settings().VRXprinter.clear();
    frmMain& m = window();
    QAction* button = m.toolButton(QStringLiteral("Print"));
    EXPECT_FALSE(m.mnuFilePrint->isEnabled());
    EXPECT_FALSE(button->isEnabled());

    // Runs File > Print Setup once, with or without a pick. The timer has to be started before the
    // command is triggered, because the trigger returns only after the dialog has closed.
    const auto setup = [&](bool pick) {
        QTimer::singleShot(0, [pick] {
            auto* dlg = qobject_cast<frmPrinter*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            if (pick) {
                dlg->cmbSelPrinter->setCurrentIndex(0);
                // Setting the index from code does not send activated, which QComboBox keeps for
                // choices made by the user, so the signal is sent by hand to stand for the pick.
                emit dlg->cmbSelPrinter->activated(0);
                dlg->cmdOK->click();
            } else {
                dlg->cmdCancel->click();
            }
        });
        m.mnuFilePrintSetup->trigger();
    };
    setup(false); // cancelled: still no printer
    EXPECT_FALSE(m.mnuFilePrint->isEnabled() || button->isEnabled());
    setup(true);
    EXPECT_EQ(settings().VRXprinter, QString::fromLatin1(PdfPrinterName));
    EXPECT_TRUE(m.mnuFilePrint->isEnabled() && button->isEnabled());
    setup(false); // cancelled: the printer chosen before stays
    EXPECT_TRUE(m.mnuFilePrint->isEnabled() && button->isEnabled());

    // The menu, opened, and the button agree: Print whenever what is on
    // show prints (a chart page, a grid, a sheet, a report), never for a
    // page that Print would leave unprinted.
    const auto open = [&] {
        // popup() returns at once, unlike exec(), and announces the menu just as a user's click
        // does, so commands are brought up to date before the menu is hidden again.
        m.mnuFile->popup(m.mapToGlobal(QPoint(10, 10)));
        m.mnuFile->hide();
        EXPECT_EQ(m.mnuFilePrint->isEnabled(), button->isEnabled()) << app().CurView.toStdString();
        return m.mnuFilePrint->isEnabled();
    };
    buildDemoPage(chartPage());
    m.ShowGraphView(QStringLiteral("ANOM"), 3);
    EXPECT_TRUE(open());
    m.ShowGridView(QStringLiteral("ANOVA"));
    EXPECT_TRUE(open());
    m.ShowGridView(QStringLiteral("Data"));
    EXPECT_TRUE(open());
    m.ShowPrintPreview(QStringLiteral("Stats"));
    EXPECT_TRUE(open());
    m.ShowProblem();
    EXPECT_TRUE(open());
    m.ShowGraphView({}, 0); // a notice: nothing Print would print
    EXPECT_FALSE(open());
    m.ShowGraphView(QStringLiteral("ANOM"), 3);
    // The chart is still on show, so losing the printer is the only reason for Print to go off
    // here.
    settings().VRXprinter.clear();
    EXPECT_FALSE(open());
}

// ---------------------------------------------------------------- views

TEST_F(PrintingTest, FreeFormDataPrintsWithoutItsEmptyRows) {
    auto p = app().ThisProblem();
    frmMain& m = window();
    // window() opens the fixture document, so the problem has to be fetched after it; the new
    // study would otherwise not go into the one on show.
    p = app().ThisProblem();
    auto s = makeFreeFormStudy(QStringLiteral("s9"), {QStringLiteral("v2")},
                               {QStringLiteral("180|40"), QStringLiteral("220|50"),
                                QStringLiteral("200|60")});
    // The three runs get the results 81, 82 and 83.
    for (int i = 1; i <= 3; ++i) s->SetData(1, i, 1, 80.0f + float(i));
    p->Studies.add(s, s->sKey);
    // Adding the study changes only the problem. The tree has to be filled again before its data
    // node d9 can be clicked.
    m.ProblemToTree();
    click(QStringLiteral("d9"));
    ASSERT_EQ(app().CurView, QStringLiteral("Data"));
    const int rows = m.grdMain->rows();
    // Only three of these 500 or more rows hold data. Printed whole, the grid could not fit on the
    // single page expected below.
    ASSERT_GE(rows, 500);
    // The heights are kept as well as the row count, because a row can be hidden through its
    // height while still being counted.
    std::vector<int> heights;
    for (int r = 0; r < rows; ++r) heights.push_back(m.grdMain->rowHeight(r));
    const auto shownAsBefore = [&] {
        for (int r = 0; r < rows; ++r)
            if (m.grdMain->rowHeight(r) != heights[size_t(r)]) return false;
        return true;
    };

    const QString file = pdf(QStringLiteral("free.pdf"));
    press("Print");
    EXPECT_EQ(pdfPages(file), QList<QSize>{A4Portrait});
    const QString text = pdfText(file, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Study: Free trial")));
    EXPECT_TRUE(text.contains(QStringLiteral("220")));
    EXPECT_EQ(boxesShown(), 0);
    // The grid shows every row again.
    EXPECT_EQ(m.grdMain->rows(), rows);
    EXPECT_TRUE(shownAsBefore());

    // Also when printing fails: the file cannot be written.
    dialogAnswers.push_back(dir.filePath(QStringLiteral("no-such-folder/free.pdf")));
    press("Print");
    EXPECT_EQ(boxesShown(), 1);
    // The box for a failed print ends with the name of the method in brackets.
    EXPECT_TRUE(rec->shown.back().text.endsWith(QStringLiteral(" [PrintIt]")));
    EXPECT_TRUE(shownAsBefore());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no-such-folder"))));

    // The statistics report of a free-form study has its third table.
    dialogAnswers.push_back(QString()); // no file: composed only
    // The digits after the plus sign are the report code, here the statistics report of study s9.
    // The right click runs the command straight away.
    click(QStringLiteral("e9+2"), Qt::RightButton);
    const QStringList lines = m.vP->doc().pageLines(1);
    EXPECT_TRUE(lines.contains(QStringLiteral("Factor ranges")));
    // The factor's settings are 180, 220 and 200, so the first two figures are the lowest and the
    // highest. The last, 200, is here both the mean (600 / 3) and the middle of the range. A bar
    // stands between the cells of a line.
    EXPECT_TRUE(lines.contains(QStringLiteral("Temp|180|220|200")));
}

TEST_F(PrintingTest, StatisticsReportPreviewsWhatItPrints) {
    // No printer, and none chosen: nothing is composed, nothing previewed.
    settings().VRXprinter.clear();
    frmMain& m = window();
    QTimer::singleShot(0, [] {
        if (auto* dlg = qobject_cast<frmPrinter*>(QApplication::activeModalWidget()))
            dlg->cmdCancel->click();
    });
    click(QStringLiteral("e1+2"), Qt::RightButton);
    EXPECT_EQ(boxesShown(), 1);
    EXPECT_NE(app().CurView, QStringLiteral("Stats"));
    // The refused command must leave the former view in place, both in CurView and in the widget
    // on show.
    EXPECT_NE(m.paneMain->currentWidget(), static_cast<QWidget*>(m.vP));

    settings().VRXprinter = QString::fromLatin1(PdfPrinterName);
    const QString first = pdf(QStringLiteral("stats.pdf"));
    click(QStringLiteral("e1+2"), Qt::RightButton);
    EXPECT_EQ(app().CurView, QStringLiteral("Stats"));
    EXPECT_EQ(m.paneMain->currentWidget(), static_cast<QWidget*>(m.vP));
    const QString text = pdfText(first, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Varidex for Windows - Statistics report")));
    EXPECT_TRUE(text.contains(QStringLiteral("Treatment table")));
    EXPECT_TRUE(text.contains(QStringLiteral("Results")));
    // This table belongs to free-form studies, and study 1 is not one of them.
    EXPECT_FALSE(text.contains(QStringLiteral("Factor ranges")));
    EXPECT_EQ(m.vP->statusText(), previewZoomText(m.vP->zoomPercent()));

    // Print prints the report held, even after the data changed.
    app().ThisProblem()->Studies.item(1)->SetData(1, 1, 1, 999.0f);
    const QString again = pdf(QStringLiteral("again.pdf"));
    // An empty name prints the view on show, here the report in the preview.
    EXPECT_TRUE(m.PrintIt({}));
    EXPECT_EQ(pdfText(again, 1), text);
    EXPECT_FALSE(pdfText(again, 1).contains(QStringLiteral("999")));
}

// A printer chosen when a report's print command asks for one enables
// Print, as Print Setup does, in the toolbar and in the File menu opened
// while the report's preview is on show.
TEST_F(PrintingTest, APrinterChosenForAReportEnablesPrint) {
    settings().VRXprinter.clear();
    frmMain& m = window();
    QAction* button = m.toolButton(QStringLiteral("Print"));
    for (const char* report : {"Worksheet", "Stats"}) {
        SCOPED_TRACE(report);
        // The round before has chosen a printer, so it is cleared again, and showing the problem
        // sheet then brings the button up to date.
        settings().VRXprinter.clear();
        m.ShowProblem();
        ASSERT_FALSE(button->isEnabled());
        QTimer::singleShot(0, [] {
            auto* dlg = qobject_cast<frmPrinter*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            dlg->cmbSelPrinter->setCurrentIndex(0);
            emit dlg->cmbSelPrinter->activated(0);
            dlg->cmdOK->click();
        });
        pdf(QString::fromLatin1(report) + QStringLiteral(".pdf"));
        // The comparison goes through string_view because two char pointers would be compared by
        // address, not by their text.
        const int code = report == std::string_view("Stats") ? ReportStatistics : ReportWorksheet;
        click(QStringLiteral("e1+") + QString::number(code), Qt::RightButton);
        ASSERT_EQ(settings().VRXprinter, QString::fromLatin1(PdfPrinterName));
        EXPECT_EQ(app().CurView, QString::fromLatin1(report));
        EXPECT_EQ(m.paneMain->currentWidget(), static_cast<QWidget*>(m.vP));
        // The button must be right at once, before the menu is opened; the menu's own command is
        // checked after opening it.
        EXPECT_TRUE(button->isEnabled());
        m.mnuFile->popup(m.mapToGlobal(QPoint(10, 10)));
        m.mnuFile->hide();
        EXPECT_TRUE(m.mnuFilePrint->isEnabled());
        EXPECT_EQ(boxesShown(), 0);
    }
}

TEST_F(PrintingTest, ChartPagePrintsInLandscapeUntilTheGridReplacesIt) {
    settings().HeadersFlag = 0; // the printed page has its band whatever the setting
    frmMain& m = window();
    buildDemoPage(chartPage());
    m.ShowGraphView(QStringLiteral("ANOM"), 3);
    m.RedrawCharts();
    const QString chart = pdf(QStringLiteral("chart.pdf"));
    m.mnuFilePrint->trigger();
    EXPECT_EQ(pdfPages(chart), QList<QSize>{A4Landscape});
    const QString text = pdfText(chart, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("ANOM chart of run averages"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Scattergram")));
    EXPECT_TRUE(text.contains(QStringLiteral("Acme Mouldings"))); // the band
    EXPECT_FALSE(text.contains(QStringLiteral("Page 1")));
    EXPECT_EQ(boxesShown(), 0);

    click(QStringLiteral("d1"));
    ASSERT_EQ(app().CurView, QStringLiteral("Data"));
    const QString grid = pdf(QStringLiteral("grid.pdf"));
    press("Print");
    // value(0) gives an invalid size when the list is empty, so a failed print shows up as a
    // failed check and not as a crash.
    EXPECT_EQ(pdfPages(grid).value(0), A4Portrait);
    EXPECT_TRUE(pdfText(grid, 1).contains(QStringLiteral("Study: Screening")));
    // The chart page is still filled with the demo charts, so this shows that the print follows
    // the view and not whatever was drawn last.
    EXPECT_FALSE(pdfText(grid, 1).contains(QStringLiteral("Scattergram")));
}

TEST_F(PrintingTest, OtherViewsPrintNothing) {
    frmMain& m = window();
    // A name that is no view is turned down without a message: only the return value tells the
    // caller.
    EXPECT_FALSE(m.PrintIt(QStringLiteral("Unknown")));
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(boxesShown(), 0);
}

TEST_F(PrintingTest, TheDesignViewerPrintsItsTable) {
    frmMain& m = window();
    // A study being set up: none is selected yet.
    app().CurStudy = nullptr;
    // The viewer takes its study from DlgStudy, so it must work while CurStudy is null. DlgStudy
    // is set before the design is loaded.
    app().DlgStudy = app().ThisProblem()->Studies.item(1);
    frmViewDes v(&m);
    v.LoadViewDesign();
    const QString file = pdf(QStringLiteral("design.pdf"));
    v.mnuPrint->trigger();
    EXPECT_EQ(pdfPages(file).size(), 1);
    const QString text = pdfText(file, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Treatments"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Contrasts"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Run"))) << text.toStdString();
    EXPECT_TRUE(text.contains(app().DlgStudy->sName)) << text.toStdString();
    EXPECT_EQ(boxesShown(), 0);
}

// ---------------------------------------------------------------- file output

TEST_F(PrintingTest, SaveGraphicWritesTheChosenKind) {
    frmMain& m = window();
    buildDemoPage(chartPage());
    m.ShowGraphView(QStringLiteral("ANOM"), 3);
    ASSERT_TRUE(m.mnuFileSaveGraphic->isEnabled());

    // Cancelled: nothing at all.
    m.mnuFileSaveGraphic->trigger();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, QStringLiteral("Save the chart page as a graphic"));
    EXPECT_EQ(requests[0].folder, GetFPath(app().ThisProblem()->sPathFileName));
    EXPECT_EQ(boxesShown(), 0);

    dialogAnswers.push_back(dir.filePath(QStringLiteral("chart.emf")));
    m.mnuFileSaveGraphic->trigger();
    QFile emf(dir.filePath(QStringLiteral("chart.emf")));
    ASSERT_TRUE(emf.open(QIODevice::ReadOnly));
    // The first bytes tell the kind of picture really written; the name alone would not show which
    // writer was used.
    EXPECT_EQ(emf.read(4), QByteArray::fromHex("01000000"));

    // An extension the writers do not take: refused before anything is
    // asked, the old file kept.
    const QString jpeg = dir.filePath(QStringLiteral("chart.jpeg"));
    {
        QFile old(jpeg);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    dialogAnswers.push_back(jpeg);
    m.mnuFileSaveGraphic->trigger();
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(rec->shown[0].text, QStringLiteral("Invalid extension for graphics file"));
    QFile kept(jpeg);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old picture"));

    // A name without an extension is a bitmap; an old file is replaced
    // only when the user says so.
    const QString bmp = dir.filePath(QStringLiteral("page.BMP"));
    // Leaves an empty file behind, so after "No" the read below gives nothing, and after "Yes" it
    // gives the two letters that begin a bitmap.
    QFile(bmp).open(QIODevice::WriteOnly);
    for (Answer answer : {Answer::No, Answer::Yes}) {
        rec->answers = {answer};
        dialogAnswers.push_back(dir.filePath(QStringLiteral("page")));
        m.mnuFileSaveGraphic->trigger();
        EXPECT_EQ(rec->shown.back().text, bmp + QStringLiteral(" already exists. Replace it?"));
        QFile bitmap(bmp);
        ASSERT_TRUE(bitmap.open(QIODevice::ReadOnly));
        EXPECT_EQ(bitmap.read(2), answer == Answer::Yes ? QByteArray("BM") : QByteArray());
    }
    // One box for the refused extension and two questions about replacing.
    EXPECT_EQ(boxesShown(), 3);
}

// An extension typed with the name that is one of the types' decides what
// is written, in either letter case, whatever entry the list shows; any
// other name is written as the type chosen in the list, with its extension
// added.
TEST_F(PrintingTest, SaveGraphicWritesTheTypeChosenInTheDialog) {
    frmMain& m = window();
    buildDemoPage(chartPage());
    m.ShowGraphView(QStringLiteral("ANOM"), 3);
    QString type, answer;
    // This dialog also reports an entry of the type list, which the queued answers have no way to
    // give. It holds type and answer by reference, so each case below sets them before the command
    // runs. A caller may pass no place for the filter, hence the null check.
    shellHooks().askFile = [&](const FileDialogRequest& r) {
        requests.push_back(r);
        if (r.chosenFilter) *r.chosenFilter = type;
        return answer;
    };
    struct Case {
        const char* type;
        const char* typed;
        const char* written;
        QByteArray start;
    };
    // In "run 1.5" the part after the dot is none of the types, so the name counts as having no
    // extension and becomes "run 1.5.JPG". No written name may occur twice, or a question about
    // replacing would appear; page.bmp and page.BMP are two files only where letter case counts in
    // file names.
    const Case cases[] = {
        {"JPEG (*.JPG *.jpg)", "contour2", "contour2.JPG", QByteArray::fromHex("FFD8FF")},
        {"Metafile (*.WMF *.wmf)", "contour2", "contour2.WMF", QByteArray::fromHex("D7CDC69A")},
        {"Enhanced Metafile (*.EMF *.emf)", "page.emf", "page.emf", QByteArray::fromHex("01000000")},
        {"JPEG (*.JPG *.jpg)", "page.bmp", "page.bmp", QByteArray("BM")},
        {"Bitmap (*.BMP *.bmp)", "page", "page.BMP", QByteArray("BM")},
        {"Bitmap (*.BMP *.bmp)", "chart.jpg", "chart.jpg", QByteArray::fromHex("FFD8FF")},
        {"Bitmap (*.BMP *.bmp)", "Chart2.JPG", "Chart2.JPG", QByteArray::fromHex("FFD8FF")},
        {"Enhanced Metafile (*.EMF *.emf)", "net.Wmf", "net.Wmf", QByteArray::fromHex("D7CDC69A")},
        {"Metafile (*.WMF *.wmf)", "trial.eMF", "trial.eMF", QByteArray::fromHex("01000000")},
        {"Bitmap (*.BMP *.bmp)", "chart.jpeg", "chart.jpeg.BMP", QByteArray("BM")},
        {"JPEG (*.JPG *.jpg)", "run 1.5", "run 1.5.JPG", QByteArray::fromHex("FFD8FF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        type = QString::fromLatin1(c.type);
        answer = dir.filePath(QString::fromLatin1(c.typed));
        m.mnuFileSaveGraphic->trigger();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().filter, QStringLiteral("Bitmap (*.BMP *.bmp);;JPEG (*.JPG *.jpg);;"
                                                         "Metafile (*.WMF *.wmf);;Enhanced Metafile "
                                                         "(*.EMF *.emf)"));
        QFile out(dir.filePath(QString::fromLatin1(c.written)));
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        EXPECT_EQ(out.read(c.start.size()), c.start);
    }
    // These are the names that would appear if an extension were added to a name that already had
    // a valid one, or if the type were taken from the wrong place.
    for (const char* never : {"contour2.BMP", "page.bmp.JPG", "chart.jpg.BMP", "Chart2.JPG.BMP",
                              "net.Wmf.EMF", "chart.jpeg"})
        EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromLatin1(never)))) << never;
    EXPECT_EQ(boxesShown(), 0);
}

TEST_F(PrintingTest, ExportProposesATextFileBesideTheDocument) {
    frmMain& m = window();
    const QString doc = app().ThisProblem()->sPathFileName;
    ASSERT_TRUE(doc.endsWith(QStringLiteral("fixture.VRQ")));
    // No answer is queued, so this one counts as cancelled; it serves to record what the dialog
    // was offered.
    m.mnuFileExport->trigger();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].fileName, QStringLiteral("fixture.txt"));
    EXPECT_EQ(requests[0].folder, GetFPath(doc));
    EXPECT_EQ(requests[0].title, QStringLiteral("Export the problem as text"));

    const QString txt = dir.filePath(QStringLiteral("fixture.txt"));
    dialogAnswers.push_back(txt);
    m.mnuFileExport->trigger();
    QFile out(txt);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.readLine().startsWith("Problem name: Moulding trial"));
    out.close();
    // Exporting is not an edit: the document must not be marked as changed.
    EXPECT_FALSE(app().ThisProblem()->bChanged);
    EXPECT_EQ(boxesShown(), 0);
    // Replacing it is asked first; "No" keeps it.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("kept");
    out.close();
    dialogAnswers.push_back(txt);
    rec->answers = {Answer::No};
    m.mnuFileExport->trigger();
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(rec->shown[0].text, txt + QStringLiteral(" already exists. Replace it?"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), QByteArray("kept"));
    // The boxes are cleared after each part, so the indexes below always begin with the part's own
    // first box.
    rec->shown.clear();

    // A failure is one box naming the file and why; the document and the
    // old export stay as they were.
    const QString bad = dir.filePath(QStringLiteral("missing/fixture.txt"));
    dialogAnswers.push_back(bad);
    m.mnuFileExport->trigger();
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_TRUE(rec->shown[0].text.contains(bad)) << rec->shown[0].text.toStdString();
    EXPECT_TRUE(rec->shown[0].text.contains(qt_error_string(ENOENT)))
        << rec->shown[0].text.toStdString();
    EXPECT_FALSE(app().ThisProblem()->bChanged);
    rec->shown.clear();
    dialogAnswers.push_back(txt);
    rec->answers = {Answer::Yes};
    {
        // The export is longer than 64 bytes, so writing starts and then fails, whereas the
        // missing folder above fails on opening the file.
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.active());
        m.mnuFileExport->trigger();
    }
    ASSERT_EQ(boxesShown(), 2); // the question to replace, then the failure
    EXPECT_TRUE(rec->shown[1].text.contains(txt)) << rec->shown[1].text.toStdString();
    EXPECT_TRUE(rec->shown[1].text.contains(qt_error_string(EFBIG)))
        << rec->shown[1].text.toStdString();
    EXPECT_EQ(fileBytes(txt), QByteArray("kept"));

    // A new document is proposed in the data folder.
    m.mnuFileNew->trigger();
    // Drops the requests recorded so far, so the one checked next is the export of the new
    // document.
    requests.clear();
    m.mnuFileExport->trigger();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].fileName, QStringLiteral("untitled.txt"));
    EXPECT_EQ(requests[0].folder, settings().DataDir);
}

TEST_F(PrintingTest, ExportNeverReplacesTheDocument) {
    // A document whose name does not end in .VRQ.
    const QString doc = dir.filePath(QStringLiteral("run.dat"));
    // SetUp has pointed DlgText at the fixture document. The copy is made from it first, and then
    // DlgText is turned to the copy before window() opens it.
    ASSERT_TRUE(QFile::copy(app().DlgText, doc));
    app().DlgText = doc;
    frmMain& m = window();
    QFile before(doc);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();

    dialogAnswers.push_back(doc);
    m.mnuFileExport->trigger();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].fileName, QStringLiteral("run.txt"));
    // The single box is the refusal; there must be no question about replacing first, as a "Yes"
    // to it would promise something that is not done.
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(rec->shown[0].text,
              QStringLiteral("The text export cannot replace the document itself: ") + doc);
    QFile after(doc);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}

} // namespace vx::test
