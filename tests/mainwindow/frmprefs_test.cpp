// The preferences dialog driven as the user does: the checks on OK, the page
// headers, deleting the print log, the editor, a change of language and the
// hidden entry.

#include "windowfixture.h"

#include "frame/frmeegg.h"
#include "frame/langfixture.h"
#include "mainwindow/frmprefs.h"
#include "platform/flexgrid.h"
#include "platform/paths.h"
#include "support/dialogdriver.h"
#include "support/filebytes.h"
#include "support/userlocale.h"

#include <QComboBox>
#include <tuple>
#include <QRadioButton>
#include <QTabWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vx::test {
namespace {

// Each test first calls window(), which puts the main window in w, then changes settings() and
// only then builds frmPrefs, so that the dialog starts from the values the test set.
class PrefsTest : public MainWindowTest {
protected:
    // The program folder is set through a free function and so outlives the fixture object. The
    // language test points it at its own folder, and without this reset later tests would go on
    // using that path.
    void TearDown() override {
        paths::setProgramFolder({});
        MainWindowTest::TearDown();
    }
    // Replaces the whole content by key events rather than setText, so the box's own key handling
    // sees each character. With an empty text only the Delete remains, which is how a case leaves
    // a box blank.
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // Makes a small file in the test folder and returns its full path. The file is opened without
    // text mode, so the CR LF is written as it stands, and it is closed when f goes out of scope
    // at the return.
    QString touch(const QString& name) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("log\r\n");
        return path;
    }
};

TEST_F(PrefsTest, NumbersOutOfRangeAreRefusedWithTheirMessageAndTheirDefault) {
    window();
    settings().TextEd = QStringLiteral("sh"); // an editor that is there asks nothing
    // One row for each box and typed text. A null message means the value is accepted. stored is
    // what the setting must hold after OK either way: for 12 repetitions it is 12, for a blank box
    // it is the default 2. The lambdas capture nothing, so they convert to plain function
    // pointers.
    const struct {
        QLineEdit* frmPrefs::*box;
        const char* typed;
        const char* message;
        int (*setting)();
        int stored;
    } cases[] = {
        {&frmPrefs::txtNumSF, "7.5", "PRFerr1", [] { return int(settings().NumSF); }, 4}, // rounds to 8
        {&frmPrefs::txtNumSF, "6.5", nullptr, [] { return int(settings().NumSF); }, 6},   // half to even
        {&frmPrefs::txtReps, "", "PRFerr2", [] { return int(settings().DefaultReps); }, 2},
        {&frmPrefs::txtReps, "12", nullptr, [] { return int(settings().DefaultReps); }, 12},
        {&frmPrefs::txtScreeMax, "3", "PRFerr3", [] { return int(settings().ParetoCutoff); }, 16},
        {&frmPrefs::txtScreeMax, "32", nullptr, [] { return int(settings().ParetoCutoff); }, 32},
        {&frmPrefs::txtQuality, "100", "PRFerr6", [] { return int(settings().JPGQuality); }, 90},
        {&frmPrefs::txtQuality, "10", nullptr, [] { return int(settings().JPGQuality); }, 10},
    };
    // Settings carry over from one row to the next, but the dialog and the list of shown boxes
    // start afresh, so the count below belongs to this row alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        frmPrefs d(w.get());
        rec->shown.clear();
        type(d.*c.box, QString::fromLatin1(c.typed));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_EQ(c.setting(), c.stored);
        if (c.message) {
            // This has to be an ASSERT: the next lines index shown[0], which does not exist if no
            // box came up.
            ASSERT_EQ(boxesShown(), 1);
            EXPECT_EQ(rec->shown[0].kind, BoxKind::Error);
            EXPECT_EQ(rec->shown[0].text, GetText(QString::fromLatin1(c.message)));
        } else {
            EXPECT_EQ(boxesShown(), 0);
        }
    }
}

