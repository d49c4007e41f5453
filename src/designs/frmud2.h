#pragma once
// frmUD2: the treatments of a user-defined design. Started from the full
// factorial, the user unchecks the rows to leave out (greyed, or hidden for
// good until Reset); started empty or from the study's design, the user
// picks each factor's level of each run from a list, filling the rows from
// the top. OK stores the checked rows as the design study's treatments.
// The table is laid out from a copy of the study taken at load, so Cancel
// and Reset leave no trace.

#include "guibase/modaldialog.h"

#include <QList>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;

namespace vx {

class FlexGrid;
class Study;

class frmUD2 : public ModalDialog {
    Q_OBJECT
public:
    // mode: 0 edit the study's design, 1 empty table, 2 from the full
    // factorial the study now holds.
    frmUD2(Study& study, int mode, QWidget* parent = nullptr);

    QLabel* lbl1 = nullptr;
    FlexGrid* grd1 = nullptr;
    QLabel* lblTotTs = nullptr;
    QLabel* lblUnused = nullptr;
    QList<QRadioButton*> optUnused; // 0 washing them out, 1 making them disappear
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    int treatmentCount() const { return m_count; }

    void ResetTable();
    void UD2OK();
    void reject() override;

private:
    int lastCol() const;
    bool rowComplete(int row) const;
    void beforeEdit(int row, int col, bool* cancel);
    void afterEdit(int row, int col);
    void showCount();

    Study& m_study;
    std::shared_ptr<Study> m_copy;
    int m_mode = 1;
    int m_nF = 0;
    int16_t m_count = 0;
    bool m_busy = false;
    bool m_changed = false;
};

} // namespace vx
