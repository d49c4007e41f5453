#pragma once
// frmCollect: leads the user through a study run by run, in its run order,
// one replication after the other. For the run due next it shows the factor
// settings and an entry grid with one row per response variable; OK stores
// the values into the study, refreshes the main window's data grid, moves
// the run highlight there and shows the next run.

#include "mainwindow/shownvalues.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace vx {

class DataGrid;
class FlexGrid;
class Study;

class frmCollect : public QDialog {
    Q_OBJECT
public:
    // The main window's data grid must hold the study's layout.
    explicit frmCollect(DataGrid* mainGrid, QWidget* parent = nullptr);

    QLabel* lbl1 = nullptr;
    QListWidget* lstSetup = nullptr;
    QLabel* lbl3 = nullptr;
    QLabel* lblSeq = nullptr;
    FlexGrid* grdResults = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdQuit = nullptr;

    int iCollectSeq = 0;
    int iCollectRep = 1;
    int iCollectRun = 0;
    int iCollectRVs = 0;
    int iCollectRV = 0;
    bool bCollectEdited = false;

    void cmdOK_Click();
    void cmdQuit_Click();

    // The title bar's close box and Escape end the window as Quit does.
    void reject() override;

private:
    void advance();
    void showRunLabel();
    void showRun();
    void quitSteps();

    DataGrid* m_main;
    std::shared_ptr<Study> m_study;
    bool m_quitDone = false;
    // The run's values as shown, at (response, 1): a value left as shown is
    // stored as it was.
    ShownValues m_shown;
};

} // namespace vx