// The significant-figures box lets through only the digits 2 to 7, the
// point, the user's decimal separator and Backspace, typed or pasted; a
// comma typed under a decimal-comma locale stays, and OK reads 7,5 as 7.5
// (refused, as it rounds to 8) and 6,5 as 6.5 (6, half to even), never as
// 75 or 65.
TEST_F(PrefsTest, TheSignificantFiguresBoxTakesOnlyWhatMakesANumber) {
    window();
    settings().TextEd = QStringLiteral("sh");
    // The same steps run with a point and with a comma as decimal separator, and both dialogs of a
    // pass are built while that locale is set.
    for (const QLocale& locale : {QLocale::c(), german()}) {
        SCOPED_TRACE(locale.name().toStdString());
        const ScopedUserLocale user(locale);
        const bool comma = locale.decimalPoint() == QStringLiteral(",");
        {
            frmPrefs d(w.get());
            // The 8, the a and the 1 are dropped one by one, which leaves the point and the 5.
            type(d.txtNumSF, QStringLiteral("8a1.5"));
            EXPECT_EQ(d.txtNumSF->text(), ".5");
            // The minus is dropped under both locales. The comma stays only where it is the
            // decimal separator, so the result is 2,7 or 27.
            type(d.txtNumSF, QStringLiteral("2,7-"));
            EXPECT_EQ(d.txtNumSF->text(), comma ? "2,7" : "27");
            // Going back to the single 2 takes two Backspaces from 2,7 (the 7, then the comma) but
            // one from 27.
            for (int i = comma ? 2 : 1; i > 0; --i) QTest::keyClick(d.txtNumSF, Qt::Key_Backspace);
            EXPECT_EQ(d.txtNumSF->text(), "2");
            d.txtNumSF->selectAll();
            // insert() sends no key events, so this covers text that arrives as a paste does. The
            // 2 is selected and would be replaced if the 9 were let through.
            d.txtNumSF->insert(QStringLiteral("9"));
            EXPECT_EQ(d.txtNumSF->text(), "2");
        }
        for (const auto& [typed, stored, refused] :
             std::initializer_list<std::tuple<const char*, int, bool>>{{"7.5", 4, true},
                                                                       {"6.5", 6, false}}) {
            // 5 is neither of the expected results, 4 and 6, so a dialog that left the setting
            // alone would fail the check.
            settings().NumSF = 5;
            rec->shown.clear();
            frmPrefs d(w.get());
            // Under the comma locale 7.5 is typed as 7,5.
            const QString text = QString::fromLatin1(typed).replace(u'.', locale.decimalPoint());
            type(d.txtNumSF, text);
            EXPECT_EQ(d.txtNumSF->text(), text);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            EXPECT_EQ(settings().NumSF, stored) << typed;
            ASSERT_EQ(boxesShown(), refused ? 1 : 0) << typed;
            if (refused) EXPECT_EQ(rec->shown[0].text, GetText(QStringLiteral("PRFerr1")));
        }
    }
}

