/*
 * Builds the main window, with a tree on the left and a pane on the right that switches between
 * charts, grid and print preview, and connects it to the rest of the program. The constructor
 * makes controls, menus and toolbar and then wires the handlers; Load applies language, settings,
 * gauge reader and recent files, and showPlaced puts the window on screen. Commands start disabled
 * until wireCommand gives them a handler, which runs after the data grid's cells are stored. One
 * shared pointer names the window in use, and the hooks look it up through instance() at each
 * call.
 */
#include "mainwindow/frmmain.h"

#include "charts/chartpage.h"
#include "designs/designwindows.h"
#include "frame/appstate.h"
#include "frame/cuecards.h"
#include "frame/language.h"
#include "platform/msgbox.h"
#include "frame/printlog.h"
#include "frame/shellhooks.h"
#include "mainwindow/datagrid.h"
#include "frame/startup.h"
#include "frame/translateform.h"
#include "guibase/mainwindowlink.h"
#include "guibase/pictures.h"
#include "mainwindow/analysiscommands.h"
#include "mainwindow/placement.h"
#include "mainwindow/windowlist.h"
#include "platform/bgrcolor.h"
#include "platform/chartpane.h"
#include "platform/flexgrid.h"
#include "platform/keytree.h"
#include "platform/printpreview.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidgetItem>

namespace vx {

namespace {

// The window that instance() returns. Every constructor call overwrites it, so designCopy has to
// put the earlier value back; the destructor clears it only for the window it names.
frmMain* theWindow = nullptr;

// The splitter grip between tree and pane, and the nearest the grip may come
// to either edge of the window, in twips.
constexpr int GripTwips = 32;
// The pane's minimum is the full margin, the tree's is the margin less the grip: 800 - 32 = 768
// twips, about 51 pixels at 96 dpi.
constexpr int DragMarginTwips = 800;

// One toolbar entry. The number is kept as the action's "idx" and forms the language key of its
// tooltip; the key is what toolButton searches for, so it must be unique among the buttons.
struct ToolButtonDef {
    int number;
    const char* key; // empty for a separator
    const char* tooltip;
};

// The table order is the order on the toolbar. Separators use up numbers too, so Print is 5 and
// takes its translated tooltip from "TBRtt5"; renumbering a row changes which text it gets.
constexpr ToolButtonDef ToolButtons[] = {
    {1, "New", "New"},
    {2, "Open", "Open file"},
    {3, "Save", "Save"},
    {4, "", ""},
    {5, "Print", "Print"},
    {6, "AddLog", "Add to print log"},
    {7, "ViewLog", "View print log"},
    {8, "", ""},
    {9, "Quick", "Quick study"},
    {10, "", ""},
    {11, "Toggle", "Toggle treatments on/off"},
    {12, "TreeYes", "Show problem tree"},
    {13, "TreeNo", "Hide problem tree"},
    {14, "", ""},
    {15, "ViewDes", "View current design"},
    {16, "UnZoom", "Unzoom charts"},
    {17, "EraseLabels", "Erase chart labels"},
    {18, "AddLabel", "Add text label"},
    {19, "CueCard", "Display cue-card"},
};

// Runs a task once its window has painted its first picture (from the event
// loop, after the picture is flushed to the screen), or after a while if the
// window is never painted (shown minimised).
class FirstPictureWatch final : public QObject {
public:
    // The watch is a child of the window, so it is destroyed with it and the task is then never
    // run. Otherwise it deletes itself after running the task, and the caller keeps no pointer.
    FirstPictureWatch(QWidget* window, std::function<void()> task)
        : QObject(window), m_task(std::move(task)) {
        window->installEventFilter(this);
        // Both this timer and the paint event end in run(), and whichever comes first does the
        // work.
        QTimer::singleShot(FallbackMs, this, [this] { run(); });
    }

protected:
    // The filter sees the paint event before the window does, so nothing is drawn yet; the zero
    // timer puts the task off until the event loop comes round again. Several paints may queue
    // several timers, which run() copes with.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == parent())
            QTimer::singleShot(0, this, [this] { run(); });
        // False lets the event go on to the window; true would swallow it and leave the window
        // unpainted.
        return false;
    }

private:
    static constexpr int FallbackMs = 2000;

    // Runs the task at most once: the first call empties m_task, and a later timer finds it empty
    // and returns.
    void run() {
        if (!m_task) return;
        parent()->removeEventFilter(this);
        // The task is moved into a local, so it stays valid even if it destroys the window and
        // this watch along with it.
        const auto task = std::exchange(m_task, {});
        deleteLater();
        task();
    }

