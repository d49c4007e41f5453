#pragma once
// frmPairwise: the options of a study's pairwise comparison of run
// averages: the response variable, the alpha level (0.01 or 0.05) and the
// algorithm, the least significant difference or Duncan's multiple range
// test. The algorithms' names read in English in every language. Only a
// balanced response variable can be compared: one is chosen at opening when
// the stored one is not, and OK refuses any other with the reason.

#include "analysis/analysisoptions.h"
#include "analysisdialogs/analysisdialog.h"

#include <QList>

class QGroupBox;
class QRadioButton;

namespace vx {

class frmPairwise : public AnalysisDialog {
    Q_OBJECT
public:
    explicit frmPairwise(QWidget* parent = nullptr);

    QComboBox* cmbAlpha = nullptr;
    QGroupBox* fra1 = nullptr;
    QList<QRadioButton*> optAlgorithm; // idx = the algorithm number

    // The settings as the controls show them.
    PairwiseOptions options() const;
    // OK refuses an unbalanced response variable and says why.
    void cmdOK_Click() override;

private:
    bool isBalanced(const QString& key) const;
    void selectBalancedRV();
};

} // namespace vx