// Cancel, Escape and the close box leave every setting as it was, also
// those whose controls show a change at once (the graph font, the colour
// scheme, the report file and print log browsed for, the report number
// reset): the settings file written after, as Exit writes it, keeps its
// bytes. OK takes them all.
TEST_F(PrefsTest, CancelLeavesTheSettingsFileAsItWas) {
    window();
    Settings& s = settings();
    // The starting values are chosen so that each change shows: scheme 0 against the option 1
    // clicked later, report number 7 against the 1 that a reset gives.
    s.TextEd = QStringLiteral("sh");
    s.GraphFont = QStringLiteral("DejaVu Sans");
    s.RainbowScheme = 0;
    s.ReportNumber = 7;
    s.ReportFile = dir.filePath(QStringLiteral("VRXREP.TXT"));
    s.PrintLog = dir.filePath(QStringLiteral("VRXWPLOG.TXT"));
    const QString ini = dir.filePath(QStringLiteral("Qerdal.INI"));
    ASSERT_TRUE(WriteSettings(s, ini));
    const QByteArray before = fileBytes(ini);
    ASSERT_FALSE(before.isEmpty());
    const QString report = dir.filePath(QStringLiteral("other report.txt"));
    const QString log = dir.filePath(QStringLiteral("other log.txt"));
    QString font;
    // Makes the same set of changes in whichever dialog it is given and leaves the chosen font in
    // the outer variable for the check after OK. A failing ASSERT in here returns from the lambda
    // only, not from the test.
    const auto change = [&](frmPrefs& d) {
        d.tabPrefs->setCurrentIndex(1); // lists the fonts
        // Picks an entry that is not the current one: the second if the first is current,
        // otherwise the first.
        const int other = d.cmbFont->currentIndex() == 0 ? 1 : 0;
        ASSERT_GT(d.cmbFont->count(), 1);
        font = d.cmbFont->itemText(other);
        d.cmbFont->setCurrentIndex(other);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand.
        emit d.cmbFont->activated(other);
        // The click goes near the left edge, on the indicator. A radio button reacts only over its
        // indicator and label, and the centre of a wide one can lie beyond both.
        QTest::mouseClick(d.optRSMColScheme[1], Qt::LeftButton, {}, QPoint(6, 6));
        ASSERT_TRUE(d.optRSMColScheme[1]->isChecked());
        // The answer is queued before the click, because the file dialog asks for it while the
        // click is being handled.
        dialogAnswers.push_back(report);
        QTest::mouseClick(d.cmdBrowseFile, Qt::LeftButton);
        EXPECT_EQ(d.txtTxtFile->text(), report);
        dialogAnswers.push_back(log);
        QTest::mouseClick(d.cmdLogBrowse, Qt::LeftButton);
        EXPECT_EQ(d.txtPrintLog->text(), log);
        QTest::mouseClick(d.cmdReset, Qt::LeftButton);
        EXPECT_EQ(d.lblSeqnum->text(), "(001)");
    };
    for (const char* how : {"Cancel", "Escape", "close box"}) {
        SCOPED_TRACE(how);
        frmPrefs d(w.get());
        d.show();
        change(d);
        // string_view compares the characters. Comparing the two char pointers would not be
        // reliable.
        if (how == std::string_view("Cancel"))
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        else if (how == std::string_view("Escape"))
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            d.close();
        EXPECT_FALSE(d.isVisible());
        // The same settings object is written after each way of closing, so a change that slipped
        // through shows as different bytes.
        ASSERT_TRUE(WriteSettings(s, ini));
        EXPECT_EQ(fileBytes(ini), before);
    }
    // The counterpart: the same changes closed with OK must all arrive, which also proves that
    // change() really alters something.
    frmPrefs d(w.get());
    d.show();
    change(d);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_EQ(s.GraphFont, font);
    EXPECT_EQ(s.RainbowScheme, 1);
    EXPECT_EQ(s.ReportFile, report);
    EXPECT_EQ(s.PrintLog, log);
    EXPECT_EQ(s.ReportNumber, 1);
    EXPECT_EQ(boxesShown(), 0);
}

TEST_F(PrefsTest, HeaderLinesKeepTheirThreeParts) {
    window();
    settings().TextEd = QStringLiteral("sh");
    // A header is one string with its left, middle and right parts split by bars. The grid row is
    // the header's index and the columns 0 to 2 are the parts.
    settings().Headers[2] = QStringLiteral("@P|@S|@D");
    frmPrefs d(w.get());
    EXPECT_EQ(d.grdTitles->text(2, 0), u"@P");
    EXPECT_EQ(d.grdTitles->text(2, 2), u"@D");
    // With both outer cells empty the bars must still be written, giving |x|. Without them the x
    // would be read back as the left part.
    d.grdTitles->setText(1, 0, {});
    d.grdTitles->setText(1, 1, QStringLiteral("x"));
    d.grdTitles->setText(1, 2, {});
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_EQ(settings().Headers[1], u"|x|");
    EXPECT_EQ(settings().Headers[2], u"@P|@S|@D");
}

TEST_F(PrefsTest, DeleteRemovesOnlyThePrintLogInUse) {
    window();
    const QString log = touch(QStringLiteral("VRXWPLOG.TXT"));
    const QString other = touch(QStringLiteral("precious.txt"));
    settings().PrintLog = log;
    frmPrefs d(w.get());
    type(d.txtPrintLog, other); // typed, not yet taken
    // The first click is answered No and the second Yes. Two boxes must have been shown, so the
    // refusal did not stop the dialog from asking again.
    rec->answers = {Answer::No, Answer::Yes};
    for (int i = 0; i < 2; ++i) QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
    ASSERT_GE(boxesShown(), 2);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::YesNoHelp);
    // The question names the file from the settings, not the path just typed into the box.
    EXPECT_TRUE(rec->shown[0].text.contains(log));
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_TRUE(QFile::exists(other));
}

