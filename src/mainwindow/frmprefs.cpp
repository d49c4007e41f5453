/*
 * Builds a tabbed dialog over the program's settings. The constructor makes the pages, wires the
 * handlers and then runs load, which copies the settings into the controls. Edits wait in the
 * controls, and in members for the graph font and the report number, until cmdOK_Click writes them
 * back, so Cancel leaves the settings alone; deleting the print log is different and acts at once.
 * Colours wait in the palettes of small labels, which tables of member pointers tie to their
 * settings. A shared event filter turns clicks on those labels into colour choices and also
 * watches the logo for the hidden entry.
 */
#include "mainwindow/frmprefs.h"

#include "analysis/contourplot.h"
#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "frame/cuecards.h"
#include "frame/formhelpers.h"
#include "frame/frmeegg.h"
#include "frame/language.h"
#include "frame/prefschecks.h"
#include "frame/shellhooks.h"
#include "frame/startup.h"
#include "frame/texteditor.h"
#include "frame/translateform.h"
#include "mainwindow/frmmain.h"
#include "guibase/pictures.h"
#include "platform/bgrcolor.h"
#include "platform/filenames.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/texthelpers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace vx {

namespace {

// The word that opens the relaxation window after a Ctrl+click on the logo.
const QString AccessWord = QStringLiteral("Wren");

using ColourSetting = int32_t Settings::*;
// An entry's position ties three things together: the setting here, the caption in
// ChartColourCaptions and the label lblCCb with that index. Entry 9, for example, is HeaderText,
// captioned "Header text". Insert, move or remove entries in both tables alike, and change the
// count of 13 here and in the loops of createCharts, load and cmdOK_Click.
const ColourSetting ChartColours[13] = {
    &Settings::ChartBackground, &Settings::ChartArea,       &Settings::ChartAxes,
    &Settings::ChartAxisText,   &Settings::ChartTitles,     &Settings::ChartLimits,
    &Settings::ChartMeanLine,   &Settings::ChartDataLine,   &Settings::ChartDataBlobs,
    &Settings::HeaderText,      &Settings::HeaderBackground, &Settings::LabelText,
    &Settings::LabelBackground};
// Same order as ChartColours; a caption out of step would make the user change a colour other than
// the one named.
const char* const ChartColourCaptions[13] = {
    "Chart background", "Chart area",    "X and Y axes", "X and Y axis text", "Chart titles",
    "Decision limits",  "Mean line",     "Data line",    "Data markers",      "Header text",
    "Header background", "Label text",   "Label background"};
// Pairs with GridColourCaptions and the lblCGb labels by position, in the way ChartColours does;
// its count of 8 recurs in createAppearance, load and cmdOK_Click.
const ColourSetting GridColours[8] = {&Settings::DataWindow,   &Settings::DataGrid,
                                      &Settings::DesTreatments, &Settings::DesContrasts,
                                      &Settings::DesAliases,   &Settings::ANOVATitles,
                                      &Settings::ANOVAHighlights, &Settings::TransformedData};
// Same order as GridColours.
const char* const GridColourCaptions[8] = {"Data window",     "Data grid",     "Design treatments",
                                           "Design contrasts", "Design aliases", "ANOVA titles",
                                           "ANOVA highlights", "Transformed data"};

// The index goes on to named for labels that form a row of like controls, such as lblCCa; a label
// that stands alone leaves it at -1.
QLabel* caption(QWidget* parent, const char* name, const char* text, int idx = -1) {
    return named(new QLabel(QString::fromUtf8(text), parent), name, idx);
}

// The captions begin with a space in the callers' texts, which sets them off from the box.
QCheckBox* check(QWidget* parent, const char* name, const char* text) {
    return named(new QCheckBox(QString::fromUtf8(text), parent), name);
}

// Fills opts with one radio button per caption, in order. The position becomes the value stored in
// the settings: for optNavigation, " Down" is 0 and " Right" is 1, so reordering captions changes
// the meaning of settings already saved. Pass as many captions as the array has places: more would
// write past its end, and fewer would leave places that the callers still use.
template <std::size_t N>
void options(QWidget* parent, std::array<QRadioButton*, N>& opts, const char* name,
             std::initializer_list<const char*> captions) {
    // The group makes the buttons exclude one another whatever else shares their parent, and the
    // parent owns it.
    auto* group = new QButtonGroup(parent);
    int i = 0;
    for (const char* c : captions) {
        opts[std::size_t(i)] = named(new QRadioButton(QString::fromUtf8(c), parent), name, i);
        group->addButton(opts[std::size_t(i)], i);
        ++i;
    }
}

// Ticks the button for a stored value. A value outside the array is ignored, so a setting of 5 for
// three options leaves the choice as it was instead of reading past the end.
template <std::size_t N> void choose(std::array<QRadioButton*, N>& opts, int index) {
    if (index >= 0 && index < int(N)) opts[std::size_t(index)]->setChecked(true);
}

// The counterpart of choose: turns the ticked button back into its index, in the 16-bit width that
// the settings use.
template <std::size_t N> int16_t chosen(const std::array<QRadioButton*, N>& opts) {
    QList<QAbstractButton*> list;
    for (QRadioButton* o : opts) list << o;
    return static_cast<int16_t>(OptionIndex(list));
}

// Makes a small coloured label that acts as a button. It has no click handler of its own: the
// constructor installs the dialog's event filter on it, and that opens the colour choice.
QLabel* swatch(QWidget* parent, const char* name, int idx) {
    auto* l = named(new QLabel(parent), name, idx);
    // Without this the label would not paint its palette's window colour, and the swatch would
    // show its parent's background.
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Box);
    l->setFixedSize(36, 16);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

// Reads the role that setSwatchColour writes. Between load and OK the palette is the one place
// where a chosen colour is kept, so a style or palette set on these labels from elsewhere would
// change what OK saves.
QColor swatchColour(const QLabel* l) {
    return l->palette().color(QPalette::Window);
}

// Works on a copy of the label's palette and changes the window role alone, so that the other
// roles keep their colours.
void setSwatchColour(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, c);
    l->setPalette(p);
}

// Any value but 0 ticks the box; checkValue later gives back 1, so a stored -1 becomes 1 after OK.
void setCheck(QCheckBox* box, int value) {
    box->setChecked(value != 0);
}

