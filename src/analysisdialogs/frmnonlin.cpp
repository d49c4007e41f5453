/*
 * Tests one response of the current study for non-linearity and shows the averages, the effect,
 * its limits and a verdict. A new response or confidence level leads to recompute(), which empties
 * the result labels, computes and reports an error text if one came back. m_rv holds the number of
 * the chosen response, with 0 for none, in which case nothing is computed. The labels are also the
 * store for printing: cmdPrint_Click() writes their texts to the log and treats an empty
 * conclusion as no result.
 */
#include "analysisdialogs/frmnonlin.h"

#include "analysisdialogs/analysisdialog.h"
#include "frame/appstate.h"
#include "frame/cuecards.h"
#include "frame/formhelpers.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "frame/printlog.h"
#include "guibase/mainwindowlink.h"
#include "guibase/pictures.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"
#include "analysis/nonlintest.h"
#include "stats/statistics.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx {

namespace {

// Makes a caption or, with value set, a framed field for a result that wraps and can be selected
// with the mouse for copying.
QLabel* label(QWidget* parent, const char* name, const char* caption, bool value = false) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    if (value) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    return l;
}

} // namespace

frmNonLin::frmNonLin(QWidget* parent) : ModalDialog(QStringLiteral("frmNonLin"), 125, parent) {
    setWindowTitle(QStringLiteral("Non-linearity test"));
    lbl1 = label(this, "lbl1", "Study description");
    lblDescription = label(this, "lblDescription", "", true);
    lbl8 = label(this, "lbl8", "Response variable");
    cmbRV = new QComboBox(this);
    cmbRV->setObjectName(QStringLiteral("cmbRV"));
    lbl8->setBuddy(cmbRV);
    lbl9 = label(this, "lbl9", "Confidence (%)");
    cmbConf = new QComboBox(this);
    cmbConf->setObjectName(QStringLiteral("cmbConf"));
    lbl9->setBuddy(cmbConf);
    lbl2 = label(this, "lbl2", "Average for base design");
    lblBaseAvg = label(this, "lblBaseAvg", "", true);
    lbl3 = label(this, "lbl3", "Average for center points");
    lblCentreAvg = label(this, "lblCentreAvg", "", true);
    lbl4 = label(this, "lbl4", "Effect of non-linearity");
    lblENonLin = label(this, "lblENonLin", "", true);
    lbl5 = label(this, "lbl5", "Sigma to test non-linearity");
    lblSigma = label(this, "lblSigma", "", true);
    lbl6 = label(this, "lbl6", "Decision limits for non-linearity");
    lblDL = label(this, "lblDL", "", true);
    lbl7 = label(this, "lbl7", "Conclusion:");
    lblConclusion = label(this, "lblConclusion", "", true);
    // Keeps room for two lines of text, so that a verdict that wraps fits without the field having
    // to grow.
    lblConclusion->setMinimumHeight(lblConclusion->fontMetrics().height() * 2 + 6);

    cmdCueCard = new QToolButton(this);
    cmdCueCard->setObjectName(QStringLiteral("cmdCueCard"));
    cmdCueCard->setIcon(toolPicture(QStringLiteral("CueCard")));
    cmdCueCard->setToolTip(QStringLiteral("Cue card"));
    cmdPrint = new QToolButton(this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setIcon(toolPicture(QStringLiteral("AddLog")));
    cmdPrint->setToolTip(QStringLiteral("Add results to print log"));
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(lbl1, lblDescription);
    form->addRow(lbl8, cmbRV);
    form->addRow(lbl9, cmbConf);
    form->addRow(lbl2, lblBaseAvg);
    form->addRow(lbl3, lblCentreAvg);
    form->addRow(lbl4, lblENonLin);
    form->addRow(lbl5, lblSigma);
    form->addRow(lbl6, lblDL);
    form->addRow(lbl7, lblConclusion);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCueCard);
    buttons->addWidget(cmdPrint);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(560);

    connect(cmdCueCard, &QToolButton::clicked, this,
            [] { Guarded(QStringLiteral("cmdCueCard"), [] { CueCards(QStringLiteral("NonLin"), 1); }); });
    connect(cmdPrint, &QToolButton::clicked, this, [this] { cmdPrint_Click(); });
    onClick(cmdOK, QStringLiteral("cmdOK"), [this] { accept(); });
    connect(cmbRV, &QComboBox::currentIndexChanged, this, [this] {
        ignoringErrors([&] {
            const Study& s = *app().CurStudy;
            // The combo box holds names, so the number is found in two steps, from name to key and
            // from key to number.
            m_rv = s.GetRVnum(s.SRVNameToKey(cmbRV->currentText()));
            // Any number below 1 is stored as 0, so an unknown name leads to empty results rather
            // than to a computation.
            if (m_rv < 1) m_rv = 0;
            recompute();
        });
    });
    connect(cmbConf, &QComboBox::currentIndexChanged, this, [this] { ignoringErrors([&] { recompute(); }); });
    // Runs after the connections are made, because selections made while loading act through the
    // handlers above.
    load();
}

