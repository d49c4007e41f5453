#pragma once
// frmFilter: up to six data filters for an analysis that draws one chart
// per filter: all data, or one level of a study factor the caller has not
// excluded, each a row with a tick. The caller sets sExcludeList and
// sFilterList, shows the dialog and, when showModal() is true, reads
// sFilterList and stores it itself; the dialog writes no study field and
// leaves the document's changed flag to the caller that does. The rows are
// built once, when the dialog is first shown.

#include "analysis/plotoptions.h"
#include "guibase/modaldialog.h"

#include <vector>

class QLabel;
class QPushButton;

namespace vx {

class FlexGrid;

class frmFilter : public ModalDialog {
    Q_OBJECT
public:
    explicit frmFilter(QWidget* parent = nullptr);

    // In: the filters ticked at opening. Out after OK: the filters ticked.
    QString sFilterList;
    // In: the study-factor numbers whose levels are not offered.
    QString sExcludeList;

    QLabel* lbl1 = nullptr;
    FlexGrid* grdFilter = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    bool changed() const { return m_changed; }
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void cancelCommand() override { cmdCancel_Click(); }
    void showEvent(QShowEvent* event) override;

private:
    void buildRows();
    std::vector<FilterRow> ticks() const;

    std::vector<FilterRow> m_rows;
    bool m_built = false;
    bool m_changed = false;
};

} // namespace vx
