#pragma once
// frmRegress: the regression model of the current study: the response
// variable, location or run-to-run variation, coded units, the model type
// that offers the candidate terms, and the ticked terms of the model. Compute
// fits the dialog's own term list and shows the equation, R-squared, the
// residual mean square and each term's coefficient and probability value.
//
// Nothing reaches the study before OK: the fits at load and by Compute work
// on the dialog's own terms, response and flags, so Cancel leaves the study
// (its flags and contour settings too) as it was. OK fits once more and
// stores the response, flags, model type and the very Rterm objects just
// fitted, and marks the document changed when the study changed.
//
// The best-model search works on this dialog while it stays open: it reads
// msRVkey, miFlag, miModel, the caption of optModel[miModel] and columns 1
// and 2 of the term rows, ticks rows 2 and up, and sets miAPRflag to 1 when
// it copied its best model in; the dialog then computes it. The search is
// installed with setSearchWindow(); until then the Search button is hidden.

#include "analysisdialogs/analysisdialog.h"
#include "stats/regress.h"

#include <QList>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace vx {

class FlexGrid;
class Rterm;
struct RegressOptions;

class frmRegress : public AnalysisDialog {
    Q_OBJECT
public:
    explicit frmRegress(QWidget* parent = nullptr);
    ~frmRegress() override;

    // Columns of grdTerms.
    enum Column { ColTick = 0, ColCode = 1, ColText = 2, ColCoeff = 3, ColP = 4 };

    QGroupBox* fraVar = nullptr;
    QList<QRadioButton*> optVar; // idx 0 location, 1 run standard deviations
    QCheckBox* chkCoding = nullptr;
    QGroupBox* fraModel = nullptr;
    QList<QRadioButton*> optModel; // idx: RegressModelType
    QLabel* lbl5 = nullptr;
    FlexGrid* grdTerms = nullptr;
    QLabel* lbl6 = nullptr;
    QLabel* lblEquation = nullptr;
    QLabel* lbl7 = nullptr;
    QLabel* lblRsquared = nullptr;
    QLabel* lbl8 = nullptr;
    QLabel* lblMSE = nullptr;
    QPushButton* cmdRegress = nullptr;
    QPushButton* cmdSearch = nullptr;

    // The choices as the last check took them.
    QString msRVkey;
    int miFlag = 0;
    int miModel = 0;
    int miAPRflag = 0;

    // Rebuilds the candidate rows of the chosen model type, only the
    // constant ticked. False, with the error shown and the rows kept, when
    // the model would need more than 100 candidates.
    bool SetRegressionGrid();
    // Takes the choices into msRVkey, miFlag and miModel; unless vetOnly,
    // rebuilds the term list from the ticked rows. False, with the reason
    // shown, when the choices do not make a model.
    bool VetRegression(bool vetOnly);
    // Fits the term list and shows the results; a refusal is shown once and
    // leaves the result columns empty.
    bool ComputeRegression();
    void ClearResultColumns();

    void cmdRegress_Click();
    void cmdOK_Click() override;
    void cmdSearch_Click();

    // The term list of the model being set up, in row order.
    const std::vector<std::shared_ptr<Rterm>>& terms() const { return m_terms; }
    // Whether row r (1 ..) is ticked.
    bool isTicked(int row) const;
    // Ticks or unticks row r as the search does, without the linked ticks.
    void setTicked(int row, bool on);

    // The best-model search, shown modally over this dialog; null: none.
    using SearchWindow = std::function<void(frmRegress&)>;
    static void setSearchWindow(SearchWindow window);

private:
    RegressOptions choices() const;
    void clearLabels();
    void afterEdit(int row, int col);
    QStringList codes() const;

    std::vector<std::shared_ptr<Rterm>> m_terms;
    std::unique_ptr<Regress> m_model;
    bool m_busy = false;
    bool m_loading = true;
};

} // namespace vx