void frmNonLin::load() {
    m_rv = 0;
    const auto study = app().CurStudy;
    ignoringErrors([&] {
        setWindowTitle(GetTextSpaced(QStringLiteral("NLNcap")) + (study ? study->sName : QString()));
        translate();
        adjustSize();
        CentreOverMainWindow(this);
    });
    // Without a study the window still gets its title and captions, but both lists stay empty.
    if (!study) return;
    ignoringErrors([&] { lblDescription->setText(study->sDesc); });
    // ComputeNonLin() reads these statistics without computing them, so they must be ready before
    // a response is chosen.
    ignoringErrors([&] { app().TheStats().Compute(*study); });
    {
        // Adding the first item to an empty combo box selects it and sends currentIndexChanged;
        // blocked, this cannot start a computation before the confidence levels are in place.
        const QSignalBlocker block(cmbRV);
        ignoringErrors([&] { FillRVCombo(cmbRV, 17); });
    }
    ignoringErrors([&] {
        cmbConf->clear();
        // The leading blank is needed in the verdict, whose text has "the%s%" without a space: "
        // 95" turns it into "the 95%". For the computation the blank is trimmed off.
        cmbConf->addItems({QStringLiteral(" 90"), QStringLiteral(" 95"), QStringLiteral(" 99")});
        cmbConf->setCurrentIndex(1); // no variable is chosen yet: computes nothing
    });
    ignoringErrors([&] {
        if (cmbRV->count() > 0) cmbRV->setCurrentIndex(0);
    });
}

// The old results go first, so that a failed test leaves empty fields and not the numbers of the
// previous choice. The message comes last, when the fields are already in their final state.
void frmNonLin::recompute() {
    ClearNonLin();
    ComputeNonLin();
    if (!m_error.isEmpty()) ErrorBox(m_error);
}

void frmNonLin::ClearNonLin() {
    for (QLabel* l : {lblBaseAvg, lblCentreAvg, lblENonLin, lblSigma, lblDL, lblConclusion})
        l->clear();
}

void frmNonLin::ComputeNonLin() {
    // Cleared before the early return, or recompute() would show the message of an earlier test
    // again when no response is chosen.
    m_error.clear();
    if (m_rv < 1) return;
    Guarded(QStringLiteral("ComputeNonLin"), [&] {
        const Study& s = *app().CurStudy;
        const QString conf = cmbConf->currentText();
        const auto r =
            NonLinOfStudy(s, app().TheStats(), m_rv, TextToSingle(conf.trimmed()), &m_error);
        // Without a result the labels stay empty as ClearNonLin() left them, and any reason given
        // in m_error is shown by recompute().
        if (!r) return;
        lblBaseAvg->setText(FormatSF(r->fBaseAvg));
        lblCentreAvg->setText(FormatSF(r->fCentreAvg));
        lblENonLin->setText(FormatSF(r->fE));
        lblSigma->setText(FormatSF(r->fSigma));
        // The limits lie at equal distances on both sides of zero, so one number with the sign
        // pair describes both.
        lblDL->setText(QStringLiteral("+/-") + FormatSF(r->fL));
        const QString verdict =
            r->bSignificant
                ? uiText("NLNmsg1", "The non-linearity is significant at the%s% confidence level.")
                : uiText("NLNmsg2", "The non-linearity is not significant at the%s% confidence level.");
        // The conclusion is filled last, so a text in it means that the other result fields have
        // been set as well; printing relies on this.
        lblConclusion->setText(FormatPercentS(verdict, conf));
    });
}

void frmNonLin::cmdPrint_Click() {
    ignoringErrors([&] {
        // An empty conclusion means there is no finished test, and the log is then not even
        // opened.
        if (lblConclusion->text().isEmpty()) return;
        if (!OpenLog(true)) return;
        const auto line = [](const QLabel* caption, const QLabel* value, const char* sep) {
            WriteLog(caption->text() + QString::fromLatin1(sep) + value->text());
        };
        line(lbl2, lblBaseAvg, " = ");
        line(lbl3, lblCentreAvg, " = ");
        line(lbl4, lblENonLin, " = ");
        line(lbl6, lblDL, " = ");
        // The default caption "Conclusion:" ends in a colon, so a blank joins it to the verdict
        // where the numbers take an equals sign.
        line(lbl7, lblConclusion, " ");
        CloseLog();
    });
}

} // namespace vx
