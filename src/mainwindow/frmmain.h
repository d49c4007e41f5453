#pragma once
// frmMain: the program's main window. The problem tree on the left; on the
// right one pane shared by the chart pane (property sheets and chart pages),
// the data and information grid and the print preview, one at a time; menus,
// toolbar and a splitter between tree and pane.
//
// The window exists once. Its parts live in several files: frmmain.cpp (the
// controls, loading, layout and closing), problemtree.cpp (the tree and the
// dispatch of clicks on it and on the toolbar), documentcommands.cpp (new,
// open, save, recent files, exit), filecommands.cpp (print set-up, save
// graphic, export and the File menu's opening), itemviews.cpp (property
// sheets), viewmodes.cpp (which view the right-hand pane shows), printing.cpp
// (printing of views through the print preview), itemcommands.cpp (new, copy
// and edit of factors, response variables, studies and the problem through
// their editors), chartcommands.cpp (the chart page on the pane: drawing,
// mouse, zoom and annotation labels), wizardcommands.cpp (the setup
// wizard and the quick study). The analysis and report nodes go through
// AnalysisCommands (analysiscommands.cpp), a class of its own that takes the
// window, as the data view's DataGrid does; new commands join such classes
// rather than frmMain.
//
// Menu items and toolbar buttons are commands. A command is enabled only once
// a handler is wired to it (wireCommand); until then it stays disabled
// whatever the window's rules say, so nothing offers what is not there.

#include "mainwindow/gaugereader.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMouseEvent;
class QMenu;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QTreeWidgetItem;

namespace vx {

class ChartPane;
class AnalysisCommands;
class DataGrid;
struct ReportView;
class FlexGrid;
class KeyTree;
class PrintPreview;
struct FileDialogRequest;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The one main window, or null while there is none.
    static frmMain* instance();
    // A window as designed, not loaded, that leaves the one in use the main
    // window: the language dictionary reads its captions.
    static std::unique_ptr<frmMain> designCopy();

    // The load sequence: captions, placement, an empty document, colours, the
    // gauge reader, menu states, the recent files and the start-up document.
    void Load();
    // Shows the window as Load placed it (maximised when the settings say so).
    void showPlaced();

    // ---- controls (objectName = member name) ----
    KeyTree* sstv1 = nullptr;
    ChartPane* picMain = nullptr;
    FlexGrid* grdMain = nullptr;
    FlexGrid* grdPrint = nullptr; // never shown: lays out printed tables; made when first needed
    PrintPreview* vP = nullptr;   // the print preview: holds the document last composed
    QToolBar* tbrMain = nullptr;
    QLabel* lblMsg = nullptr;
    QLabel* lblAnnotate = nullptr; // element 0 of the annotation labels: the hidden template
    QSplitter* splitMain = nullptr;
    QStackedWidget* paneMain = nullptr;

    QMenu *mnuFile, *mnuEdit, *mnuTools, *mnuStudy, *mnuDevice, *mnuAdmin, *mnuHelp;
    QAction *mnuFileNew, *mnuNewWizard, *mnuFileOpen, *mnuFileSave, *mnuFileSaveAs,
        *mnuFileSaveGraphic, *mnuFilePrint, *mnuFilePrintSetup, *mnuFileExport, *mnuFileExit,
        *mnuFileGap6;
    QList<QAction*> mnuRecentFile; // elements 0 to 3
    QAction *mnuEditCopy, *mnuEditPaste, *mnuEditPasteToC, *mnuEditClear, *mnuEditExtrapolate,
        *mnuEditWipe;
    QAction *mnuNewF, *mnuNewRV, *mnuNewS, *mnuRunCheck, *mnuRankOrder, *mnuLockStudy,
        *mnuToolsPrefs;
    QAction *mnuStudyRandomise, *mnuStudyTransform, *mnuStudyCentre, *mnuStudyAxial,
        *mnuStudyNonlin;
    QAction *mnuDevConfigure, *mnuDevStart, *mnuDevStop;
    QAction *mnuAdminStats, *mnuAdminReset, *mnuValidate, *mnuAdminDictionary, *mnuAdminUpdate,
        *mnuScattergram;
    QAction *mnuHlpContents, *mnuHelpSupport, *mnuHlpDesigns, *mnuHlpAbout;
    // The pop-up menus of the tree.
    QMenu *mnuPopup1, *mnuPopup2, *mnuPopUp3, *mnuPopUp4, *mnuPopUp5;
    QAction *mnuPopNewS, *mnuPopCopy, *mnuPopEdit, *mnuPopDelete, *mnuPopCopy3, *mnuPopEdit3,
        *mnuPopDelete3, *mnuPopLock, *mnuPopNewF, *mnuPopNewRV;