int16_t checkValue(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

QString number(int n) {
    return QString::number(n);
}

} // namespace

// The order matters here. The pages come first, since they make the buttons wired further down
// (cmdDelete, cmdReset and the browse buttons), and load comes last, since it fills controls on
// all of the pages.
frmPrefs::frmPrefs(QWidget* parent) : ModalDialog(QStringLiteral("frmPrefs"), 46, parent) {
    setWindowTitle(QStringLiteral("Varidex for Windows - Preferences"));
    picVRX = named(new QLabel(this), "picVRX");
    picVRX->setPixmap(toolPicture(QStringLiteral("CueCard")).pixmap(32, 32));
    // A label takes no keyboard focus by default. With click focus, the keys typed after a click
    // on the logo go to it, where eventFilter can see them.
    picVRX->setFocusPolicy(Qt::ClickFocus);
    picVRX->installEventFilter(this);
    tabPrefs = named(new QTabWidget(this), "tabPrefs");
    // The order of these calls fixes the tab numbers. The tab handler below expects the chart page
    // at 1, and load sets the tab captions by the same numbers, so a new or moved page needs a
    // change in both.
    createGeneral();
    createCharts();
    createPrinting();
    createAppearance();
    createReports();
    createGraphics();
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(picVRX);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabPrefs);
    layout->addLayout(buttons);

    onClick(cmdOK, QStringLiteral("PreferencesOK"), [this] { cmdOK_Click(); });
    onClick(cmdCancel, QStringLiteral("PreferencesCancel"), [this] { reject(); });
    onClick(cmdDelete, QStringLiteral("DeleteLog"), [this] { cmdDelete_Click(); });
    onClick(cmdReset, QStringLiteral("ResetNumber"), [this] { cmdReset_Click(); });
    // The number tells browse which box to fill: 0 the text editor, 1 the report file, 2 the print
    // log.
    onClick(cmdBrowse, QStringLiteral("TextEdBrowse"), [this] { browse(0); });
    onClick(cmdBrowseFile, QStringLiteral("BrowseFile"), [this] { browse(1); });
    onClick(cmdLogBrowse, QStringLiteral("LogBrowse"), [this] { browse(2); });
    connect(cmdCCHelp, &QToolButton::clicked, this,
            [] { Guarded(QStringLiteral("HdrHelp"), [] { CueCards(QStringLiteral("HdrHelp"), 1); }); });
    // Listing the installed fonts can take a while, so it waits until the user turns to the chart
    // page.
    connect(tabPrefs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 1) Guarded(QStringLiteral("tabPrefs"), [this] { ListFonts(); });
    });
    // activated comes from a choice by the user and not from setCurrentIndex, so ListFonts can
    // select the current font without marking the preferences as changed.
    connect(cmbFont, &QComboBox::activated, this, [this](int index) {
        const QString font = cmbFont->itemText(index);
        if (font.isEmpty()) return;
        m_graphFont = font;
        ShowFontSample();
        miFontIndex = index;
        app().PrefsChanged = true;
    });
    // The preview follows the click at once; the setting itself is written on OK.
    for (int i = 0; i < 2; ++i)
        connect(optRSMColScheme[std::size_t(i)], &QRadioButton::clicked, this,
                [this, i] { RainbowPreview(i); });
    connect(chkHdrScreen, &QCheckBox::clicked, this, [] { app().PrefsChanged = true; });
    // A typed bar is replaced by 0 in two places, here for keys pressed on the grid and below for
    // keys pressed inside a cell being edited, so that both ways of typing are covered.
    connect(grdTitles, &FlexGrid::keyPress, this, [](int* ascii) {
        if (*ascii == '|') *ascii = 0;
    });
    connect(grdTitles, &FlexGrid::keyPressEdit, this, [](int, int, int* ascii) {
        if (*ascii == '|') *ascii = 0;
    });
    connect(grdTitles, &FlexGrid::afterEdit, this, [](int, int) { app().PrefsChanged = true; });
    // eventFilter takes any watched label other than picVRX for a swatch. Installing the filter on
    // a further label would make a click on it open the colour choice.
    for (QLabel* l : lblCCb) l->installEventFilter(this);
    for (QLabel* l : lblCGb) l->installEventFilter(this);

    // Runs under the error guard, like the button handlers, so that a fault while filling the
    // controls is dealt with there.
    Guarded(QStringLiteral("LoadPrefs"), [this] { load(); });
}

// ---------------------------------------------------------------- controls

