/*
 * Runs the main window as a view of the shared state that mill() returns: switches, factor names
 * and machine setting. Go! and Classic hand a run to the sequencer in m_seq, which answers by
 * signals that show values, move switches, reveal the machine, lock the controls and deliver the
 * classic results. The constructor builds the widgets, connects the signals and then loads a
 * machine, in that order because the slots write to the widgets. Clicks and the sequencer both set
 * a switch through SetSwitch, which keeps picture and state equal. Closing or destroying the
 * window aborts a run first.
 */
#include "simulator/frmmain.h"

#include "simulator/frmabout.h"
#include "simulator/frmclassic.h"
#include "simulator/frmhelp.h"
#include "simulator/frmprefs.h"
#include "simulator/modmain.h"
#include "simulator/pictures.h"
#include "simulator/runsequencer.h"
#include "simulator/twips.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace mockmill {

namespace {
const QString Caption = QString::fromLatin1(AppTitle);
const QString ClassicCaption = QStringLiteral("The Mockmill - 8-run Plackett-Burman design");

// Coloured text on black, with the frame's shades of grey.
void paintLabel(QLabel* label, const QColor& text) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Light, QColor(0xE0, 0xE0, 0xE0));
    pal.setColor(QPalette::Dark, QColor(0x60, 0x60, 0x60));
    label->setPalette(pal);
    // A label does not fill its background by default; without this the black would not show.
    label->setAutoFillBackground(true);
}
} // namespace

void ClickableImage::mousePressEvent(QMouseEvent* e) {
    // Each press sets the flag anew, so a right press while the left button is down cancels the
    // click.
    m_pressed = e->button() == Qt::LeftButton;
    e->accept();
}

void ClickableImage::mouseReleaseEvent(QMouseEvent* e) {
    // A click needs a left press and its release inside the image; dragging off before letting go
    // cancels it.
    const bool click =
        m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    e->accept();
    if (click) emit clicked();
}

// m_seq is built from m_rnd, so m_rnd must be declared before it in the class: members are
// initialised in the order of declaration.
frmMain::frmMain(Random rnd, std::unique_ptr<Ticker> ticker, QWidget* parent)
    : QMainWindow(parent), m_rnd(std::move(rnd)),
      m_seq(std::make_unique<RunSequencer>(mill(), m_rnd, std::move(ticker))) {
    setObjectName(QStringLiteral("frmMain"));
    build();
    connect(m_seq.get(), &RunSequencer::busyChanged, this, &frmMain::setBusy);
    connect(m_seq.get(), &RunSequencer::displayChanged, lblValue, &QLabel::setText);
    connect(m_seq.get(), &RunSequencer::switchChanged, this, &frmMain::SetSwitch);
    connect(m_seq.get(), &RunSequencer::machineRevealed, this, &frmMain::ShowMachineLabel);
    connect(m_seq.get(), &RunSequencer::classicFinished, this, &frmMain::classicFinished);
    Load();
}

frmMain::~frmMain() {
    // Stops a run while the labels and switches that its signals write to still exist.
    m_seq->abort();
}