    std::function<void()> m_task;
};

// Adds a named separator; with visible false it is created hidden, to be shown later when the
// entries around it call for it.
QAction* separator(QMenu* menu, const char* name, bool visible = true) {
    QAction* a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    a->setVisible(visible);
    return a;
}

} // namespace

// The order matters: wireCommands uses actions that createMenus and createToolbar have made, and
// wiring a null action would crash. The AnalysisCommands object is constructed before any of the
// controls exist, so it is handed a window that is still empty.
frmMain::frmMain(QWidget* parent) : QMainWindow(parent), analysis(std::make_unique<AnalysisCommands>(*this)) {
    theWindow = this;
    // These functions look the window up when called instead of capturing this. They therefore do
    // nothing, or return null or false, once the window is gone, and they follow theWindow when
    // designCopy restores it.
    SetMainWindowLink({
        [] { return static_cast<QWidget*>(frmMain::instance()); },
        [](const FlexGrid& grid) {
            if (frmMain* m = frmMain::instance()) m->PrintGrid(grid);
        },
        [](const QString& key) {
            frmMain* m = frmMain::instance();
            return m && m->removeTreeNode(key);
        },
        [](bool on) {
            if (frmMain* m = frmMain::instance()) m->holdDocumentCommands(on);
        },
    });
    setObjectName(QStringLiteral("frmMain"));
    setProperty("helpContext", 21);
    createControls();
    createMenus();
    createToolbar();
    wireCommands();
    // The text is empty when there is no main window or it has no data grid.
    shellHooks().saveRefusal = [] {
        const frmMain* m = frmMain::instance();
        return m && m->dataGrid ? m->dataGrid->runsWaitingText() : QString();
    };
}

frmMain::~frmMain() {
    // A copy destroyed while another window is in use must not touch the pointer or the
    // labelsErased hook, since both belong to that other window.
    if (theWindow != this) return;
    theWindow = nullptr;
    chartPage().labelsErased = nullptr;
}

// Switches menu bar, toolbar, tree and pane off for the time of a hold and on again afterwards.
// The focus is noted first, because Qt takes it away from a widget that becomes disabled.
void frmMain::holdDocumentCommands(bool on) {
    if (on) m_heldFocus = QApplication::focusWidget();
    for (QWidget* w : {static_cast<QWidget*>(menuBar()), static_cast<QWidget*>(tbrMain),
                       static_cast<QWidget*>(sstv1), static_cast<QWidget*>(paneMain)})
        w->setEnabled(!on);
    // This has to follow the loop: a widget cannot take the focus while it or its parent is
    // disabled.
    if (!on && m_heldFocus) m_heldFocus->setFocus();
}

// Returns false when the tree has no node with this key. The walk goes from CurNode up through its
// parents, so CurNode is also cleared when it lies somewhere below the removed node; it must run
// before the removal, while those nodes still exist.
bool frmMain::removeTreeNode(const QString& key) {
    QTreeWidgetItem* node = sstv1->find(key);
    if (!node) return false;
    // The main window must not keep the node it last clicked when it goes.
    for (QTreeWidgetItem* n = CurNode; n; n = n->parent())
        if (n == node) CurNode = nullptr;
    sstv1->removeNode(key);
    return true;
}

// Null before the first window is built and after the one in use is destroyed, so callers have to
// check. It may also be a window built ahead that is not yet visible.
frmMain* frmMain::instance() {
    return theWindow;
}

// Builds a second window without calling Load, so no settings, gauge reader or file are applied to
// it. The constructor overwrites theWindow and may replace labelsErased, so both are saved before
// and restored after. The link and the save hook need no restoring, as they go through instance().
// With no window in use, the copy itself stays as theWindow until it is destroyed.
std::unique_ptr<frmMain> frmMain::designCopy() {
    frmMain* inUse = theWindow;
    auto labelsErased = chartPage().labelsErased;
    auto copy = std::make_unique<frmMain>();
    // The copy is no main window: the one in use stays so.
    if (inUse) {
        theWindow = inUse;
        chartPage().labelsErased = labelsErased;
    }
    return copy;
}

// ---------------------------------------------------------------- controls

