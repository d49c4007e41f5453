/*
 * Takes the name, description, units and target of one response variable as text and passes them
 * to WizardAddRespVar under the key that SetKey has set. The page has no rules of its own about
 * these texts; the result of that check decides whether the wizard goes on. Going back empties the
 * problem's list of response variables once the user has agreed.
 */
#include "setup/frmwiz04.h"

#include "frame/appstate.h"
#include "frame/language.h"
#include "platform/valuetext.h"
#include "setup/wizardchecks.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vx {

namespace {

constexpr int NameLimit = 16;

} // namespace

frmWiz04::frmWiz04(QWidget* parent)
    : WizardPage(parent, QStringLiteral("frmWiz04"), QStringLiteral("respvar"), true) {
    lblIntro = makeLabel(
        "lblIntro",
        QStringLiteral("Now we create the measured outputs from the experiment - these are called "
                       "'Response Variables'.  Most experiments have only one such output, but "
                       "there may be more.  This form will help you setup one response variable."));
    lblName = makeLabel("lblName", QStringLiteral("Response variable name"));
    txtName = makeLineEdit("txtName", lblName, NameLimit);
    lblDesc = makeLabel("lblDesc", QStringLiteral("Description (optional)"));
    txtDesc = makeLineEdit("txtDesc", lblDesc);
    lblUnits = makeLabel("lblUnits", QStringLiteral("If you wish, you can enter the measurement "
                                                    "units of this response variable here:"));
    txtUnits = makeLineEdit("txtUnits", lblUnits);
    lblTarget = makeLabel(
        "lblTarget",
        QStringLiteral("This response variable may have a specific target value or may need to "
                       "be as big (or as small as possible).  If there is a target, enter it "
                       "here.  Use MAX and MIN for 'as big as possible' and 'as small as "
                       "possible' respectively."));
    txtTarget = makeLineEdit("txtTarget", lblTarget);

    QVBoxLayout* content = introAndFields(
        lblIntro, {lblName, txtName, lblDesc, txtDesc, lblUnits, txtUnits, lblTarget, txtTarget});
    // Takes up the spare height, so that the fields stay together at the top.
    content->addStretch();
    setContent(content);

    setWindowTitle(uiText("WIZ4cap", "Varidex Setup Wizard - Response variable definition"));
    // Replaces the short caption given above with one that quotes the limit of the box.
    lblName->setText(
        FormatPercentS(uiText("WIZmsg2", "Response variable name (up to %s characters)"),
                       QString::number(NameLimit)));
    SetKey(QString());
}

// With an empty key only m_key and m_new change. The fields keep their text, which suits the
// constructor, where they are still empty.
void frmWiz04::SetKey(const QString& key) {
    try {
        const Problem& p = *app().ThisProblem();
        if (key.isEmpty()) {
            m_key = nextKeyOf(QString::fromLatin1(RespVarKey), p.RespVars);
            m_new = true;
            return;
        }
        m_key = key;
        m_new = false;
        const auto rv = p.RespVars.item(key);
        txtName->setText(rv->sName);
        txtDesc->setText(rv->sDesc);
        txtUnits->setText(rv->sUnits);
        // The target is a stored value but travels through the box and the form as text, so it is
        // converted here and read again when the page is stored.
        txtTarget->setText(ValueToText(rv->fTarget));
    } catch (const std::exception&) {
        // A key the problem does not hold leaves the page empty.
    }
}

void frmWiz04::cmdNext_Click() {
    // The four texts are matched to the form's members by position. They all have the same type,
    // so the compiler would not notice two of them swapped.
    const WizardRespVarForm form{txtName->text(), txtDesc->text(), txtUnits->text(),
                                 txtTarget->text()};
    if (passes(WizardAddRespVar(*app().ThisProblem(), m_key, form))) leave(WizardNext);
}

void frmWiz04::cmdPrevious_Click() {
    Problem& p = *app().ThisProblem();
    // An empty list goes back without a question. Otherwise the list is cleared before leave, so
    // that the page shown next finds it empty.
    if (!p.RespVars.isEmpty()) {
        if (!confirmBack(uiText("WIZerra", "Going back removes the response variables defined "
                                           "so far.")))
            return;
        p.RespVars.clear();
    }
    leave(WizardPrevious);
}

} // namespace vx
