/*
 * Edits the transformation of one response variable at a time. Choosing a variable copies its
 * stored type and parameters into the controls and remembers the variable with its position;
 * Recompute proposes parameters from the observations. OK reads the controls into an XformOptions,
 * has it validated, asks about observations that would drop out, and only then stores it.
 * m_changed gathers whatever the user touched and decides whether the problem is marked as changed
 * and what OkToCancel is told.
 */
#include "analysisdialogs/frmxform.h"

#include "analysis/analysisoptions.h"
#include "analysis/xformsetup.h"
#include "analysisdialogs/analysisdialog.h"
#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "guibase/mainwindowlink.h"
#include "model/problem.h"
#include "model/study.h"
#include "model/studyrespvar.h"
#include "platform/msgbox.h"
#include "stats/statistics.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx {

frmXform::frmXform(QWidget* parent) : ModalDialog(QStringLiteral("frmXform"), 124, parent) {
    setWindowTitle(QStringLiteral("Data transformation setup"));
    lbl1 = new QLabel(QStringLiteral("Response variable"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    cmbRV = new QComboBox(this);
    cmbRV->setObjectName(QStringLiteral("cmbRV"));
    lbl1->setBuddy(cmbRV);

    fra1 = new QGroupBox(QStringLiteral("Transformation"), this);
    fra1->setObjectName(QStringLiteral("fra1"));
    auto* options = new QVBoxLayout(fra1);
    const char* captions[] = {" None", " Logarithmic (base 10):  y' = log(y + a)",
                              " Box-Cox power transform:  y' = ((y + a)^b - 1) / b"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(captions[i]), fra1);
        b->setObjectName(QStringLiteral("optXform"));
        b->setProperty("idx", i);
        options->addWidget(b);
        optXform << b;
        // The clicked signal comes from the user's click and not from setChecked, so cmbRV_Click
        // can select the stored type without optXform_Click overwriting the parameter.
        connect(b, &QRadioButton::clicked, this, [this, i] {
            Guarded(QStringLiteral("optXform_Click"), [&] { optXform_Click(i); });
        });
    }

    fra2 = new QGroupBox(QStringLiteral("Parameters"), this);
    fra2->setObjectName(QStringLiteral("fra2"));
    lbl2 = new QLabel(QStringLiteral("a = "), fra2);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    txtA = new QLineEdit(fra2);
    txtA->setObjectName(QStringLiteral("txtA"));
    lbl3 = new QLabel(QStringLiteral("b = "), fra2);
    lbl3->setObjectName(QStringLiteral("lbl3"));
    txtB = new QLineEdit(fra2);
    txtB->setObjectName(QStringLiteral("txtB"));
    cmdCompute = makeButton("cmdCompute", QStringLiteral("Recompute"));
    auto* params = new QFormLayout;
    params->addRow(lbl2, txtA);
    params->addRow(lbl3, txtB);
    auto* paramRow = new QHBoxLayout(fra2);
    paramRow->addLayout(params, 1);
    paramRow->addWidget(cmdCompute, 0, Qt::AlignBottom);

    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));
    auto* buttons = OkCancelBox(this, cmdOK, cmdCancel);

    auto* top = new QFormLayout;
    top->addRow(lbl1, cmbRV);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fra1);
    layout->addWidget(fra2);
    layout->addWidget(buttons);
    setMinimumWidth(460);

    connect(cmbRV, &QComboBox::currentIndexChanged, this,
            [this] { Guarded(QStringLiteral("cmbRV_Click"), [&] { cmbRV_Click(); }); });
    // textEdited stays silent on setText, so the methods that fill these fields by program set
    // m_changed themselves.
    connect(txtA, &QLineEdit::textEdited, this, [this] { m_changed = true; });
    connect(txtB, &QLineEdit::textEdited, this, [this] { m_changed = true; });
    onClick(cmdCompute, QStringLiteral("cmdCompute"), [this] { cmdCompute_Click(); });
    onClick(cmdOK, QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    onClick(cmdCancel, QStringLiteral("cmdCancel"), [this] { cmdCancel_Click(); });
    load();
}

void frmXform::load() {
    Guarded(QStringLiteral("LoadTransform"), [&] {
        setWindowTitle(uiText("XFMcap", "Data transformation setup"));
        translate();
        adjustSize();
        CentreOverMainWindow(this);
        const Study& s = CurrentStudy();
        // Clearing and filling the list would otherwise emit currentIndexChanged and run
        // cmbRV_Click on a half-filled list.
        const QSignalBlocker block(cmbRV);
        cmbRV->clear();
        for (const auto& srv : s.StudyRespVars)
            cmbRV->addItem(s.GetPRVName(srv->sKey));
        cmbRV->setCurrentIndex(cmbRV->count() > 0 ? 0 : -1);
    });
    // The blocked signal is made up for by this direct call, which loads the first variable. It
    // sets m_changed, so the flag can be reset only afterwards.
    Guarded(QStringLiteral("LoadTransform"), [&] { cmbRV_Click(); });
    m_changed = false;
}