void frmPrefs::createGeneral() {
    // The page starts without a parent; addTab at the end hands it to tabPrefs, which then owns it
    // together with the controls on it. The other pages are built in the same way.
    auto* page = new QWidget;
    auto* grid = named(new QGroupBox(QStringLiteral("Data grid"), page), "fraDataGrid");
    auto* charts = named(new QGroupBox(QStringLiteral("Charts"), page), "fraCharts");
    auto* various = named(new QGroupBox(QStringLiteral("Various"), page), "fraVarious");

    chkCtrlC = check(grid, "chkCtrlC", " Copy to clipboard includes factor levels");
    chkAcknowledge = check(grid, "chkAcknowledge", " Acknowledge clipboard copy");
    chkAllowMissing = check(grid, "chkAllowMissing", " Allow null entry (no number) in data grid");
    auto* nav = caption(grid, "lblNavigation", "After pressing 'Enter', move:");
    options(grid, optNavigation, "optNavigation", {" Down", " Right"});
    auto* g = new QGridLayout(grid);
    g->addWidget(chkCtrlC, 0, 0, 1, 3);
    g->addWidget(chkAcknowledge, 1, 0, 1, 3);
    g->addWidget(chkAllowMissing, 2, 0, 1, 3);
    g->addWidget(nav, 3, 0);
    g->addWidget(optNavigation[0], 3, 1);
    g->addWidget(optNavigation[1], 3, 2);

    chkContourProgress = check(charts, "chkContourProgress", " Indicate progress of contour plotting");
    chkAllowNear = check(charts, "chkAllowNear", " Allow 'nearby' clicks to trigger chart interaction");
    chkYlabels = check(charts, "chkYlabels", " Use 'k' and 'M' for 1,000s and 1,000,000s on y-axis");
    auto* c = new QVBoxLayout(charts);
    c->addWidget(chkContourProgress);
    c->addWidget(chkAllowNear);
    c->addWidget(chkYlabels);

    auto* sf = caption(various, "lblNumSF", "Number of significant figures for stats");
    txtNumSF = named(new QLineEdit(various), "txtNumSF");
    // The length limit and the validator restrict the characters, not the value: 22 or 4.5 can
    // still be entered, so cmdOK_Click checks the range from 2 to 7.
    txtNumSF->setMaxLength(4);
    // Only what can make 2 to 7 gets in, typed or pasted: the digits 2 to 7,
    // the point and the user's decimal separator.
    txtNumSF->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[2-7.") +
                           QRegularExpression::escape(QString(num::userDecimalPoint())) +
                           QStringLiteral("]*")),
        txtNumSF));
    // The buddy gives the box the focus when the label's shortcut key is used, should a caption or
    // its translation have one.
    sf->setBuddy(txtNumSF);
    auto* reps = caption(various, "lblReps", "Default replications for new study");
    txtReps = named(new QLineEdit(various), "txtReps");
    txtReps->setMaxLength(4);
    reps->setBuddy(txtReps);
    for (QLineEdit* e : {txtNumSF, txtReps}) e->setFixedWidth(56);
    chkSortLevels = check(various, "chkSortLevels", " Automatically sort levels for numeric factors");
    chkConfirmCancel = check(various, "chkConfirmCancel", " Confirm 'Cancel' if information has changed");
    chkConShowPlus =
        check(various, "chkConShowPlus", " Display '+' sign for positive components of contrasts");
    chkTreeIcons = check(various, "chkTreeIcons", " Show icons in problem tree");
    chkSoloStudy = check(various, "chkSoloStudy", " Opening a study branch closes all other study branches");
    auto* lang = caption(various, "lblLanguage", "Language");
    cmbLanguage = named(new QComboBox(various), "cmbLanguage");
    lang->setBuddy(cmbLanguage);
    auto* v = new QGridLayout(various);
    v->addWidget(sf, 0, 0);
    v->addWidget(txtNumSF, 0, 1);
    v->addWidget(reps, 1, 0);
    v->addWidget(txtReps, 1, 1);
    // The boxes start under the two number rows and take rows 2 to 6; row is then 7, where the
    // language choice goes. A box added to the list moves the language down by itself.
    int row = 2;
    for (QCheckBox* b : {chkSortLevels, chkConfirmCancel, chkConShowPlus, chkTreeIcons, chkSoloStudy})
        v->addWidget(b, row++, 0, 1, 3);
    v->addWidget(lang, row, 0);
    v->addWidget(cmbLanguage, row, 1, 1, 2);
    v->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grid);
    layout->addWidget(charts);
    layout->addWidget(various);
    layout->addStretch();
    tabPrefs->addTab(page, QStringLiteral("&General Preferences"));
}

// The font box made here stays empty until ListFonts fills it, on the first visit to this tab.
void frmPrefs::createCharts() {
    auto* page = new QWidget;
    auto* scree = caption(page, "lblScreeMax",
                          "Maximum number of items to display on Scree and Pareto plots [rest "
                          "accumulated in 'Other']");
    scree->setWordWrap(true);
    txtScreeMax = named(new QLineEdit(page), "txtScreeMax");
    txtScreeMax->setFixedWidth(56);
    scree->setBuddy(txtScreeMax);

    auto* font = named(new QGroupBox(QStringLiteral("Font for graphs"), page), "fraFont");
    cmbFont = named(new QComboBox(font), "cmbFont");
    cmbFont->setMaxVisibleItems(20);
    lblSample = caption(font, "lblSample", "Sample Text");
    lblSample->setMinimumHeight(32);
    auto* f = new QVBoxLayout(font);
    f->addWidget(cmbFont);
    f->addWidget(lblSample);

    auto* cell = caption(page, "lblConCell", "Contour plot cell size");
    sldConCell = named(new QSlider(Qt::Horizontal, page), "sldConCell");
    // The slider holds any value it is given within these limits. A stored cell size outside them
    // is moved to the nearer end in load, and OK then saves that value.
    sldConCell->setRange(ContourCellMin, ContourCellMax);
    sldConCell->setPageStep(5);
    sldConCell->setTickInterval(5);
    sldConCell->setTickPosition(QSlider::TicksBelow);
    cell->setBuddy(sldConCell);

    auto* rsm = named(new QGroupBox(QStringLiteral("RSM rainbow color scheme"), page), "fraRSM");
    options(rsm, optRSMColScheme, "optRSMColScheme",
            {" Red (low) to Purple (high)", " Purple (low) to Red (high)"});
    picRSM = named(new QLabel(rsm), "picRSM");
    // A fixed size takes effect at once, so the rainbow that load draws before the dialog is shown
    // already has its full 200 by 18 pixels.
    picRSM->setFixedSize(200, 18);
    auto* r = new QVBoxLayout(rsm);
    r->addWidget(optRSMColScheme[0]);
    r->addWidget(optRSMColScheme[1]);
    r->addWidget(picRSM);

    auto* colours = named(new QGroupBox(QStringLiteral("Chart colors"), page), "fraChartColours");
    auto* cg = new QGridLayout(colours);
    // Fills columns of seven, each swatch with its caption to the right. Entry 9 goes to row 9 % 7
    // = 2 and, since 9 / 7 = 1, to grid columns 2 and 3.
    for (int i = 0; i < 13; ++i) {
        lblCCb[std::size_t(i)] = swatch(colours, "lblCCb", i);
        lblCCa[std::size_t(i)] = caption(colours, "lblCCa", ChartColourCaptions[i], i);
        cg->addWidget(lblCCb[std::size_t(i)], i % 7, (i / 7) * 2);
        cg->addWidget(lblCCa[std::size_t(i)], i % 7, (i / 7) * 2 + 1);
    }

    auto* layout = new QGridLayout(page);
    layout->addWidget(scree, 0, 0);
    layout->addWidget(txtScreeMax, 0, 1, Qt::AlignTop);
    layout->addWidget(font, 1, 0, 1, 2);
    layout->addWidget(cell, 2, 0);
    layout->addWidget(sldConCell, 3, 0, 1, 2);
    layout->addWidget(rsm, 4, 0, 1, 2);
    // The colours stand to the right of the other controls and span their five rows; row 5 below
    // takes up the spare height.
    layout->addWidget(colours, 0, 2, 5, 1);
    layout->setRowStretch(5, 1);
    tabPrefs->addTab(page, QStringLiteral("Chart Preferences"));
}

