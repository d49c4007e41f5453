#pragma once
// frmTest: the administrator's panel that calls each distribution function
// and statistical-table reader with typed arguments (alpha fixed at 0.1)
// and shows the result, and draws from the test generator Random.

#include "frame/random.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vx {

class frmTest : public QDialog {
    Q_OBJECT
public:
    explicit frmTest(QWidget* parent = nullptr);

    QLineEdit *Text1, *Text2, *txtv1, *txtv2, *Text3, *txtZ, *txtv9, *txtt9, *txtFv1, *txtFv2,
        *txtfval, *txtfvv1, *txtfvv2, *txtfvp;
    QPushButton *Command1, *cmdF, *cmdt, *cmdGetNProb, *cmdRandom, *cmdt9, *cmdDoItFprob,
        *cmdDoItfVal;
    QLabel *Label4, *lblF, *lblt, *lblProb, *lblRnd, *lbl1210, *lblt9b, *lblfprob, *lblfval;

    // The panel's own generator (seeded from the clock when the panel opens).
    Random& random() { return m_random; }

private:
    Random m_random;
};

} // namespace vx