// Replaces the type and both parameters with those stored for the selected variable; settings
// typed for the previous one and not confirmed with OK are lost.
void frmXform::cmbRV_Click() {
    if (cmbRV->currentText().isEmpty()) return;
    m_changed = true;
    const Study& s = CurrentStudy();
    const QString key = s.SRVNameToKey(cmbRV->currentText());
    m_srv.reset();
    m_pos = 0;
    // StudyRespVars counts from 1, which leaves 0 in m_pos to mean that no variable was found.
    for (int i = 1; i <= s.StudyRespVars.count(); ++i)
        if (s.StudyRespVars.item(i)->sKey == key) {
            m_srv = s.StudyRespVars.item(i);
            m_pos = i;
            break;
        }
    if (!m_srv) return;
    const XformOptions stored = XformOptions::from(*m_srv);
    // A stored type without a button, such as 3, leaves the selection as it was.
    if (stored.type >= 0 && stored.type < optXform.size()) optXform[stored.type]->setChecked(true);
    txtA->setText(stored.a);
    txtB->setText(stored.b);
}

// None empties a, the logarithm brings back the stored a, and Box-Cox keeps what the field holds.
// The field for b is not touched in any case.
void frmXform::optXform_Click(int index) {
    m_changed = true;
    if (index == XformNone)
        txtA->clear();
    else if (index == XformLog10 && m_srv)
        txtA->setText(ParamText(m_srv->fParam1));
}

// A button's place in optXform is its type code, so the order in which the constructor adds the
// buttons matters.
int frmXform::chosenType() const {
    for (int i = 0; i < optXform.size(); ++i)
        if (optXform[i]->isChecked()) return i;
    return XformNone;
}

void frmXform::cmdCompute_Click() {
    m_changed = true;
    const int type = chosenType();
    if (type != XformLog10 && type != XformBoxCox) return;
    Study& s = CurrentStudy();
    Statistics& stats = app().TheStats();
    // Computed afresh before the smallest observation is read, since the proposed shift a is
    // derived from it. The proposals only fill the fields; the study's stored settings wait for
    // OK.
    stats.Compute(s);
    txtA->setText(ParamText(ProposedShift(stats.SmallestObs(m_pos))));
    if (type == XformBoxCox) {
        if (s.iReps < 2)
            InfoBox(uiText("XFMmsg1",
                           "The study has only one replication, so the exponent b = 1 is proposed."));
        txtB->setText(ParamText(ProposedExponent(s.iReps)));
    }
}

void frmXform::cmdOK_Click() {
    AppState& a = app();
    if (!cmbRV->currentText().isEmpty() && m_srv) {
        const XformOptions o{int16_t(chosenType()), txtA->text(), txtB->text()};
        // Both checks return with the dialog still open and nothing stored, so the user can
        // correct the entry. Validation comes first, so the count of observations works on
        // parameters that have passed it.
        if (const OptionCheck check = o.validate(); !check.passed()) {
            ErrorBox(check.message);
            return;
        }
        if (!takesEveryObservation(o)) return;
        o.storeIn(CurrentStudy(), *m_srv);
    }
    // Reached without a variable too, when there was nothing to store.
    if (m_changed) a.ThisProblem()->bChanged = true;
    accept();
}

// Observations with y + a at or below 0 drop out of the transformed
// values; the user hears how many before the transform is taken, and may
// go back to change a.
bool frmXform::takesEveryObservation(const XformOptions& o) {
    if (o.type != XformLog10 && o.type != XformBoxCox) return true;
    // A scratch variable carries the settings as typed, so the count is made without altering the
    // study's own. With a = 0 and observations 0, 2 and 5, the first has y + a = 0, and the
    // question speaks of 1 of the 3.
    StudyRespVar probe;
    probe.iType = o.type;
    probe.fParam1 = ParamFromText(o.a).value_or(0.0f);
    probe.fParam2 = ParamFromText(o.b).value_or(0.0f);
    const LeftOutCount n = CountLeftOut(CurrentStudy(), m_pos, probe);
    if (n.leftOut == 0) return true;
    const QString text = FormatPlaceholders(
        uiText("XFMmsg2", "With a = %1, %2 of the %3 observations of %4 have y + a \u2264 0, "
                          "which the transformation leaves out. Take it all the same?"),
        {ParamText(probe.fParam1), QString::number(n.leftOut), QString::number(n.observations),
         cmbRV->currentText()});
    return AskYesNo(text) == vbYes;
}

void frmXform::cmdCancel_Click() {
    if (OkToCancel(m_changed)) reject();
}

} // namespace vx
