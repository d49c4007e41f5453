#pragma once
// frmPairwise: the options of a study's pairwise comparison of run
// averages: the response variable, the alpha level (0.01 or 0.05) and the
// algorithm, the least significant difference or Duncan's multiple range
// test. The algorithms' names read in English in every language.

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
    void cmdOK_Click() override;
};

} // namespace vx