void frmMain::createControls() {
    splitMain = new QSplitter(Qt::Horizontal, this);
    splitMain->setObjectName(QStringLiteral("splitMain"));
    // Together with the minimum widths from layoutFromSplit this keeps a drag from folding either
    // side away to nothing.
    splitMain->setChildrenCollapsible(false);
    // Qt sends this signal when the grip is moved, not for setSizes, so layoutFromSplit does not
    // write its rounded width back into the settings.
    connect(splitMain, &QSplitter::splitterMoved, this, [this](int pos, int) {
        Guarded(QStringLiteral("Splitter"), [&] { onSplitterMoved(pos); });
    });

    sstv1 = new KeyTree(splitMain);
    sstv1->setObjectName(QStringLiteral("sstv1"));
    for (const QString& key : treePictureKeys())
        sstv1->addPicture(key, treePicture(key));
    connect(sstv1, &KeyTree::mouseDown, this, [this](Qt::MouseButton button) {
        // Kept as 1 for left, 2 for right and 0 for any other button, so that NodeClick can tell
        // them apart afterwards.
        TreeMouseButton = button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 0;
    });
    connect(sstv1, &KeyTree::nodeClick, this, [this](QTreeWidgetItem* node, Qt::MouseButton b) {
        if (DocumentHold::active()) return;
        // A node chosen with the keyboard is shown as a left click shows it.
        if (b == Qt::NoButton) TreeMouseButton = 1;
        NodeClick(node);
    });
    connect(sstv1, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        Guarded(QStringLiteral("sstv1_Expand"), [&] { onTreeExpanded(node); });
    });

    paneMain = new QStackedWidget(splitMain);
    paneMain->setObjectName(QStringLiteral("paneMain"));
    picMain = new ChartPane(paneMain);
    picMain->setObjectName(QStringLiteral("picMain"));
    grdMain = new FlexGrid(paneMain);
    grdMain->setObjectName(QStringLiteral("grdMain"));

    vP = new PrintPreview(paneMain);

    paneMain->addWidget(picMain);
    paneMain->addWidget(grdMain);
    paneMain->addWidget(vP);
    paneMain->setCurrentWidget(picMain);
    // A chart page or a property sheet follows the pane's size.
    connect(picMain, &ChartPane::resized, this, [this] {
        // With bit 0 of iChartTools set the charts are redrawn and the page's own repaint is
        // skipped. Otherwise m_repaintPage runs, but only if one is set and the chart pane is the
        // page on show.
        if (iChartTools & 1) {
            Guarded(QStringLiteral("picMain_Resize"), [this] { RedrawCharts(); });
            return;
        }
        if (!m_repaintPage || paneMain->currentWidget() != picMain) return;
        // A copy is called, so the repaint may set or clear m_repaintPage while it is still
        // running.
        const auto repaint = m_repaintPage;
        Guarded(QStringLiteral("picMain_Resize"), repaint);
    });

    lblMsg = new QLabel(QStringLiteral("Chart Interaction"), picMain);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->hide();
    lblAnnotate = new QLabel(QStringLiteral("Annotation"), picMain);
    lblAnnotate->setObjectName(QStringLiteral("lblAnnotate"));
    lblAnnotate->setProperty("idx", 0);
    lblAnnotate->hide();

    splitMain->addWidget(sstv1);
    splitMain->addWidget(paneMain);
    // Stretch 0 against 1 gives the extra width to the pane when the window grows, while the tree
    // keeps its own.
    splitMain->setStretchFactor(0, 0);
    splitMain->setStretchFactor(1, 1);
    setCentralWidget(splitMain);
}

// The hidden grid is made on the first call and reused after that. The window owns it, so callers
// must not delete it, and they may find in it what the previous use left.
FlexGrid& frmMain::printLayoutGrid() {
    if (!grdPrint) {
        grdPrint = new FlexGrid(this);
        grdPrint->setObjectName(QStringLiteral("grdPrint"));
        grdPrint->hide();
    }
    return *grdPrint;
}

// The action starts disabled and wireCommand enables it, so a command without a handler stays
// grey.
QAction* frmMain::addCommand(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(false);
    return a;
}

