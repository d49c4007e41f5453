#pragma once
// frmANOVA: the options of a study's analysis of variance: the response
// variable, the significance level, the measure analysed per run, and, for an
// unreplicated and unblocked design, which contrasts are pooled into the
// error term. The pooling panel lists every contrast with its sum of squares
// (as the table computes it, from the run averages of the chosen response),
// its aliases and a tick, with the running error and total sums of squares.
//
// The ticks are the dialog's working copy: the contrasts' pooled marks are
// written at OK, together with the other settings; Cancel leaves the study
// as it was.

#include "analysis/analysisoptions.h"
#include "analysisdialogs/analysisdialog.h"

#include <QList>
#include <vector>

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace vx {

class FlexGrid;

class frmANOVA : public AnalysisDialog {
    Q_OBJECT
public:
    explicit frmANOVA(QWidget* parent = nullptr);

    QLabel* lbl4 = nullptr;
    QLineEdit* txtAlpha = nullptr;
    QGroupBox* fra2 = nullptr;
    QList<QRadioButton*> optVar; // idx 0 averages, 1 standard deviations, 2 MSD
    QLabel* lbl8 = nullptr;
    QLabel* lblPooling = nullptr;
    QPushButton* cmdPooling = nullptr;
    QToolButton* cmdCCHelp = nullptr;
    QGroupBox* fra1 = nullptr; // the pooling panel
    FlexGrid* grdPool = nullptr;
    QLabel *lbl5 = nullptr, *lblErrorSS = nullptr;
    QLabel *lbl6 = nullptr, *lblTotalSS = nullptr;
    QLabel *lbl7 = nullptr, *lblDF = nullptr;

    // The settings as the controls show them.
    AnovaOptions options() const;
    void cmdOK_Click() override;
    void cmdPooling_Click();
    // The pooling panel is shown.
    bool poolingShown() const;
    // Pooling can be chosen: a response variable, one replication, no blocks.
    bool poolingPossible() const;

    // The running totals of the panel, as shown.
    float pooledSS() const { return m_pooledSS; }
    float pooledDF() const { return m_pooledDF; }
    float totalSS() const { return m_totalSS; }

private:
    void fillGrid();
    void toggled(int row);
    void showTotals();
    void refreshPoolingLabel();
    void enableMSD(float target);

    std::vector<bool> m_pooled; // the working marks, one per contrast
    std::vector<float> m_ss;    // the contrasts' sums of squares as listed
    float m_pooledSS = 0, m_pooledDF = 0, m_totalSS = 0;
    bool m_warned = false;
    bool m_loading = true;
};

} // namespace vx
