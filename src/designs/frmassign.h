#pragma once
// frmAssign: which study factor goes with which letter of a de-factored
// fraction. A click on a letter, then on a factor pairs them and draws the
// line between them; OK reorders the design study's factors so that factor
// i is the one of letter i. There is no Cancel: closing the window leaves
// the factor order as it was.

#include "designs/factorassignment.h"
#include "guibase/modaldialog.h"

#include <QColor>
#include <QStringList>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace vx {

class Study;

class frmAssign : public ModalDialog {
    Q_OBJECT
public:
    explicit frmAssign(Study& study, QWidget* parent = nullptr);

    QLabel* lbl1 = nullptr;
    QLabel* lbl2 = nullptr;
    // Element 0 of each array is the hidden template; element i is letter
    // or factor i.
    std::vector<QLabel*> lblCon;
    std::vector<QLabel*> lblFactor;
    QListWidget* lstAssigned = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdOK = nullptr;

    const FactorAssignment& assignment() const { return m_table; }
    // Whether the line of letter i is drawn.
    bool lineShown(int letter) const { return m_table.factorOf(letter) != 0; }

    void lblCon_Click(int i);
    void lblFactor_Click(int j);
    void cmdReset_Click();
    void cmdOK_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadAssign();
    void paintColours();

    Study& m_study;
    QWidget* m_map = nullptr;
    FactorAssignment m_table;
    QStringList m_names;
    QColor m_conColour;
    QColor m_factorColour;
};

} // namespace vx