// The menu is owned by the window but not added to the menu bar; it appears only when code pops it
// up.
QMenu* frmMain::addPopup(const char* name, const QString& title) {
    auto* m = new QMenu(title, this);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

// Only creates the menus; handlers come later in wireCommands. The popup menus have actions of
// their own, such as mnuPopNewS beside mnuNewS, so each of the two must be wired and enabled
// separately.
void frmMain::createMenus() {
    auto menu = [this](const char* name, const QString& title) {
        QMenu* m = menuBar()->addMenu(title);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    const auto c = [](const char* s) { return QString::fromUtf8(s); };

    mnuFile = menu("mnuFile", c("&File"));
    mnuFileNew = addCommand(mnuFile, "mnuFileNew", c("&New"));
    mnuNewWizard = addCommand(mnuFile, "mnuNewWizard", c("New (using Wi&zard)"));
    mnuFileOpen = addCommand(mnuFile, "mnuFileOpen", c("&Open"));
    separator(mnuFile, "mnuFileGap1");
    mnuFileSave = addCommand(mnuFile, "mnuFileSave", c("Sa&ve"));
    mnuFileSaveAs = addCommand(mnuFile, "mnuFileSaveAs", c("Save &As..."));
    separator(mnuFile, "mnuFileGap2");
    mnuFileSaveGraphic = addCommand(mnuFile, "mnuFileSaveGraphic", c("Save &Graphic..."));
    separator(mnuFile, "mnuFileGap3");
    mnuFilePrint = addCommand(mnuFile, "mnuFilePrint", c("&Print..."));
    mnuFilePrintSetup = addCommand(mnuFile, "mnuFilePrintSetup", c("Print Set&up"));
    separator(mnuFile, "mnuFileGap4");
    mnuFileExport = addCommand(mnuFile, "mnuFileExport", c("&Export"));
    separator(mnuFile, "mnuFileGap5");
    mnuFileExit = addCommand(mnuFile, "mnuFileExit", c("E&xit"));
    mnuFileGap6 = separator(mnuFile, "mnuFileGap6", false);
    // Entry 0 of the recent files. It is hidden for now, and Load adds entries 1 to 3 with its
    // caption.
    QAction* first = addCommand(mnuFile, "mnuRecentFile", c("Empty"));
    first->setProperty("idx", 0);
    first->setVisible(false);
    mnuRecentFile << first;

    mnuEdit = menu("mnuEdit", c("&Edit"));
    mnuEditCopy = addCommand(mnuEdit, "mnuEditCopy", c("Copy"));
    mnuEditPaste = addCommand(mnuEdit, "mnuEditPaste", c("Paste"));
    mnuEditPasteToC = addCommand(mnuEdit, "mnuEditPasteToC", c("Paste to cursor"));
    separator(mnuEdit, "mnuEditGap1");
    mnuEditClear = addCommand(mnuEdit, "mnuEditClear", c("Clear data"));
    separator(mnuEdit, "mnuEditGap2");
    mnuEditExtrapolate = addCommand(mnuEdit, "mnuEditExtrapolate", c("Extrapolate missing data"));
    mnuEditWipe = addCommand(mnuEdit, "mnuEditWipe", c("Wipe extrapolated data"));

    mnuTools = menu("mnuTools", c("&Tools"));
    mnuNewF = addCommand(mnuTools, "mnuNewF", c("New &Factor"));
    mnuNewRV = addCommand(mnuTools, "mnuNewRV", c("New &Response Variable"));
    mnuNewS = addCommand(mnuTools, "mnuNewS", c("New &Study"));
    separator(mnuTools, "mnuToolsGap1", false);
    mnuRunCheck = addCommand(mnuTools, "mnuRunCheck", c("Run chec&k"));
    mnuRankOrder = addCommand(mnuTools, "mnuRankOrder", c("Rank &order"));
    mnuLockStudy = addCommand(mnuTools, "mnuLockStudy", c("&Lock study"));
    separator(mnuTools, "mnuToolsGap2");
    mnuToolsPrefs = addCommand(mnuTools, "mnuToolsPrefs", c("&Preferences..."));

    mnuStudy = menu("mnuStudy", c("&Study"));
    mnuStudyRandomise = addCommand(mnuStudy, "mnuStudyRandomise", c("Change run &order"));
    mnuStudyTransform = addCommand(mnuStudy, "mnuStudyTransform", c("&Transform Data"));
    mnuStudyCentre = addCommand(mnuStudy, "mnuStudyCentre", c("Add &center points"));
    mnuStudyAxial = addCommand(mnuStudy, "mnuStudyAxial", c("Add a&xial points"));
    mnuStudyNonlin = addCommand(mnuStudy, "mnuStudyNonlin", c("&Non-linearity test"));
    // Only a study node of the tree enables it.
    mnuStudy->menuAction()->setEnabled(false);

    mnuDevice = menu("mnuDevice", c("&Device"));
    mnuDevConfigure = addCommand(mnuDevice, "mnuDevConfigure", c("&Configure"));
    mnuDevStart = addCommand(mnuDevice, "mnuDevStart", c("Star&t"));
    mnuDevStop = addCommand(mnuDevice, "mnuDevStop", c("Sto&p"));

    mnuAdmin = menu("mnuAdmin", c("&Admin"));
    mnuAdminStats = addCommand(mnuAdmin, "mnuAdminStats", c("Test Stats Tables"));
    mnuAdminReset = addCommand(mnuAdmin, "mnuAdminReset", c("Reset Cuecard CRCs"));
    mnuValidate = addCommand(mnuAdmin, "mnuValidate", c("Validate Designs"));
    mnuAdminDictionary = addCommand(mnuAdmin, "mnuAdminDictionary", c("Build dictionary"));
    mnuAdminUpdate = addCommand(mnuAdmin, "mnuAdminUpdate", c("Update dictionary"));
    mnuScattergram = addCommand(mnuAdmin, "mnuScattergram", c("Scattergram (to go!!)"));
    // Load shows this menu again when the program runs in AdminMode.
    mnuAdmin->menuAction()->setVisible(false);

    mnuHelp = menu("mnuHelp", c("&Help"));
    mnuHlpContents = addCommand(mnuHelp, "mnuHlpContents", c("&Contents..."));
    mnuHelpSupport = addCommand(mnuHelp, "mnuHelpSupport", c("&Obtaining technical suppport"));
    separator(mnuHelp, "mnuHlpGap1");
    mnuHlpDesigns = addCommand(mnuHelp, "mnuHlpDesigns", c("&Designs..."));
    separator(mnuHelp, "mnuHlpGap2");
    mnuHlpAbout = addCommand(mnuHelp, "mnuHlpAbout", c("&About Varidex"));

    mnuPopup1 = addPopup("mnuPopup1", c("Studies"));
    mnuPopNewS = addCommand(mnuPopup1, "mnuPopNewS", c("Create new study"));
    mnuPopup2 = addPopup("mnuPopup2", c("Item"));
    mnuPopCopy = addCommand(mnuPopup2, "mnuPopCopy", c("Copy"));
    mnuPopEdit = addCommand(mnuPopup2, "mnuPopEdit", c("Edit"));
    mnuPopDelete = addCommand(mnuPopup2, "mnuPopDelete", c("Delete"));
    mnuPopUp3 = addPopup("mnuPopUp3", c("Study"));
    mnuPopCopy3 = addCommand(mnuPopUp3, "mnuPopCopy3", c("Copy"));
    mnuPopEdit3 = addCommand(mnuPopUp3, "mnuPopEdit3", c("Edit"));
    mnuPopDelete3 = addCommand(mnuPopUp3, "mnuPopDelete3", c("Delete"));
    mnuPopLock = addCommand(mnuPopUp3, "mnuPopLock", c("Lock"));
    mnuPopUp4 = addPopup("mnuPopUp4", c("Factors"));
    mnuPopNewF = addCommand(mnuPopUp4, "mnuPopNewF", c("Create new factor"));
    mnuPopUp5 = addPopup("mnuPopUp5", c("Response variables"));
    mnuPopNewRV = addCommand(mnuPopUp5, "mnuPopNewRV", c("Create new response variable"));
}

void frmMain::createToolbar() {
    tbrMain = addToolBar(QStringLiteral("Toolbar"));
    tbrMain->setObjectName(QStringLiteral("tbrMain"));
    tbrMain->setMovable(false);
    tbrMain->setIconSize(QSize(20, 20));
    // Only real buttons go into keys, so the pictures do not line up with the table. Print is the
    // fifth row but has index 3 in keys, which is why its picture is found with indexOf and not by
    // row number.
    QStringList keys;
    for (const ToolButtonDef& b : ToolButtons)
        if (*b.key != 0) keys << QString::fromLatin1(b.key);
    const QList<QIcon> pictures = toolPictures(keys, tbrMain->iconSize());
    for (const ToolButtonDef& b : ToolButtons) {
        QAction* a = nullptr;
        if (*b.key == 0) {
            a = tbrMain->addSeparator();
        } else {
            const QString key = QString::fromLatin1(b.key);
            a = tbrMain->addAction(pictures.at(keys.indexOf(key)), QString::fromUtf8(b.tooltip));
            a->setProperty("key", key);
            a->setToolTip(QString::fromUtf8(b.tooltip));
            a->setEnabled(false);
        }
        a->setProperty("idx", b.number);
    }
}

// Returns null for an unknown key. setCommandEnabled accepts null but wireCommand does not, so a
// key passed on to wireCommand must be in ToolButtons.
QAction* frmMain::toolButton(const QString& key) const {
    for (QAction* a : tbrMain->actions())
        if (a->property("key").toString() == key) return a;
    return nullptr;
}

// ---------------------------------------------------------------- commands

void frmMain::wireCommand(QAction* command, const QString& tag, std::function<void()> handler) {
    // The mark is what isWired reads; without it setCommandEnabled would refuse to enable the
    // command later.
    command->setProperty("wired", true);
    connect(command, &QAction::triggered, this, [this, tag, handler = std::move(handler)] {
        // A shortcut still reaches a command of a held-off menu.
        if (DocumentHold::active()) return;
        // A menu or a toolbar button leaves the keyboard in the data grid, so
        // its cells are stored now: the command may read, save or leave them.
        UnLoadDataGrid();
        Guarded(tag, handler);
    });
    // Wiring enables the command at once, so a command that should start grey must be switched off
    // after this call.
    command->setEnabled(true);
}

bool frmMain::isWired(const QAction* command) const {
    return command && command->property("wired").toBool();
}

// Enables only a wired command, whatever the caller asks for, and ignores null. Asking before the
// command is wired leaves it disabled.
void frmMain::setCommandEnabled(QAction* command, bool on) {
    if (command) command->setEnabled(on && isWired(command));
}

void frmMain::wireCommands() {
    wireCommand(mnuFileNew, QStringLiteral("mnuFileNew"), [this] { ToolsNew(); });
    wireCommand(mnuNewWizard, QStringLiteral("mnuNewWizard"), [this] { NewWizard(); });
    wireCommand(mnuFileOpen, QStringLiteral("mnuFileOpen"), [this] { ToolsOpen(); });
    wireCommand(mnuFileSave, QStringLiteral("mnuFileSave"), [this] { ToolsSave(); });
    wireCommand(mnuFileSaveAs, QStringLiteral("mnuFileSaveAs"), [this] { ToolsSaveAs(); });
    wireCommand(mnuFileExit, QStringLiteral("mnuFileExit"), [this] { FileExit(); });
    // Entry 0 is wired here because it already exists; Load wires the other three as it creates
    // them.
    wireCommand(mnuRecentFile[0], QStringLiteral("mnuRecentFile"), [this] { RecentFileClick(0); });

    for (const char* key : {"New", "Open", "Save", "Quick", "AddLog", "ViewLog", "ViewDes",
                            "CueCard", "TreeYes", "TreeNo"}) {
        const QString k = QString::fromLatin1(key);
        wireCommand(toolButton(k), QStringLiteral("tbrMain"), [this, k] { ToolbarClick(k); });
    }
    // Before the tree is first hidden: it is shown.
    setCommandEnabled(toolButton(QStringLiteral("TreeYes")), false);

    wireCommand(mnuDevConfigure, QStringLiteral("mnuDevConfigure"), [this] { DevConfigure(); });
    wireCommand(mnuDevStart, QStringLiteral("mnuDevStart"), [this] { DevStart(); });
    wireCommand(mnuDevStop, QStringLiteral("mnuDevStop"), [this] { DevStop(); });
    // Start waits for Load to find a stored device, and Stop for a reading to begin.
    setCommandEnabled(mnuDevStart, false);
    setCommandEnabled(mnuDevStop, false);
    wireCommand(mnuHlpDesigns, QStringLiteral("mnuHlpDesigns"), [this] { ShowDesignsHelp(this); });
    wireCommand(mnuValidate, QStringLiteral("mnuValidate"), [this] { ShowValidator(this); });
    wireDataCommands();
    wireChartCommands();
    wireFileCommands();
    wireItemCommands();
    wireAdminCommands();
    wireStudyCommands();
    // Add to print log only where the view on show can be logged.
    setCommandEnabled(toolButton(QStringLiteral("AddLog")), CanLogView(app().CurView));
}

// ---------------------------------------------------------------- load

void frmMain::Load() {
    // Runs once, after construction and before showPlaced. Translation comes first because later
    // steps build on its texts: the recent file entries copy the caption of entry 0. The file
    // named in DlgText is opened near the end, when colours, reader and menus are in place.
    AppState& a = app();
    const Settings& s = a.settings;
    const QString tag = QStringLiteral("Form_Load");
    // Each step runs whatever the one before it did.
    Guarded(tag, [&] { TranslateForm(this); });
    Guarded(tag, [&] {
        for (QAction* b : tbrMain->actions()) {
            const QString key = b->property("key").toString();
            if (key.isEmpty()) continue;
            // Print has idx 5, so its text is looked up as "TBRtt5", with the present tooltip
            // passed along as the default.
            const QString tip =
                QStringLiteral("TBRtt") + QString::number(b->property("idx").toInt());
            b->setToolTip(uiText(tip, b->toolTip()));
            b->setText(b->toolTip());
        }
    });
    Guarded(tag, [&] { placeWindow(); });
    Guarded(tag, [&] { applyTreeFont(); });
    Guarded(tag, [&] { CreateNew(); });
    bShowTreatments = true;
    Guarded(tag, [&] {
        picMain->setBackColor(colorFromBgr(s.DataWindow));
        grdMain->setColor(GridColor::Back, colorFromBgr(s.DataGrid));
        grdMain->setColor(GridColor::BackSel, colorFromBgr(s.DataGrid));
        // A selected cell looks like any other.
        grdMain->setColor(GridColor::ForeSel, grdMain->color(GridColor::Fore));
        grdMain->setColor(GridColor::BackBkg, colorFromBgr(s.DataWindow));
    });
    Guarded(tag, [&] {
        // The reader may be null, so each use checks it. DataReady hands on each line read, and
        // ReadingStopped resets the device menu when the reader stops by itself.
        kvd = CreateGaugeReader();
        if (kvd) kvd->Initialise(s.LastDevice);
        if (kvd) kvd->DataReady = [this](const QString& line) { kvd_dataready(line); };
        if (kvd) kvd->ReadingStopped = [this] { DevIdle(); };
    });
    setCommandEnabled(mnuDevStart, !s.LastDevice.isEmpty());
    updatePrintCommands();
    mnuAdmin->menuAction()->setVisible(a.AdminMode);
    Guarded(tag, [&] {
        for (int i = 1; i <= 3; ++i) {
            auto* item = new QAction(mnuRecentFile[0]->text(), mnuFile);
            item->setObjectName(QStringLiteral("mnuRecentFile"));
            item->setProperty("idx", i);
            item->setVisible(false);
            mnuFile->addAction(item);
            mnuRecentFile << item;
            // The index is captured by value, so each entry keeps its own number after the loop
            // has ended.
            wireCommand(item, QStringLiteral("mnuRecentFile"), [this, i] { RecentFileClick(i); });
        }
        FixRecentMenu();
    });
    if (!a.DlgText.isEmpty()) OpenVRXFile(a.DlgText);
    picMain->clearRubberBand();
    bGridFocus = false;
}

void frmMain::placeWindow() {
    const Settings& s = settings();
    // The primary screen goes first and is skipped in the loop, so no screen is listed twice.
    QList<QRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screens << primary->availableGeometry();
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) screens << screen->availableGeometry();
    // The stored values stay as they are; only where the window shows is mended.
    m_placed = visiblePlacement(QRect(s.MainX, s.MainY, s.MainWidth, s.MainHeight), screens);
    // MainState 2 means maximised. The geometry is set all the same, as it is the size the window
    // returns to when it is restored.
    m_maximised = s.MainState == 2;
    setGeometry(m_placed);
}

void frmMain::showPlaced() {
    if (m_maximised)
        showMaximized();
    else
        show();
    // Done after showing, because the split is worked out from the splitter's real width.
    layoutFromSplit();
}

// ---------------------------------------------------------------- layout

void frmMain::applyTreeFont() {
    QFont f = sstv1->font();
    // The setting is a step, not a size: 0 gives 8 points, 1 gives 10 and 2 gives 12.
    f.setPointSize(8 + 2 * settings().TreeFontSize);
    sstv1->setFont(f);
    // The bold nodes carry a font of their own: it follows the tree's size.
    for (const char* key : {"P", "F", "V", "S"})
        if (QTreeWidgetItem* node = sstv1->find(QString::fromLatin1(key))) boldNode(node);
}

// Takes the tree's present font and makes it bold. The node then no longer follows the tree's
// font, so this must be called again whenever that changes, as applyTreeFont does for the four top
// nodes.
void frmMain::boldNode(QTreeWidgetItem* node) {
    QFont f = sstv1->font();
    f.setBold(true);
    node->setFont(0, f);
}

void frmMain::layoutFromSplit() {
    const int dpi = logicalDpiX();
    // At 96 dpi a pixel is 15 twips, so the grip of 32 twips would be about 2 pixels wide; the
    // floor of 4 keeps it easy to catch.
    splitMain->setHandleWidth(std::max(4, twipsToPixels(GripTwips, dpi)));
    // Neither side may be dragged closer than the margin to the window's edge.
    sstv1->setMinimumWidth(twipsToPixels(DragMarginTwips - GripTwips, dpi));
    paneMain->setMinimumWidth(twipsToPixels(DragMarginTwips, dpi));
    if (sstv1->isHidden()) return; // a hidden tree stays hidden: the pane keeps the width
    // SplitX includes the grip. At 96 dpi a SplitX of 3032 gives 3000 twips, or 200 pixels of
    // tree, and a splitter with 800 pixels to share leaves 600 for the pane.
    const int tree = twipsToPixels(settings().SplitX - GripTwips, dpi);
    const int total = splitMain->width() - splitMain->handleWidth();
    splitMain->setSizes({tree, std::max(0, total - tree)});
}

// The reverse of layoutFromSplit: a grip at 200 pixels and 96 dpi is stored as 3000 + 32 = 3032
// twips. The value is capped at 32767 because a larger one would not fit the 16-bit setting.
void frmMain::onSplitterMoved(int pos) {
    // The tree's width plus the grip is where the pane starts.
    settings().SplitX =
        static_cast<int16_t>(std::min(32767, pixelsToTwips(pos, logicalDpiX()) + GripTwips));
}

// Each time the window becomes active it takes tree font and split from the settings again, so
// changes made there while another window was in front show on return.
void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Guarded(QStringLiteral("Form_Activate"), [&] {
            applyTreeFont();
            layoutFromSplit();
        });
}

