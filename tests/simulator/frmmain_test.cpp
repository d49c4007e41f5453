// The main window driven offscreen: switches, Go!, the reveal, the classic
// design, settings, help and closing.

#include "windowfixture.h"

#include "simulator/frmhelp.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTextBrowser>

using namespace mockmill;
using namespace mockmill::test;

// The names are written on exit and not at the start: no settings file exists until mnuExit is
// triggered.
TEST_F(WindowTest, StartsWithTheDefaultNamesAndSavesThemOnExit) {
    // The fixture's help folder is kept across Main() and put back, so the test goes on with its
    // own path whatever Main() sets.
    const QString help = HelpFile();
    Main();
    HelpFile() = help;
    window(0);
    QStringList labels;
    for (auto* l : w->lblSwitch)
        labels << l->text();
    EXPECT_EQ(labels, (QStringList{" Pressure", " Heat", " Time", " Catalyst", " Iron %age",
                                   " Roll speed"}));
    EXPECT_EQ(w->windowTitle(), "The Mockmill");
    EXPECT_FALSE(w->lblMachine->isVisible());
    EXPECT_EQ(w->lblValue->text(), "000");
    EXPECT_EQ(pictures(), "000000");
    EXPECT_FALSE(QFile::exists(iniPath()));

    w->mnuExit->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(readIni().contains("Factor5=Iron %age\nFactor6=Roll speed\n"));
}

// With every random number fixed at 0.25, the machine is int(0.25 * 12) + 1 = 4 and the noise 1 -
// 0.25 * 0.2 = 0.95, so each result can be worked out beforehand.
TEST_F(WindowTest, GoRunSwitchesAndTheReveal) {
    window(0.25); // machine 4, noise 0.95, every figure 250
    EXPECT_EQ(mill().iMachine, 4);
    clickSwitch(2);
    clickSwitch(4);
    // Two clicks on switch 1 cancel out, which leaves just switches 2 and 4 on.
    clickSwitch(1);
    clickSwitch(1);
    EXPECT_EQ(switches(), "010100");
    EXPECT_EQ(pictures(), "010100");

    QTest::mouseClick(w->cmdStart, Qt::LeftButton);
    EXPECT_FALSE(w->cmdStart->isEnabled());
    EXPECT_FALSE(menusEnabled());
    // Three ticks stop within the animation, where the display shows the random figure 250 and not
    // yet the result.
    ticker->runOut(3);
    EXPECT_EQ(w->lblValue->text(), "250");
    clickSwitch(1); // during the animation: nothing changes
    w->mnuClassic->trigger();
    EXPECT_EQ(switches(), "010100");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ticker->runOut();
    EXPECT_EQ(w->lblValue->text(), "517"); // 545 * 0.95 = 517.75
    EXPECT_TRUE(w->cmdStart->isEnabled());
    EXPECT_TRUE(menusEnabled());

    // The run above was the first, so this loop brings the count to eight, one short of the
    // reveal. The ninth run shows the label.
    for (int run = 2; run <= 8; ++run)
        go();
    EXPECT_FALSE(w->lblMachine->isVisible());
    go();
    EXPECT_TRUE(w->lblMachine->isVisible());
    EXPECT_EQ(w->lblMachine->text(), "This is machine #4");
    // Turning switch 2 off takes its 52 out of the sum and leaves switch 4's -30. The label must
    // stay once the machine is known.
    clickSwitch(2);
    go();
    EXPECT_EQ(w->lblMachine->text(), "This is machine #4");
    EXPECT_EQ(mill().iMachineSetting, 4);
    EXPECT_EQ(w->lblValue->text(), "270"); // (87 - 30) * 5 * 0.95 = 270.75
}