TEST_F(PrefsTest, OnlyAProgramThatCanBeStartedBecomesTheEditor) {
    window();
    const QString notProgram = touch(QStringLiteral("notes.txt")); // exists, cannot run
    const struct {
        QString typed;
        bool taken;
    } cases[] = {{QStringLiteral("sh"), true}, {notProgram, false}, {dir.filePath(QStringLiteral("none")), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // This value differs from both outcomes, the typed name when taken and an empty string
        // when refused, so either way OK must have written the setting.
        settings().TextEd = QStringLiteral("before");
        rec->shown.clear();
        frmPrefs d(w.get());
        type(d.txtTextEd, c.typed);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_EQ(settings().TextEd, c.taken ? c.typed : QString());
        ASSERT_EQ(boxesShown(), c.taken ? 0 : 1);
        if (!c.taken) {
            // Only the part of the message before its first percent sign is compared, as the rest
            // is filled in when the box is shown.
            EXPECT_TRUE(rec->shown[0].text.startsWith(GetText(QStringLiteral("PRFerr5")).section(u'%', 0, 0)));
        }
    }
}

TEST_F(PrefsTest, ALanguageChangeRetranslatesTheMainWindowAndKeepsTheRecentFiles) {
    // A catalogue with a second language, where the program looks for it.
    CloseLanguage();
    paths::setProgramFolder(dir.path());
    // A row holds the control's name, its index, the English text and the German one. The index is
    // -1 for the File menu and 0 to 4 for the recent file entries.
    std::vector<CatalogueRow> forms{{QStringLiteral("frmMain.mnuFile"), -1, QStringLiteral("&File"),
                                     QStringLiteral("&Datei")}};
    for (int i = 0; i <= 4; ++i)
        forms.push_back({QStringLiteral("frmMain.mnuRecentFile"), i, QStringLiteral("Empty"), QStringLiteral("Leer")});
    makeCatalogue(dir.filePath(QStringLiteral("VRXlang.db")), {}, forms);
    ASSERT_TRUE(OpenLanguage(dir.filePath(QStringLiteral("VRXlang.db")), QStringLiteral("English")));
    const QString recent = dir.filePath(QStringLiteral("plant & line.VRQ"));
    // Slot 1 of the setting belongs to menu entry 0. It is filled before window() builds the menu.
    settings().RecentFiles[1] = recent;
    frmMain& m = window();
    EXPECT_EQ(m.mnuFile->title(), u"&File");

    frmPrefs d(&m);
    // If the language were not listed, findText would give -1, no entry would be selected and the
    // check on Language would fail.
    d.cmbLanguage->setCurrentIndex(d.cmbLanguage->findText(QStringLiteral("Deutsch")));
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_EQ(settings().Language, u"Deutsch");
    EXPECT_EQ(m.mnuFile->title(), u"&Datei");
    // The catalogue has a German caption for this entry too, so retranslating must not leave Leer
    // in place of the file.
    ASSERT_TRUE(m.mnuRecentFile[0]->isVisible());
    EXPECT_EQ(m.mnuRecentFile[0]->data().toString(), recent);
    // A single ampersand in a Qt menu text marks the shortcut letter, so the one in the file name
    // is doubled. The data above keeps the plain path.
    EXPECT_TRUE(m.mnuRecentFile[0]->text().endsWith(u"plant && line.VRQ"));
}

TEST_F(PrefsTest, CtrlClickOnTheLogoThenTheWordOpensTheRelaxationWindow) {
    window();
    for (const char* word : {"wren", "Wren"}) {
        SCOPED_TRACE(word);
        // The word is case-sensitive: only the spelling with a capital W opens the window.
        const bool opens = word[0] == 'W';
        frmPrefs d(w.get());
        d.show();
        // The first callable deals with the window if it appears, here by clicking its exit
        // button. The second does what should bring it up. The result tells whether it was shown.
        const bool shown = shownDuring<frmEEgg>(
            [](frmEEgg& fun) { QTest::mouseClick(fun.cmdExit, Qt::LeftButton); }, [&] {
                QTest::mouseClick(d.picVRX, Qt::LeftButton, Qt::ControlModifier,
                                  d.picVRX->rect().center());
                // The keys go to the picture itself, after the Ctrl-click on it.
                QTest::keyClicks(d.picVRX, QString::fromLatin1(word));
            });
        EXPECT_EQ(shown, opens);
    }
    // Without Ctrl the word is ordinary typing.
    frmPrefs d(w.get());
    // A new dialog is used, so that no Ctrl-click from the loop above can count here.
    d.show();
    EXPECT_FALSE(shownDuring<frmEEgg>([](frmEEgg& fun) { fun.reject(); }, [&] {
        QTest::mouseClick(d.picVRX, Qt::LeftButton, {}, d.picVRX->rect().center());
        QTest::keyClicks(d.picVRX, QStringLiteral("Wren"));
    }));
}

} // namespace
} // namespace vx::test
