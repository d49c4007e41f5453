#pragma once
// frmViewDes: the design viewer. Shows the runs, contrast entries and aliases
// of the design study (DlgStudy) as a read-only table, and appends the table
// to the print log. It changes nothing in the study.

#include "designs/designview.h"

#include <QDialog>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;

namespace vx {

class FlexGrid;
class Study;

class frmViewDes : public QDialog {
    Q_OBJECT
public:
    explicit frmViewDes(QWidget* parent = nullptr);

    FlexGrid* grd1 = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuFileAddLog = nullptr;
    QAction* mnuFileGap1 = nullptr;
    QAction* mnuFileExit = nullptr;

    // The study belongs to the problem, so the print log names the current study.
    bool bStudyKnown = false;

    // Builds the grid of DlgStudy's design.
    void LoadViewDesign();
    void mnuFileAddLog_Click();

private:
    void showToolTip(int row, int col);

    std::shared_ptr<Study> m_study;
    DesignView m_view;
};

} // namespace vx