TEST_F(WindowTest, ChoosingAMachineShowsItAndRestartsTheCount) {
    window(0.5); // machine 7
    go();
    go();
    EXPECT_EQ(mill().iGoCount, 2);
    // The handler has to be set before the trigger: the dialog is modal, and the checks after
    // trigger() rely on it having been answered and closed.
    whenModal([](QWidget* d) {
        d->findChild<QComboBox*>("cmbMachine")->setCurrentIndex(12);
        QTest::mouseClick(d->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    w->mnuSettings->trigger();
    EXPECT_EQ(w->lblMachine->text(), "This is machine #12");
    EXPECT_TRUE(w->lblMachine->isVisible());
    EXPECT_EQ(mill().iMachine, 12);
    EXPECT_EQ(mill().iGoCount, 0);

    // Back to a random machine: the label goes, a machine is drawn again.
    whenModal([](QWidget* d) {
        d->findChild<QComboBox*>("cmbMachine")->setCurrentIndex(0);
        QTest::mouseClick(d->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    // The random source still gives 0.5, so the new draw is int(0.5 * 12) + 1 = 7 again.
    w->mnuSettings->trigger();
    EXPECT_FALSE(w->lblMachine->isVisible());
    EXPECT_EQ(mill().iMachine, 7);

    // After the reveal the settings show the machine, and OK keeps it and the count.
    for (int run = 1; run <= 9; ++run)
        go();
    // The start value matches no machine, so the check for 7 fails if the handler never runs. The
    // handler writes to this variable by reference while trigger() is under way.
    int shown = -1;
    whenModal([&shown](QWidget* d) {
        shown = d->findChild<QComboBox*>("cmbMachine")->currentIndex();
        QTest::mouseClick(d->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    w->mnuSettings->trigger();
    EXPECT_EQ(shown, 7);
    EXPECT_EQ(mill().iMachine, 7);
    // OK with the machine left as it was must not restart the count, unlike the change to machine
    // 12 above, which set it to 0.
    EXPECT_EQ(mill().iGoCount, 9);
    EXPECT_EQ(w->lblMachine->text(), "This is machine #7");
}

TEST_F(WindowTest, ClassicPutsTheResultsOnTheClipboard) {
    // The machine is set before the window is made, so the label shows it from the start, without
    // nine runs.
    mill().iMachineSetting = 4;
    window(0); // noise 1
    EXPECT_EQ(w->lblMachine->text(), "This is machine #4");
    clickInModal("cmdContinue"); // 2 replications unless changed
    w->mnuClassic->trigger();
    EXPECT_EQ(w->windowTitle(), "The Mockmill - 8-run Plackett-Burman design");
    EXPECT_FALSE(menusEnabled());
    EXPECT_FALSE(w->cmdStart->isEnabled());
    ticker->runOut(4); // a switch pause: the Go! button stays disabled
    EXPECT_FALSE(w->cmdStart->isEnabled());
    // A click during the design must not reach the switches; otherwise the run in progress would
    // be made with a wrong setting.
    clickSwitch(1);
    ticker->runOut();

    // Each line is one run and each column one replication. At noise 1 the columns agree: run 1
    // has all switches off, 87 * 5 = 435; run 2 has switch 4 on, (87 - 30) * 5 = 285; run 3 has 2
    // and 4 on, 545; run 4 has 2 on, (52 + 87) * 5 = 695.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "435\t435\r\n285\t285\r\n545\t545\r\n695\t695\r\n"
              "695\t695\r\n545\t545\r\n285\t285\r\n435\t435");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(messages[0].title, "The Mockmill");
    EXPECT_EQ(messages[0].text, "The experimental data has been copied to the clipboard");
    EXPECT_EQ(w->windowTitle(), "The Mockmill");
    // The switches stay as the eighth run, 101011, left them, and the display keeps that run's
    // result.
    EXPECT_EQ(pictures(), "101011");
    EXPECT_EQ(w->lblValue->text(), "435");
    EXPECT_TRUE(menusEnabled());
    // Every run of the design counts as a Go: 8 runs * 2 replications = 16.
    EXPECT_EQ(mill().iGoCount, 16);
}

TEST_F(WindowTest, AbortingTheClassicChangesNothing) {
    window(0);
    // One switch on, one run made and a known clipboard text give the checks something to lose if
    // an aborted design touched them.
    clickSwitch(3);
    go();
    QGuiApplication::clipboard()->setText("kept");
    for (const char* how : {"cmdAbort", "close"}) {
        SCOPED_TRACE(how);
        // The conversion makes this compare the text; == on two const char pointers would compare
        // addresses.
        if (QLatin1String(how) == "close")
            whenModal([](QWidget* d) { d->close(); });
        else
            clickInModal(how);
        w->mnuClassic->trigger();
        EXPECT_FALSE(w->sequencer().running());
        EXPECT_EQ(switches(), "001000");
        EXPECT_EQ(mill().iGoCount, 1);
        EXPECT_EQ(w->windowTitle(), "The Mockmill");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(WindowTest, ClosingDuringARunStopsItAndSavesTheNames) {
    // Closing saves the names, so they must be loaded first for Factor1=Pressure to reach the
    // file.
    LoadFactorNames();
    window(0);
    QGuiApplication::clipboard()->setText("kept");
    clickInModal("cmdContinue");
    w->mnuClassic->trigger();
    // Twenty ticks leave the design part way through. The assertion below guards that, as closing
    // an idle window would prove nothing here.
    ticker->runOut(20);
    ASSERT_TRUE(w->sequencer().running());
    // The figure on display is kept to show that no later step of the run changes it once the
    // window is closed.
    const QString shown = w->lblValue->text();
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->sequencer().running());
    EXPECT_FALSE(ticker->active);
    EXPECT_TRUE(readIni().contains("Factor1=Pressure\n"));
    EXPECT_EQ(w->lblValue->text(), shown);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    w.reset(); // destroying the closed window touches nothing of the run
}

TEST_F(WindowTest, HelpShowsPage128OrSaysItIsMissing) {
    window(0);
    // The fixture's help folder has not been created yet, so the lookup fails: a message names the
    // page, and no help window is left behind.
    w->mnuHelpVrx->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(messages[0].text.contains("help/128.html")) << messages[0].text.toStdString();
    EXPECT_EQ(w->findChild<frmHelp*>(), nullptr);

    messages.clear();
    // HelpFile() names a folder here, and the page is looked up in it by its number.
    ASSERT_TRUE(QDir().mkpath(HelpFile()));
    QFile page(JoinPath(HelpFile(), "128.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><head><title>Mockmill</title></head><body><p>Six switches</p></body></html>");
    page.close();
    w->mnuHelpVrx->trigger();
    EXPECT_TRUE(messages.empty());
    auto* help = w->findChild<frmHelp*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // The window title is made from the program's name and the page's own title element.
    EXPECT_EQ(help->windowTitle(), "The Mockmill - Mockmill");
    EXPECT_TRUE(help->txtPage->toPlainText().contains("Six switches"));
    w->close();
    EXPECT_FALSE(help->isVisible());
}