void frmPrefs::createPrinting() {
    auto* page = new QWidget;
    auto* titles = caption(page, "lblTitles", "Headers (titles) for printed charts");
    grdTitles = named(new FlexGrid(page), "grdTitles");
    // Row 0 holds the column captions. Rows 1 to 4 are the header lines, and load and cmdOK_Click
    // use the row number directly as the index into Settings::Headers.
    grdTitles->setRows(5);
    grdTitles->setCols(3);
    grdTitles->setFixedRows(1);
    grdTitles->setFixedCols(0);
    grdTitles->setColWidth(-1, 2400);
    grdTitles->setEditable(true);
    grdTitles->setMinimumHeight(5 * grdTitles->fontMetrics().height() + 24);
    cmdCCHelp = named(new QToolButton(page), "cmdCCHelp");
    cmdCCHelp->setIcon(toolPicture(QStringLiteral("CueCard")));
    cmdCCHelp->setToolTip(QStringLiteral("Page header macros"));
    chkHdrScreen = check(page, "chkHdrScreen", " Show headers on screen charts");
    chkHdrGraphics = check(page, "chkHdrGraphics", " Show headers on saved graphics");
    chkAspect = check(page, "chkAspect", " Retain screen aspect ratio for printed charts");
    auto* co = caption(page, "lblCoName", "Company name (for charts and reports)");
    txtCoName = named(new QLineEdit(page), "txtCoName");
    co->setBuddy(txtCoName);
    auto* log = caption(page, "lblPrintLog", "Print log file");
    txtPrintLog = named(new QLineEdit(page), "txtPrintLog");
    log->setBuddy(txtPrintLog);
    // makeButton is given no parent; adding the button to the layout below makes it a child of
    // this page. The same goes for the other browse, delete and reset buttons.
    cmdLogBrowse = makeButton("cmdLogBrowse", QStringLiteral("Browse"));
    cmdDelete = makeButton("cmdDelete", QStringLiteral("Delete"));
    cmdDelete->setToolTip(QStringLiteral("Clear the print log"));

    auto* layout = new QGridLayout(page);
    layout->addWidget(titles, 0, 0, 1, 3);
    layout->addWidget(grdTitles, 1, 0, 1, 3);
    layout->addWidget(cmdCCHelp, 1, 3, Qt::AlignTop);
    layout->addWidget(chkHdrScreen, 2, 0, 1, 3);
    layout->addWidget(chkHdrGraphics, 3, 0, 1, 3);
    layout->addWidget(chkAspect, 4, 0, 1, 3);
    layout->addWidget(co, 5, 0, 1, 3);
    layout->addWidget(txtCoName, 6, 0, 1, 3);
    layout->addWidget(log, 7, 0, 1, 3);
    layout->addWidget(txtPrintLog, 8, 0);
    layout->addWidget(cmdLogBrowse, 8, 1);
    layout->addWidget(cmdDelete, 8, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(9, 1);
    tabPrefs->addTab(page, QStringLiteral("Printing"));
}

void frmPrefs::createAppearance() {
    auto* page = new QWidget;
    // Builds one box of three sizes. The settings behind the boxes hold the position of the
    // choice, 0 for small, 1 for medium and 2 for large, and not a point size.
    const auto sizes = [page](const char* frame, const char* title, const char* name,
                              std::array<QRadioButton*, 3>& opts) {
        auto* box = named(new QGroupBox(QString::fromUtf8(title), page), frame);
        options(box, opts, name, {" Small", " Medium", " Large"});
        auto* l = new QHBoxLayout(box);
        for (QRadioButton* o : opts) l->addWidget(o);
        return box;
    };
    auto* tree = sizes("fraTreeFont", "Tree font size", "optTFSize", optTFSize);
    auto* main = sizes("fraMainFont", "Window font size", "optMainFSize", optMainFSize);
    auto* card = sizes("fraCardFont", "Cue-card font size", "optCardFSize", optCardFSize);
    auto* mode = named(new QGroupBox(QStringLiteral("Data grid format"), page), "fraDGmode");
    // The position is stored as Settings::GridMode, so a new layout belongs at the end of the
    // list. load disables these buttons while the data view is shown.
    options(mode, optDGmode, "optDGmode",
            {"Each replication starts a new section beneath the previous sections. (Vertical)",
             "The replications for each response variable are grouped together.  (Horizontal)",
             "Each replication starts a new section to the right of the previous sections. "
             "(Horizontal)"});
    auto* m = new QVBoxLayout(mode);
    for (QRadioButton* o : optDGmode) m->addWidget(o);
    auto* colours = named(new QGroupBox(QStringLiteral("Colors"), page), "fraColours");
    auto* cg = new QGridLayout(colours);
    // Columns of four this time: entry 5, the ANOVA titles, goes to row 1 and grid columns 2 and
    // 3.
    for (int i = 0; i < 8; ++i) {
        lblCGb[std::size_t(i)] = swatch(colours, "lblCGb", i);
        lblCGa[std::size_t(i)] = caption(colours, "lblCGa", GridColourCaptions[i], i);
        cg->addWidget(lblCGb[std::size_t(i)], i % 4, (i / 4) * 2);
        cg->addWidget(lblCGa[std::size_t(i)], i % 4, (i / 4) * 2 + 1);
    }
    auto* layout = new QGridLayout(page);
    layout->addWidget(tree, 0, 0);
    layout->addWidget(main, 1, 0);
    layout->addWidget(card, 2, 0);
    layout->addWidget(mode, 3, 0);
    layout->addWidget(colours, 4, 0);
    layout->setRowStretch(5, 1);
    tabPrefs->addTab(page, QStringLiteral("Appearance"));
}

void frmPrefs::createReports() {
    auto* page = new QWidget;
    auto* mode = named(new QGroupBox(QStringLiteral("How should Varidex format tabular data?"), page),
                       "fraRepMode");
    options(mode, optRepMode, "optRepMode",
            {" Separate columns with a TAB character",
             " The column widths are allowed to 'float' to accommodate the data",
             " Each column is N characters wide and data may be truncated to fit"});
    auto* n = caption(mode, "lblRepColWidth", "N = ");
    // N is meant for the third format, but the box stays enabled for all three and cmdOK_Click
    // checks it whichever is chosen.
    txtRepColWidth = named(new QLineEdit(mode), "txtRepColWidth");
    txtRepColWidth->setFixedWidth(56);
    n->setBuddy(txtRepColWidth);
    auto* m = new QGridLayout(mode);
    for (int i = 0; i < 3; ++i) m->addWidget(optRepMode[std::size_t(i)], i, 0, 1, 3);
    m->addWidget(n, 3, 0, Qt::AlignRight);
    m->addWidget(txtRepColWidth, 3, 1);
    m->setColumnStretch(2, 1);

    auto* files = named(new QGroupBox(QStringLiteral("Report files (Worksheets and Statistics)"), page),
                        "fraReportFiles");
    auto* name = caption(files, "lblTxtFile", "File name");
    txtTxtFile = named(new QLineEdit(files), "txtTxtFile");
    name->setBuddy(txtTxtFile);
    cmdBrowseFile = makeButton("cmdBrowseFile", QStringLiteral("Browse"));
    // The choice is not stored as such: load derives it from the sign of Settings::ReportNumber,
    // and OK passes it to ReportNumberAfterOK to get the new number.
    options(files, optReport, "optReport",
            {" Use the same name for each report (overwrite)",
             " Append an incrementing number to name (creates many files)"});
    // Shows the current report number; load leaves it empty when reports share one name.
    lblSeqnum = named(new QLabel(files), "lblSeqnum");
    cmdReset = makeButton("cmdReset", QStringLiteral("Reset"));
    auto* f = new QGridLayout(files);
    f->addWidget(name, 0, 0);
    f->addWidget(txtTxtFile, 0, 1, 1, 2);
    f->addWidget(cmdBrowseFile, 0, 3);
    f->addWidget(optReport[0], 1, 0, 1, 4);
    f->addWidget(optReport[1], 2, 0, 1, 2);
    f->addWidget(lblSeqnum, 2, 2);
    f->addWidget(cmdReset, 2, 3);
    f->setColumnStretch(1, 1);

    auto* ed = caption(page, "lblTextEd", "Program to view and edit report files");
    txtTextEd = named(new QLineEdit(page), "txtTextEd");
    ed->setBuddy(txtTextEd);
    cmdBrowse = makeButton("cmdBrowse", QStringLiteral("Browse"));

    auto* layout = new QGridLayout(page);
    layout->addWidget(mode, 0, 0, 1, 2);
    layout->addWidget(files, 1, 0, 1, 2);
    layout->addWidget(ed, 2, 0, 1, 2);
    layout->addWidget(txtTextEd, 3, 0);
    layout->addWidget(cmdBrowse, 3, 1);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(4, 1);
    tabPrefs->addTab(page, QStringLiteral("Reports"));
}

void frmPrefs::createGraphics() {
    auto* page = new QWidget;
    auto* raster = named(new QGroupBox(QStringLiteral("Raster images"), page), "fraRaster");
    auto* size = caption(raster, "lblJPGsize",
                         "Saved image size.  NOTE: If either dimension exceeds that of the screen, "
                         "it will be reduced to fit.");
    size->setWordWrap(true);
    // The position is stored as Settings::JPGSize: 0 fits to the screen, 1 is 640 x 480, and so
    // on.
    options(raster, optJPGsize, "optJPGsize", {" Fit to screen", " 640 x 480", " 800 x 600", " 1024 x 768"});
    auto* quality = caption(raster, "lblQuality", "JPG quality (%)");
    txtQuality = named(new QLineEdit(raster), "txtQuality");
    txtQuality->setFixedWidth(56);
    quality->setBuddy(txtQuality);
    auto* r = new QGridLayout(raster);
    r->addWidget(size, 0, 0, 1, 2);
    for (int i = 0; i < 4; ++i) r->addWidget(optJPGsize[std::size_t(i)], i + 1, 0, 1, 2);
    r->addWidget(quality, 5, 0);
    r->addWidget(txtQuality, 5, 1, Qt::AlignLeft);
    r->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(raster);
    layout->addStretch();
    tabPrefs->addTab(page, QStringLiteral("Graphics"));
}

// ---------------------------------------------------------------- load

void frmPrefs::load() {
    // Copies each setting into its control. cmdOK_Click is the mirror image, so a new preference
    // needs a line in both: missing here, OK would overwrite the setting with the control's
    // initial state.
    AppState& a = app();
    Settings& s = a.settings;
    setWindowTitle(uiText("PRFcap", "Varidex for Windows - Preferences"));
    translate();
    if (QWidget* main = frmMain::instance()) CentreForm(this, main);

    // Text keys with their English fallbacks, in the order in which the constructor creates the
    // pages.
    const char* const tabs[6][2] = {{"PRFtab0", "&General Preferences"}, {"PRFtab1", "Chart Preferences"},
                                    {"PRFtab2", "Printing"},              {"PRFtab3", "Appearance"},
                                    {"PRFtab4", "Reports"},               {"PRFtab5", "Graphics"}};
    for (int i = 0; i < 6; ++i) tabPrefs->setTabText(i, uiText(tabs[i][0], tabs[i][1]));
    grdTitles->setText(0, 0, uiText("Left", "Left"));
    grdTitles->setText(0, 1, uiText("Centre", "Centre"));
    grdTitles->setText(0, 2, uiText("Right", "Right"));

    // 0 means that the hidden entry is not armed.
    miWordPos = 0;
    // The flag starts lowered. Choosing a colour or a font, editing a header cell and clicking the
    // box for headers on screen charts raise it again.
    a.PrefsChanged = false;

    // The settings keep colours as BGR integers and the swatches as QColor; cmdOK_Click converts
    // them back with bgrFromColor.
    for (int i = 0; i < 8; ++i) setSwatchColour(lblCGb[std::size_t(i)], colorFromBgr(s.*GridColours[i]));
    for (int i = 0; i < 13; ++i)
        setSwatchColour(lblCCb[std::size_t(i)], colorFromBgr(s.*ChartColours[i]));

    setCheck(chkCtrlC, s.CtrlCLevels);
    setCheck(chkAcknowledge, s.ClipAcknowledge);
    setCheck(chkSortLevels, s.SortLevels);
    setCheck(chkAllowMissing, s.AllowMissing);
    setCheck(chkContourProgress, s.ContourProgress);
    setCheck(chkConfirmCancel, s.ConfirmCancel);
    setCheck(chkAllowNear, s.AllowNear);
    setCheck(chkYlabels, s.YkMlabels);
    setCheck(chkConShowPlus, s.ConShowPlus);
    setCheck(chkTreeIcons, s.TreeIcons);
    setCheck(chkSoloStudy, s.SoloStudy);

    choose(optDGmode, s.GridMode);
    // The layout cannot change under the data grid on show.
    for (QRadioButton* o : optDGmode) o->setEnabled(a.CurView != u"Data");
    choose(optTFSize, s.TreeFontSize);
    choose(optMainFSize, s.MainFontSize);
    choose(optCardFSize, s.CardFontSize);
    // Working copies: Reset and the font box change these members, and the settings keep their old
    // values until OK.
    m_reportNumber = s.ReportNumber;
    m_graphFont = s.GraphFont;
    // The sign carries the choice: 0 or more means numbered reports, and the number is shown; a
    // negative value means one name for all reports.
    if (s.ReportNumber >= 0) {
        choose(optReport, 1);
        lblSeqnum->setText(ReportNumberText(s.ReportNumber));
    } else {
        choose(optReport, 0);
        lblSeqnum->clear();
    }
    choose(optRepMode, s.ReportMode);
    choose(optNavigation, s.Navigation);
    txtNumSF->setText(number(s.NumSF));
    txtReps->setText(number(s.DefaultReps));
    txtTextEd->setText(s.TextEd);
    txtTxtFile->setText(s.ReportFile);
    txtRepColWidth->setText(number(s.ReportColWidth));

    // The box stays empty until the chart tab is opened, and an empty box tells cmdOK_Click to
    // keep the stored font. The sample is drawn from m_graphFont and needs no list.
    cmbFont->clear();
    ShowFontSample();
    // Header lines count from 1 here, which matches the grid since row 0 holds its captions. Each
    // line is stored as one string and split into left, centre and right.
    for (int n = 1; n <= 4; ++n) {
        const auto pieces = SplitHeaderLine(s.Headers[std::size_t(n)]);
        for (int c = 0; c < 3; ++c) grdTitles->setText(n, c, pieces[std::size_t(c)]);
    }
    txtScreeMax->setText(number(s.ParetoCutoff));
    // Two flags in one number: bit 1 for charts on screen, bit 2 for saved graphics. A value of 3
    // ticks both boxes, 2 just the second.
    chkHdrScreen->setChecked(s.HeadersFlag & 1);
    chkHdrGraphics->setChecked(s.HeadersFlag & 2);
    setCheck(chkAspect, s.RetainAspect);
    choose(optRSMColScheme, s.RainbowScheme);
    // Ticking a button from code does not send clicked, so the preview has to be drawn here the
    // first time.
    RainbowPreview(s.RainbowScheme);
    sldConCell->setValue(s.ContourCellSize);
    txtPrintLog->setText(s.PrintLog);
    txtCoName->setText(s.CompanyName);
    choose(optJPGsize, s.JPGSize);
    txtQuality->setText(number(s.JPGQuality));

    cmbLanguage->clear();
    // The languages come in one string. Each PopBarItem call takes an item off it, and that
    // shortening is what ends the loop.
    QString languages = LanguageList();
    while (!languages.isEmpty()) cmbLanguage->addItem(PopBarItem(languages));
    SelectListItem(cmbLanguage, s.Language);
    tabPrefs->setCurrentIndex(0);
    // cmbFont was emptied above, so the next visit to the chart tab must list the fonts again.
    miFontsListed = false;
    focusControl(QStringLiteral("txtNumSF"));
}

// The sample has a fixed 14 points; it shows the typeface and says nothing about the size used on
// charts.
void frmPrefs::ShowFontSample() {
    QFont f(m_graphFont);
    f.setPointSize(14);
    lblSample->setFont(f);
}

// Fills the font box once per load. Later visits to the tab skip the listing and just select
// miFontIndex again, which the font box's own handler keeps up to date with the user's choice.
void frmPrefs::ListFonts() {
    if (!miFontsListed) {
        // Stays -1 when the current font is not among the installed families.
        miFontIndex = -1;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QStringList families = QFontDatabase::families();
        cmbFont->clear();
        for (const QString& family : families) {
            cmbFont->addItem(family);
            // The family just added is the last item, so its index is the count less one.
            if (family == m_graphFont) miFontIndex = cmbFont->count() - 1;
        }
        QApplication::restoreOverrideCursor();
        miFontsListed = true;
    }
    // A combo box selects its first item by itself when it is filled. Setting the index, -1
    // included, undoes that; otherwise OK would store the first family in place of a font that is
    // not installed.
    cmbFont->setCurrentIndex(miFontIndex);
}

// ---------------------------------------------------------------- OK

void frmPrefs::cmdOK_Click() {
    // Writes the controls into the live settings, one guarded step per group. A wrong entry does
    // not keep the dialog open: the user is told, a substitute is used and accept at the end still
    // runs. A return inside a step leaves that step and not the whole method.
    AppState& a = app();
    Settings& s = a.settings;
    const QString tag = QStringLiteral("PreferencesOK");
    // Every step runs, whatever the ones before it found.
    const auto step = [&](auto&& fn) { Guarded(tag, fn); };

    step([&] {
        // The tables that load used to colour the swatches serve here in the other direction.
        for (int i = 0; i < 8; ++i) s.*GridColours[i] = bgrFromColor(swatchColour(lblCGb[std::size_t(i)]));
        for (int i = 0; i < 13; ++i)
            s.*ChartColours[i] = bgrFromColor(swatchColour(lblCCb[std::size_t(i)]));
        s.CtrlCLevels = checkValue(chkCtrlC);
        s.ClipAcknowledge = checkValue(chkAcknowledge);
        s.SortLevels = checkValue(chkSortLevels);
        s.AllowMissing = checkValue(chkAllowMissing);
        s.ContourProgress = checkValue(chkContourProgress);
        s.ConfirmCancel = checkValue(chkConfirmCancel);
        s.AllowNear = checkValue(chkAllowNear);
        s.YkMlabels = checkValue(chkYlabels);
        s.ConShowPlus = checkValue(chkConShowPlus);
        s.TreeIcons = checkValue(chkTreeIcons);
        s.SoloStudy = checkValue(chkSoloStudy);
        s.RetainAspect = checkValue(chkAspect);
    });
    step([&] {
        s.GridMode = chosen(optDGmode);
        s.TreeFontSize = chosen(optTFSize);
        s.MainFontSize = chosen(optMainFSize);
        s.CardFontSize = chosen(optCardFSize);
        s.ReportMode = chosen(optRepMode);
        s.Navigation = chosen(optNavigation);
    });
    step([&] {
        // The arguments are the text, the lowest and highest value allowed, the message and the
        // substitute. An entry of 22, which the validator lets through, is above 7, so the message
        // appears and 4 is stored.
        s.NumSF = CheckedPrefNumber(txtNumSF->text(), 2, 7,
                                    uiText("PRFerr1", "The number of significant figures must be "
                                                      "from 2 to 7; 4 is used instead."),
                                    4);
    });
    step([&] {
        s.DefaultReps = CheckedPrefNumber(txtReps->text(), 1, 30,
                                          uiText("PRFerr2", "The default number of replications "
                                                            "must be from 1 to 30; 2 is used "
                                                            "instead."),
                                          2);
    });
    step([&] {
        // This box has no validator, so any text can arrive here; an entry of 40 is above 32 and
        // becomes 16.
        s.ParetoCutoff = CheckedPrefNumber(txtScreeMax->text(), 4, 32,
                                           uiText("PRFerr3", "The number of bars of scree and "
                                                             "Pareto plots must be from 4 to 32; "
                                                             "16 is used instead."),
                                           16);
    });
    step([&] {
        // Checked for every report format, so a width out of range is reported even when columns
        // are separated by tabs.
        s.ReportColWidth = CheckedPrefNumber(txtRepColWidth->text(), 8, 32,
                                             uiText("PRFerr4", "The report column width must be "
                                                               "from 8 to 32 characters; 10 is "
                                                               "used instead."),
                                             10);
    });
    step([&] {
        // Only a program that can be started is taken as the editor.
        const QString editor = txtTextEd->text();
        // An empty box keeps the stored editor.
        if (editor.isEmpty()) return;
        if (!EditorProgram(editor).isEmpty()) {
            s.TextEd = editor;
        } else {
            ErrorBox(FormatPercentS(uiText("PRFerr5", "The text editor '%s' cannot be found."), editor));
            // The former editor is dropped as well, so after this message no editor is set.
            s.TextEd.clear();
        }
    });
    step([&] { s.ReportFile = txtTxtFile->text(); });
    // m_reportNumber is the number as loaded, or 1 after a reset. It is still negative if
    // numbering was off when the dialog opened, which is why the choice is passed along with it.
    step([&] { s.ReportNumber = ReportNumberAfterOK(optReport[1]->isChecked(), m_reportNumber); });
    step([&] {
        // The box is empty if the chart tab was never opened or the stored font is not installed;
        // the stored font is then kept.
        if (!cmbFont->currentText().isEmpty()) s.GraphFont = cmbFont->currentText();
    });
    step([&] {
        for (int n = 1; n <= 4; ++n)
            s.Headers[std::size_t(n)] =
                JoinHeaderLine(grdTitles->text(n, 0), grdTitles->text(n, 1), grdTitles->text(n, 2));
    });
    step([&] {
        // The same two bits that load reads: both boxes ticked give 1 + 2 = 3.
        s.HeadersFlag = static_cast<int16_t>((chkHdrScreen->isChecked() ? 1 : 0) +
                                             (chkHdrGraphics->isChecked() ? 2 : 0));
    });
    step([&] {
        s.RainbowScheme = chosen(optRSMColScheme);
        s.ContourCellSize = static_cast<int16_t>(sldConCell->value());
        // Until this line runs, the Delete button on the printing tab still works on the log named
        // in the settings, not on a name newly typed or browsed.
        s.PrintLog = txtPrintLog->text();
        s.CompanyName = txtCoName->text();
        s.JPGSize = chosen(optJPGsize);
    });
    step([&] {
        s.JPGQuality = CheckedPrefNumber(txtQuality->text(), 10, 99,
                                         uiText("PRFerr6", "The JPEG quality must be from 10 to "
                                                           "99; 90 is used instead."),
                                         90);
    });
    // Comes last so that the messages of the steps above still appear in the language in which the
    // dialog was opened.
    step([&] {
        const QString language = cmbLanguage->currentText();
        // With the language unchanged, the open catalogue stays in use and the main window is not
        // translated again.
        if (language == s.Language) return;
        s.Language = language;
        // The old catalogue is closed before the new one is looked for, so if the opening below
        // fails, none is open.
        CloseLanguage();
        QString catalogue = paths::findProgramFile(QString::fromLatin1(LanguageFileName));
        // With no catalogue found, the path in the program folder is tried all the same, and
        // OpenLanguage decides.
        if (catalogue.isEmpty())
            catalogue = JoinPath(paths::programFolder(), QString::fromLatin1(LanguageFileName));
        // A catalogue that does not open leaves the texts to their fallbacks.
        if (!OpenLanguage(catalogue, s.Language)) return;
        // The main window stays open behind this dialog and has to change its captions now,
        // followed by its recent-file entries; this dialog closes next and is left as it is.
        if (frmMain* main = frmMain::instance()) {
            TranslateForm(main);
            main->FixRecentMenu();
        }
    });
    // Stands outside the guarded steps, so the dialog closes whatever they reported.
    accept();
}

// ---------------------------------------------------------------- immediate actions

void frmPrefs::RainbowPreview(int scheme) {
    // The preview is mere decoration: if drawing fails, the label keeps its former picture and the
    // fault is dropped, so that load goes on with the remaining controls.
    try {
        const int w = picRSM->width();
        const int h = picRSM->height();
        // A pixmap without width or height cannot be painted on, hence at least one pixel each
        // way.
        QPixmap pix(std::max(w, 1), std::max(h, 1));
        QPainter p(&pix);
        for (int x = 0; x <= w; ++x) {
            // The percentage falls from left to right: with a width of 200, x = 0 gives 100, x =
            // 50 gives 75 and x = 200 gives 0. Any scheme other than 0 passes true to
            // RainbowColour for the other direction.
            const int percent = static_cast<int>(std::floor((1.0 - double(x) / w) * 100.0));
            p.setPen(colorFromBgr(RainbowColour(percent, scheme != 0)));
            p.drawLine(x, 0, x, h);
        }
        // Painting must have ended before the pixmap is handed to the label.
        p.end();
        picRSM->setPixmap(pix);
    } catch (...) {
    }
}

void frmPrefs::ChooseColour(QLabel* swatch) {
    // The colour dialog comes from a hook, so the shell or a test can supply its own; with none
    // set, a click on a swatch does nothing.
    const auto& ask = shellHooks().askColour;
    if (!ask) return;
    // The dialog starts from the colour chosen last for any swatch, not from the colour of the one
    // clicked, which makes it easy to give several the same colour.
    const QColor chosen = ask(m_lastColour);
    // An invalid colour means that the user cancelled; swatch, last colour and change flag then
    // stay as they are.
    if (!chosen.isValid()) return;
    m_lastColour = chosen;
    setSwatchColour(swatch, chosen);
    app().PrefsChanged = true;
}

void frmPrefs::browse(int which) {
    const auto& ask = shellHooks().askFile;
    if (!ask) return;
    FileDialogRequest r;
    // The editor must be an existing program, so save is not set for this request. The other two
    // cases name a file to be written later.
    if (which == 0) {
        r.title = uiText("PRFmsg6", "Program to view and edit report files");
        r.filter = QStringLiteral("Programs (*)");
        const QString chosen = ask(r);
        if (!chosen.isEmpty()) txtTextEd->setText(chosen);
        return;
    }
    // The name goes into its box; OK takes it into the settings.
    QLineEdit* box = which == 1 ? txtTxtFile : txtPrintLog;
    // Asked as a save so that a file that does not exist yet can be named. Nothing is written at
    // this point, so there is no question about overwriting.
    r.save = true;
    r.confirmOverwrite = false;
    // The path now in the box is split so that the file dialog opens at that folder and name.
    r.fileName = GetFName(box->text());
    r.folder = GetFPath(box->text());
    r.defaultExtension = QStringLiteral(".TXT");
    if (which == 1) {
        r.title = uiText("PRFmsg1", "Report file");
        r.filter = QStringLiteral("Text files (*.txt *.TXT)");
    } else {
        r.title = uiText("PRFmsg5", "Print log file");
        r.filter = QStringLiteral("Text files (*.txt *.TXT);;Log files (*.log *.LOG)");
    }
    const QString chosen = ask(r);
    // An empty answer means cancelled, and the box keeps its text.
    if (chosen.isEmpty()) return;
    box->setText(chosen);
}

void frmPrefs::cmdDelete_Click() {
    // Only the log in use can be deleted here, never another file typed into the box.
    const QString log = settings().PrintLog.trimmed();
    // With no log set there is nothing to say; a log that is set but does not exist gets a notice
    // instead of the question.
    if (log.isEmpty()) return;
    if (!FileExists(log)) {
        InfoBox(uiText("PRFmsg4", "There is no print log file to delete."));
        return;
    }
    if (!AskYesNoHelp(FormatPercentS(uiText("PRFmsg2", "Delete the print log file %s?"), log)))
        return;
    // Takes effect at once, so cancelling the dialog afterwards does not bring the log back. A
    // refusal by the system, for instance for a file in use, ends in the error box.
    if (QFile::remove(log))
        InfoBox(uiText("PRFmsg3", "The print log has been deleted."));
    else
        ErrorBox(FormatPercentS(uiText("PRFerr7", "The print log %s cannot be deleted."), log));
}

void frmPrefs::cmdReset_Click() {
    // A negative number means that numbering was off when the dialog loaded, and 0 is left alone
    // too, so Reset acts on numbers from 1 up.
    if (m_reportNumber <= 0) return;
    // Changes the working copy and its label; the setting follows on OK, and Cancel drops the
    // reset.
    m_reportNumber = 1;
    lblSeqnum->setText(ReportNumberText(m_reportNumber));
}

// ---------------------------------------------------------------- hidden entry and swatches

void frmPrefs::hiddenEntryKey(const QString& typed) {
    // miWordPos is 0 while the entry is not armed, and otherwise the position, counted from 1, of
    // the letter expected next.
    if (miWordPos <= 0 || typed.isEmpty()) return;
    // The comparison heeds upper and lower case. One wrong key disarms the entry, and a new
    // Ctrl+click is needed to start over.
    if (typed.at(0) != AccessWord.at(miWordPos - 1)) {
        miWordPos = 0;
        return;
    }
    // The word has four letters: the first moves the position from 1 to 2, and the fourth from 4
    // to 5. Since 5 is more than 4, the word is complete and the window opens.
    if (++miWordPos <= AccessWord.size()) return;
    // Disarmed before the window runs, so that the logo does not go on matching keys afterwards.
    miWordPos = 0;
    frmEEgg fun(this);
    fun.exec();
}

bool frmPrefs::eventFilter(QObject* watched, QEvent* event) {
    // Serves the logo and the swatches alike. The logo comes first because it is a label too, and
    // would otherwise be taken for a swatch when the mouse button is released.
    if (watched == picVRX) {
        if (event->type() == QEvent::MouseButtonPress) {
            // A Ctrl+click arms the entry; the word typed next decides.
            const auto* m = static_cast<QMouseEvent*>(event);
            // A plain click leaves the position as it is; it neither arms the entry nor disarms
            // it.
            if (m->modifiers() & Qt::ControlModifier) miWordPos = 1;
        } else if (event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            // Keys that type nothing (Ctrl, Shift) leave the entry as it is.
            if (!typed.isEmpty()) Guarded(QStringLiteral("picVRX"), [&] { hiddenEntryKey(typed); });
        }
        // The logo's events are watched but not used up, so the label still handles them as usual.
        return false;
    }
    // Acts on the release, and only inside the label, so the user can still change their mind by
    // dragging off the swatch before letting go. The event is then used up by returning true.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* label = qobject_cast<QLabel*>(watched);
        const auto* m = static_cast<QMouseEvent*>(event);
        if (label && m->button() == Qt::LeftButton && label->rect().contains(m->position().toPoint())) {
            Guarded(QStringLiteral("ChooseColour"), [&] { ChooseColour(label); });
            return true;
        }
    }
    // Everything else goes to the base class, including swatch events that were no left click.
    return ModalDialog::eventFilter(watched, event);
}

} // namespace vx