    // The toolbar button with that key; null for an unknown key.
    QAction* toolButton(const QString& key) const;

    // ---- commands ----
    // Connects the command to its handler (run inside the error guard under
    // tag) and enables it.
    void wireCommand(QAction* command, const QString& tag, std::function<void()> handler);
    bool isWired(const QAction* command) const;
    // Enables the command when on and it is wired; disables it otherwise.
    void setCommandEnabled(QAction* command, bool on);

    // ---- window state ----
    int iChartTools = 0;    // what the pane shows: bit 1 a chart page, bit 2 charts answer clicks
    int LastChartTools = 0; // the tool bits of the last page shown in the chart pane
    bool bShowTreatments = true;
    bool bGridFocus = false;
    int TreeMouseButton = 0; // 1 left, 2 right: the button of the last press on the tree
    QTreeWidgetItem* CurNode = nullptr;
    std::unique_ptr<KVdev> kvd; // the gauge reader; null without the gauge library

    // ---- the problem tree (problemtree.cpp) ----
    void ProblemToTree();
    QString GetNextNode(const QString& prefix) const;
    bool IsStudyNode() const;
    void NodeClick(QTreeWidgetItem* node);
    void ToolbarClick(const QString& key);

    // ---- documents (documentcommands.cpp) ----
    void CreateNew();
    void ToolsNew();
    void ToolsOpen();
    bool OpenVRXFile(const QString& path);
    void ToolsSave();
    void ToolsSaveAs();
    void FixRecentMenu();
    void RecentFileClick(int index);
    void FileExit();

    // ---- new problems in one go (wizardcommands.cpp) ----
    // File > New (using Wizard): the setup wizard's pages one by one.
    void NewWizard();
    // The toolbar's Quick button: a problem with one study in one window.
    void ToolsQuickStudy();

    // ---- property sheets (itemviews.cpp) ----
    void ShowProblem();
    void ShowFactor();
    void ShowRespVar();
    void ShowStudy();
    void DrawBigText(const QString& text, int line);
    // The lines of the property sheet on show (label and value), and the text
    // line at which its description starts; for the print log and tests.
    const QStringList& sheetLines() const { return m_sheetLines; }
    int sheetTextLine() const { return m_sheetTextLine; }

    // ---- view modes (viewmodes.cpp) ----
    void ShowGraphView(const QString& viewKey, int chartTools);
    void ShowGridView(const QString& viewKey);
    void showPageless(const QString& viewKey);
    void ShowPrintPreview(const QString& viewKey);
    void DrawLabelValue(const QString& label, const QString& value);
    void EraseLabels();
    void ToolsFlipTree(bool hide);

    // ---- printing (printing.cpp)
    // Prints the view of that name ("Problem", "Factor", "RespVar", "Data",
    // "Design", "Study", a grid view or printed report of the analysis
    // dispatcher such as "ANOVA" or "Stats"), or with an empty name
    // the view on show, on the chosen printer. True when the document was
    // composed without a fault; the preview then holds it.
    bool PrintIt(const QString& view);
    // Prints a design table shown in another window, as the view "Design".
    void PrintGrid(const FlexGrid& grid);
    // A label in bold and its value in the normal font, one line of the
    // document being composed.
    void PrintLabelValue(const QString& label, const QString& value);

    // ---- File menu (filecommands.cpp)
    void FileMenuOpening();
    // Whether Print with no view named has something to print: a chart
    // page, a property sheet, a grid view or a report on show.
    bool ViewPrintable() const;
    // File > Print and the toolbar's Print: enabled alike, when a printer
    // is chosen and the view on show can be printed.
    void updatePrintCommands();
    void PrintSetup();
    void SaveGraphic();
    void FileExport();
    // Shows the selected study's design in the design viewer.
    void ToolsViewDes();

    // ---- the chart page on the pane (chartcommands.cpp) ----
    // Draws the chart page afresh on the whole pane; drawing faults are
    // reported once, after the drawing.
    void RedrawCharts();
    // Shows the chart under the pane position alone, or all charts again.
    void ZoomChart(float x, float y);
    void ToolsUnZoom();
    void ToolsEraseLabels();
    void ToolsAddLabel();
    // The annotation label control with that index (1 and up), or null.
    QLabel* annotationLabel(int index) const;
    int iSelecting = 0; // 1 while a selection rectangle is dragged
    int32_t lSelX1 = 0, lSelY1 = 0, lSelX2 = 0, lSelY2 = 0;
    int iLabelGrabX = 0, iLabelGrabY = 0; // where the dragged label was taken

    // ---- Admin and Help menus (admincommands.cpp) ----
    void HelpAbout();

