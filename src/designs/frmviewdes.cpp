#include "designs/frmviewdes.h"

#include "designs/designwindows.h"
#include "frame/appstate.h"
#include "frame/flexgridtext.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "frame/printlog.h"
#include "frame/translateform.h"
#include "guibase/mainwindowlink.h"
#include "platform/bgrcolor.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"

#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace vx {

frmViewDes::frmViewDes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmViewDes"));
    setWindowTitle(QStringLiteral("Design Viewer"));
    setProperty("helpContext", 89);
    setModal(true);

    menuBar = new QMenuBar(this);
    mnuFile = menuBar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuPrint = mnuFile->addAction(QStringLiteral("&Print"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    mnuFileAddLog = mnuFile->addAction(QStringLiteral("&Add to Print Log"));
    mnuFileAddLog->setObjectName(QStringLiteral("mnuFileAddLog"));
    mnuFileGap1 = mnuFile->addSeparator();
    mnuFileGap1->setObjectName(QStringLiteral("mnuFileGap1"));
    mnuFileExit = mnuFile->addAction(QStringLiteral("E&xit"));
    mnuFileExit->setObjectName(QStringLiteral("mnuFileExit"));

    grd1 = new FlexGrid(this);
    grd1->setObjectName(QStringLiteral("grd1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    layout->addWidget(grd1);
    resize(720, 480);

    // Printing goes through the main window's print preview.
    connect(mnuPrint, &QAction::triggered, this, [this] {
        Guarded(QStringLiteral("mnuPrint"), [this] {
            PrintGridThroughMainWindow(*grd1);
        });
    });
    connect(mnuFileAddLog, &QAction::triggered, this, [this] { mnuFileAddLog_Click(); });
    connect(mnuFileExit, &QAction::triggered, this, [this] { close(); });
    connect(grd1, &FlexGrid::mouseMoved, this, [this](int row, int col) {
        // A tooltip that cannot be worked out is simply not shown.
        try {
            showToolTip(row, col);
        } catch (...) {
            grd1->setGridToolTip({});
        }
    });
}

void frmViewDes::LoadViewDesign() {
    AppState& a = app();
    m_study = a.DlgStudy;
    Guarded(QStringLiteral("LoadViewDesign"), [&] {
        setWindowTitle(uiText("DVcap", "Design:") + u' ' + (m_study ? m_study->sDesignName : QString()));
        TranslateForm(this);
        if (parentWidget()) CentreForm(this, parentWidget()->window());
    });
    if (!m_study) return;
    m_view = BuildDesignView(*m_study, a.settings.ConShowPlus != 0);
    Guarded(QStringLiteral("LoadViewDesign"), [&] {
        const DesignView& v = m_view;
        const TextTable& cells = v.cells;
        grd1->setMergeCells(true);
        grd1->setRows(cells.rowCount());
        grd1->setCols(cells.columnCount());
        grd1->setFixedRows(3);
        grd1->setFixedCols(1);
        grd1->setColWidth(-1, 720);
        grd1->setColWidth(0, 512);
        for (int c = 0; c < cells.columnCount(); ++c) {
            grd1->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
            grd1->setFixedAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        }
        if (cells.rowCount() > 0) grd1->setMergeRow(0, true);
        for (int r = 0; r < cells.rowCount(); ++r) {
            QStringList texts;
            texts.reserve(cells.columnCount());
            for (int c = 0; c < cells.columnCount(); ++c)
                texts << cells.cellText(r, c);
            grd1->setRowTexts(r, texts);
        }
        // Factor names, level names and aliases whole: a column is at least
        // as wide as its longest text.
        grd1->widenColToText(-1);
        const Settings& s = app().settings;
        const int lastRun = v.runs + 2;
        if (v.runs > 0 && v.factors > 0)
            grd1->setCellBackColor(CellRange{3, 1, lastRun, v.factors}, colorFromBgr(s.DesTreatments));
        if (v.runs > 0 && v.contrastsColoured)
            grd1->setCellBackColor(CellRange{3, v.factors + 1, lastRun, v.lastColumn()},
                                   colorFromBgr(s.DesContrasts));
        if (v.aliasesWritten)
            grd1->setCellBackColor(
                CellRange{lastRun + 1, 0, lastRun + v.aliasRows, v.lastColumn()},
                colorFromBgr(s.DesAliases));
        if (v.aliasesWritten) bStudyKnown = true;
    });
}

void frmViewDes::showToolTip(int row, int col) {
    const int c = m_view.contrastAt(col);
    grd1->setGridToolTip(row == 2 && c > 0 ? m_view.meanings[size_t(c - 1)] : QString());
}

void frmViewDes::mnuFileAddLog_Click() {
    Guarded(QStringLiteral("mnuFileAddLog"), [&] {
        if (!OpenLog(bStudyKnown)) return;
        try {
            for (const QString& line : DesignLogLines(FlexGridText(*grd1)))
                WriteLog(line);
        } catch (...) {
            AbandonLog();
            throw;
        }
        CloseLog();
    });
}

void ShowDesignViewer(QWidget* parent, bool studyKnown) {
    frmViewDes w(parent);
    w.LoadViewDesign();
    // The caller knows best whether the study is the problem's.
    w.bStudyKnown = studyKnown;
    w.exec();
}

} // namespace vx