void frmMain::build() {
    setWindowTitle(Caption);
    setWindowIcon(pictures::appIcon());
    // A fixed border without a maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    mnuExit = menuBar()->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuSettings = menuBar()->addAction(QStringLiteral("&Settings..."));
    mnuSettings->setObjectName(QStringLiteral("mnuSettings"));
    mnuClassic = menuBar()->addAction(QStringLiteral("&Classic"));
    mnuClassic->setObjectName(QStringLiteral("mnuClassic"));
    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpVrx = mnuHelp->addAction(QStringLiteral("&Mockmill"));
    mnuHelpVrx->setObjectName(QStringLiteral("mnuHelpVrx"));
    mnuHelpAbout = mnuHelp->addAction(QStringLiteral("&About"));
    mnuHelpAbout->setObjectName(QStringLiteral("mnuHelpAbout"));
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);
    connect(mnuSettings, &QAction::triggered, this, &frmMain::mnuSettings_Click);
    connect(mnuClassic, &QAction::triggered, this,
            [this] { Guarded("Classic", [this] { mnuClassic_Click(); }); });
    connect(mnuHelpVrx, &QAction::triggered, this, &frmMain::mnuHelpVrx_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);

    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("picBackground"));
    pictures::tileBackground(client, pictures::Tile::Main);
    setCentralWidget(client);

    fraSwitch = new QFrame;
    fraSwitch->setObjectName(QStringLiteral("fraSwitch"));
    fraSwitch->setStyleSheet(QStringLiteral("QFrame#fraSwitch { background: black; }"));
    fraSwitch->setMinimumSize(tw(6495), tw(1575));
    auto* switches = new QGridLayout(fraSwitch);
    switches->setContentsMargins(tw(120), tw(120), tw(120), tw(120));
    // Gaps are written as differences: 1080 less the label width of 855 leaves 225 between
    // neighbours.
    switches->setHorizontalSpacing(tw(1080 - 855));
    switches->setVerticalSpacing(tw(480 - 120 - 255));
    for (int i = 0; i < SwitchCount; ++i) {
        auto* label = new QLabel;
        label->setObjectName(QStringLiteral("lblSwitch"));
        label->setProperty("idx", i);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: white; background: black;"));
        label->setMinimumSize(tw(855), tw(255));
        lblSwitch[static_cast<std::size_t>(i)] = label;
        switches->addWidget(label, 0, i);

        auto* img = new ClickableImage;
        img->setObjectName(QStringLiteral("imgSwitch"));
        img->setProperty("idx", i);
        img->setFixedSize(tw(600), tw(945));
        img->setCursor(Qt::PointingHandCursor);
        imgSwitch[static_cast<std::size_t>(i)] = img;
        switches->addWidget(img, 1, i, Qt::AlignHCenter | Qt::AlignTop);
        // i is captured by value because the loop variable is gone when a click comes. Outside the
        // arrays switches count from 1, so index 0 reports switch 1.
        connect(img, &ClickableImage::clicked, this, [this, i] { clickSwitch(i + 1); });
    }

    cmdStart = new QPushButton(QStringLiteral("Go!"));
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStart->setFixedSize(tw(975), tw(375));
    connect(cmdStart, &QPushButton::clicked, this,
            [this] { Guarded("Start", [this] { cmdStart_Click(); }); });

    lblValue = new QLabel(QStringLiteral("000"));
    lblValue->setObjectName(QStringLiteral("lblValue"));
    QFont digits(QStringLiteral("Courier New"), 72, QFont::Bold);
    digits.setStyleHint(QFont::TypeWriter);
    lblValue->setFont(digits);
    lblValue->setAlignment(Qt::AlignCenter);
    paintLabel(lblValue, QColor(0x00, 0xC0, 0x00));
    lblValue->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblValue->setLineWidth(2);
    lblValue->setMinimumSize(tw(2895), tw(1455));

    lblMachine = new QLabel;
    lblMachine->setObjectName(QStringLiteral("lblMachine"));
    lblMachine->setAlignment(Qt::AlignCenter);
    paintLabel(lblMachine, Qt::white);
    lblMachine->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblMachine->setMargin(2);
    lblMachine->setMinimumSize(tw(1695), tw(255));
    // Hiding the label must not move the rest.
    QSizePolicy keep = lblMachine->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    lblMachine->setSizePolicy(keep);

    // Below the switches: the Go! button a little below the display's top,
    // the machine label under it at the left edge, the display on the right.
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(tw(1320 - 480), tw(3000 - 2520), 0, 0);
    buttonRow->addWidget(cmdStart);
    buttonRow->addStretch();
    auto* bottom = new QGridLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    // The outer layout's left margin already covers 480 of the 3840, so the column needs the other
    // 3360.
    bottom->setColumnMinimumWidth(0, tw(3840 - 480));
    bottom->addLayout(buttonRow, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    bottom->addWidget(lblValue, 0, 1);
    bottom->addWidget(lblMachine, 1, 0, Qt::AlignLeft | Qt::AlignBottom);

    auto* outer = new QVBoxLayout(client);
    outer->setContentsMargins(tw(480), tw(240), tw(7395 - 480 - 6495), tw(4560 - 4080 - 255));
    // Takes the top margin of 240 and the frame's minimum height of 1575 off 2520, which leaves a
    // gap of 705.
    outer->setSpacing(tw(2520 - 240 - 1575));
    outer->addWidget(fraSwitch);
    outer->addLayout(bottom);
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

void frmMain::Load() {
    // Stops a run before the machine is chosen anew. The switches are then cleared through
    // SetSwitch, so that state and pictures start alike.
    m_seq->abort();
    ChooseMachine(mill(), m_rnd);
    mill().iGoCount = 0;
    ReloadLabels();
    for (int n = 1; n <= SwitchCount; ++n)
        SetSwitch(n, 0);
    ShowMachineLabel();
}

void frmMain::ReloadLabels() {
    for (int i = 0; i < SwitchCount; ++i)
        lblSwitch[static_cast<std::size_t>(i)]->setText(
            u' ' + mill().sFactorName[static_cast<std::size_t>(i)]);
}

void frmMain::ShowMachineLabel() {
    const int setting = mill().iMachineSetting;
    // Setting 0 hides the label; setting 3 shows "This is machine #3".
    if (setting != 0) lblMachine->setText(QStringLiteral("This is machine #%1").arg(setting));
    lblMachine->setVisible(setting != 0);
}

void frmMain::SetSwitch(int n, int on) {
    // Switches are numbered from 1, so 1 maps to index 0; a number out of range is ignored instead
    // of reaching the arrays.
    if (n < 1 || n > SwitchCount) return;
    const auto i = static_cast<std::size_t>(n - 1);
    mill().iSwitch[i] = static_cast<int16_t>(on ? 1 : 0);
    imgSwitch[i]->setPixmap(pictures::switchPicture(on != 0));
    imgSwitch[i]->setProperty("on", on ? 1 : 0);
}

void frmMain::clickSwitch(int n) {
    // Clicks are ignored during a run, when the sequencer can set the switches itself. The next
    // line indexes before SetSwitch checks n, so n must already be in range; the click handlers
    // pass 1 to SwitchCount.
    if (!cmdStart->isEnabled() || m_seq->running()) return;
    SetSwitch(n, mill().iSwitch[static_cast<std::size_t>(n - 1)] ? 0 : 1);
}

void frmMain::cmdStart_Click() {
    m_seq->startGo();
}

void frmMain::setBusy(bool busy) {
    cmdStart->setEnabled(!busy);
    // The Help menu is disabled as a whole through its menu action. The title bar's close button
    // stays usable, as closeEvent aborts the run.
    for (QAction* a : {mnuExit, mnuSettings, mnuClassic, mnuHelp->menuAction()})
        a->setEnabled(!busy);
}

void frmMain::mnuSettings_Click() {
    // Kept to tell afterwards whether the setting changed: ChooseMachine is called only then, so
    // leaving the dialog without a change keeps the current machine. The labels are refreshed in
    // either case.
    const int16_t before = mill().iMachineSetting;
    {
        frmPrefs dlg(this);
        dlg.exec();
    }
    if (mill().iMachineSetting != before) ChooseMachine(mill(), m_rnd);
    ReloadLabels();
    ShowMachineLabel();
}

void frmMain::mnuClassic_Click() {
    int reps = 0;
    {
        frmClassic dlg(this);
        dlg.exec();
        reps = dlg.iReps;
    }
    if (reps == 0) return;
    setWindowTitle(ClassicCaption);
    // If the run does not start, no classicFinished follows to restore the title, so it is
    // restored here.
    if (!m_seq->startClassic(reps)) setWindowTitle(Caption);
}

void frmMain::classicFinished(const QString& text) {
    // A signal of the sequencer calls this slot, outside the Guarded of the menu action, and an
    // exception must not escape into Qt's event handling.
    Guarded("Classic", [&] {
        QClipboard* clip = QGuiApplication::clipboard();
        clip->clear();
        clip->setText(text);
        MsgBox(QStringLiteral("The experimental data has been copied to the clipboard"),
               MsgIcon::Information);
        setWindowTitle(Caption);
    });
}

void frmMain::mnuHelpVrx_Click() {
    const QString page = HelpPage(HelpContext);
    if (page.isEmpty()) {
        MsgBox(QStringLiteral("The help page of the Mockmill (%1) is not installed.")
                   .arg(JoinPath(HelpFile(), QStringLiteral("%1.html").arg(HelpContext))),
               MsgIcon::Exclamation);
        return;
    }
    // Made at the first request and then reused: closing the help window just hides it, and as a
    // child it is deleted with this window.
    if (!m_help) m_help = new frmHelp(this);
    m_help->showPage(page);
}

void frmMain::mnuHelpAbout_Click() {
    frmAbout dlg(this);
    dlg.exec();
}

void frmMain::closeEvent(QCloseEvent* e) {
    // A run going on stops here, and nothing of it reaches the window again.
    m_seq->abort();
    SaveFactorNames();
    // The help page is a top-level window of its own, so it is closed explicitly.
    if (m_help) m_help->close();
    e->accept();
}

} // namespace mockmill