// ---------------------------------------------------------------- close

void frmMain::closeEvent(QCloseEvent* event) {
    // The document cannot go while a computation works on it.
    if (DocumentHold::active()) {
        event->ignore();
        return;
    }
    // Starts as false, so the window stays open if SaveLogic does not get as far as giving an
    // answer.
    bool close = false;
    // What the data grid holds is the document's too when it is saved now.
    UnLoadDataGrid();
    Guarded(QStringLiteral("Form_QueryUnload"), [&] { close = SaveLogic(); });
    if (!close) {
        event->ignore();
        return;
    }
    event->accept();
    QuitApp();
}

// Stores no grid cells itself: as a wired command it is reached through wireCommand, which has
// already done so.
void frmMain::FileExit() {
    if (SaveLogic()) QuitApp();
}

// ---------------------------------------------------------------- device menu

namespace {
// Without the gauge library the commands that would use the reader say so.
void noGaugeReader() { InfoBox(GetText(QStringLiteral("MNnokv"))); }
} // namespace

void frmMain::DevConfigure() {
    if (kvd) {
        const QString chosen = kvd->Configure(DeviceKey);
        // An empty answer from Configure leaves the stored device as it was.
        if (!chosen.isEmpty()) settings().LastDevice = chosen;
    } else {
        noGaugeReader();
    }
    setCommandEnabled(mnuDevStart, !settings().LastDevice.isEmpty());
}