    // ---- delete, lock, the Tools menu and the preferences (itemcommands.cpp) ----
    void DeleteFactor();
    void DeleteRespVar();
    void DeleteStudy();
    void LockStudy();
    void ToolsMenuOpening();
    void ToolsPreferences();

    // ---- device menu ----
    void DevConfigure();
    void DevStart();
    void DevStop();
    // The Device menu as when nothing reads.
    void DevIdle();

    // ---- the data view (frmmaindata.cpp) ----
    DataGrid* dataGrid = nullptr; // the data view's logic over grdMain
    void FixUpDataGrid();
    void LoadDataGrid();
    void UnLoadDataGrid();
    void HighlightGridEntry(int run, int rep, bool highlight);
    void ToolsToggle();
    void ShowCollect();
    void kvd_dataready(const QString& sline);

    // ---- add, copy and edit (itemcommands.cpp) ----
    // mode 1 new, 2 a copy of the item CurKey names, 3 an edit of it.
    void AddEditFactor(int mode);
    void AddEditRV(int mode);
    void AddEditStudy(int mode);
    void EditProblem();

    // ---- the Study menu and the Tools menu's study windows (studycommands.cpp) ----
    void StudyMenuOpening();
    void StudyRandomise();
    void StudyTransform();
    void StudyCentre();
    void StudyAxial();
    void StudyNonlin();
    void ToolsRunCheck();
    void ToolsRankOrder();

    // ---- the analysis and report nodes (analysiscommands.cpp) ----
    std::unique_ptr<AnalysisCommands> analysis;
    // Shows a plain notice in the pane, drawn again at every new size.
    void showNotice(const QString& text);
    // Takes a study's node out of the tree (see MainWindowLink).
    bool removeTreeNode(const QString& key);
    // Holds off or gives back the commands that could change or close the
    // document (see DocumentHold).
    void holdDocumentCommands(bool on);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    // The hidden grid that lays out printed tables, made when first needed.
    FlexGrid& printLayoutGrid();
    void wireFileCommands();
    void showSheet(const QString& view);
    void composeView(const QString& view);
    void composeReport(const ReportView& report);
    void composeChartPage();
    void printGrid(const FlexGrid& grid);
    void addPageNumbers();
    void printDocument();
    // The printer dialog; Print follows the choice.
    void choosePrinter();
    void createMenus();
    void createToolbar();
    void wireCommands();
    void wireDataCommands();
    void wireChartCommands();
    void wireItemCommands();
    void wireAdminCommands();
    void wireStudyCommands();
    // Lays out, fills and shows the data grid of the current study.
    void RefreshDataView();
    // The Study menu and CurStudy, once the study they named has gone.
    void forgetRemovedStudy();
    // Deletes the factor or response variable `key` under the tree folder
    // `folder` after the user agrees: tagUsers tags the studies that use it
    // (and says whether any does), which go first; remove takes the item
    // itself out of the problem once no such study is left.
    void deleteDefinition(const QString& key, const QString& folder,
                          const std::function<bool()>& tagUsers, const QString& usedQuestion,
                          const QString& question, const std::function<void()>& remove);
    void picMainMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPointF& pos);
    void picMainMouseMove(const QPointF& pos);
    void picMainMouseUp(Qt::KeyboardModifiers modifiers, const QPointF& pos);
    QLabel* createLabelControl(int index, const QString& caption, const QPoint& topLeft);
    void storeLabelPlace(QLabel* label);
    bool labelMouse(QLabel* label, QEvent* event);
    void removeLabelControls();
    QAction* addCommand(QMenu* menu, const char* name, const QString& caption);
    QMenu* addPopup(const char* name, const QString& title);
    void placeWindow();
    void layoutFromSplit();
    void applyTreeFont();
    void boldNode(QTreeWidgetItem* node);
    void onSplitterMoved(int pos);
    void onTreeExpanded(QTreeWidgetItem* node);
    void selectionOfNewDocument();
    void setCaption(const QString& fileName);
    QString askFile(const FileDialogRequest& request);

    QRect m_placed;
    bool m_maximised = false;
    bool m_building = false; // a tree rebuild is running
    QStringList m_sheetLines;
    // Draws the sheet or notice on show again, for a pane of another size.
    std::function<void()> m_repaintPage;
    int m_sheetTextLine = 0;
    const FlexGrid* m_designGrid = nullptr; // the design table being printed
    QPointer<QLabel> m_draggedLabel;
    QPointer<QWidget> m_heldFocus; // where the keyboard was when commands were held off
    QPoint m_dragStart; // where the dragged label was when the drag began
    // The drawing faults last reported, and of which page.
    QString m_drawReport;
    int m_drawReportPage = -1;
};

// Plugs the main window into start-up: Main then loads and shows frmMain.
void installMainWindow();

} // namespace vx
