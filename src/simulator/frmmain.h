#pragma once
// The simulator's main window: six factor switches, the Go! button, the
// three-digit display and the menus Exit, Settings, Classic and Help.

#include "simulator/millstate.h"
#include "simulator/ticker.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

class QAction;
class QFrame;
class QMenu;
class QPushButton;

namespace mockmill {

class RunSequencer;
class frmHelp;

// A picture that reports a click of the left mouse button.
class ClickableImage : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool m_pressed = false;
};

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // The random source draws the machine, the noise and the animation; the
    // ticker times the waits (a QTimer unless given).
    explicit frmMain(Random rnd, std::unique_ptr<Ticker> ticker = {}, QWidget* parent = nullptr);
    ~frmMain() override;

    void ReloadLabels();
    void ShowMachineLabel();
    // Switch n (1 to 6) on (1) or off (0), with its picture.
    void SetSwitch(int n, int on);

    RunSequencer& sequencer() { return *m_seq; }

    QFrame* fraSwitch = nullptr;
    std::array<QLabel*, SwitchCount> lblSwitch{};
    std::array<ClickableImage*, SwitchCount> imgSwitch{};
    QPushButton* cmdStart = nullptr;
    QLabel* lblValue = nullptr;
    QLabel* lblMachine = nullptr;
    QAction *mnuExit = nullptr, *mnuSettings = nullptr, *mnuClassic = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction *mnuHelpVrx = nullptr, *mnuHelpAbout = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void build();
    void Load();
    void clickSwitch(int n);
    void cmdStart_Click();
    void mnuSettings_Click();
    void mnuClassic_Click();
    void mnuHelpVrx_Click();
    void mnuHelpAbout_Click();
    void setBusy(bool busy);
    void classicFinished(const QString& text);

    Random m_rnd;
    std::unique_ptr<RunSequencer> m_seq;
    QPointer<frmHelp> m_help;
};

} // namespace mockmill