// The commands are switched over before the reader is asked to start; a nonzero result from
// ReadData switches them back.
void frmMain::DevStart() {
    setCommandEnabled(mnuDevConfigure, false);
    setCommandEnabled(mnuDevStart, false);
    setCommandEnabled(mnuDevStop, true);
    if (!kvd) {
        noGaugeReader();
        return;
    }
    // A port that did not open (the reader has said why) leaves nothing reading.
    if (kvd->ReadData(DeviceKey) != 0) {
        setCommandEnabled(mnuDevConfigure, true);
        setCommandEnabled(mnuDevStart, !settings().LastDevice.isEmpty());
        setCommandEnabled(mnuDevStop, false);
    }
}

// The reader may also report the stop through ReadingStopped, which calls DevIdle again; that only
// sets the same command states a second time.
void frmMain::DevStop() {
    DevIdle();
    if (kvd) kvd->StopReading();
}

void frmMain::DevIdle() {
    setCommandEnabled(mnuDevConfigure, true);
    setCommandEnabled(mnuDevStart, true);
    setCommandEnabled(mnuDevStop, false);
}

// ---------------------------------------------------------------- start-up

void installMainWindow() {
    // Only registers windows and fills in the shell hooks; no main window is built until one of
    // the hooks is called.
    RegisterProgramWindows();
    // The window built ahead of showing, until it is shown or dropped.
    static frmMain* ahead = nullptr;
    shellHooks().prepareMainWindow = [] {
        PreloadGaugeLibrary();
        // A repeated call keeps the window already built. It counts as instance() from now on,
        // although it is neither loaded nor visible.
        if (!ahead) ahead = new frmMain;
    };
    // The pointer is emptied as the window is deleted, so a second call deletes null, which does
    // nothing. A window already shown has left ahead and is not affected.
    shellHooks().dropMainWindow = [] { delete std::exchange(ahead, nullptr); };
    shellHooks().afterFirstPicture = [](std::function<void()> task) {
        // Without a visible window there is no picture to wait for, so the task runs at once.
        if (frmMain* w = frmMain::instance(); w && w->isVisible())
            new FirstPictureWatch(w, std::move(task));
        else
            task();
    };
    shellHooks().showMainWindow = [] {
        // Takes over the window built ahead or makes one now. Clearing ahead matters, as
        // dropMainWindow would otherwise delete the window while it is on screen.
        auto* w = ahead ? std::exchange(ahead, nullptr) : new frmMain;
        // From here the window owns itself: Qt deletes it once a close is accepted, and the
        // destructor then clears theWindow.
        w->setAttribute(Qt::WA_DeleteOnClose);
        // Load must come before showPlaced, since it works out the placement and whether to show
        // the window maximised.
        w->Load();
        w->showPlaced();
        return true;
    };
}

} // namespace vx
