/*
 * Provides the frame that analysis set-up dialogs share: an optional heading about the current
 * study, a body layout for a dialog's own controls, and OK and Cancel. The constructor creates the
 * widgets asked for, and loadHeading later fills them from the study, so a study must be selected
 * by then. Response variables are stored by key but shown by name, and the methods here translate
 * both ways. Watched controls report changes, which decide whether Cancel asks first and whether
 * OK marks the problem as changed.
 */
#include "analysisdialogs/analysisdialog.h"

#include "analysis/analysisoptions.h"
#include "analysis/prerequisites.h"
#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "guibase/mainwindowlink.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "platform/valuetext.h"
#include "platform/vxerror.h"
#include "guibase/zqlist.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vx {

void FillRVCombo(QComboBox* combo, int code) {
    combo->clear();
    AppState& a = app();
    if (!a.CurStudy) return;
    combo->addItems(RVComboEntries(*a.CurStudy, a.TheStats(), code));
    // Qt selects the first entry when items are added to an empty combo box; this takes that back,
    // so the caller makes the choice. Without a study the list just stays empty.
    combo->setCurrentIndex(-1);
}

namespace {

// The parent owns the label and deletes it.
QLabel* labelOf(QWidget* parent, const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Levels are listed and matched in this one form, so the stored level is found by its two-decimal
// text and not by comparing floating-point values.
QString alphaText(float x) { return FormatFixed(2, x); }

} // namespace

AnalysisDialog::AnalysisDialog(const QString& formName, int helpContext, int analysisCode,
                               bool withDesign, QWidget* parent, ResponseRow response,
                               bool withDescription)
    : ModalDialog(formName, helpContext, parent), m_code(analysisCode) {
    // Heading widgets not asked for are not created, which is why the code below and loadHeading
    // test the pointers before use.
    if (withDescription) {
        lbl1 = labelOf(this, "lbl1", "Study description");
        lblDescription = labelOf(this, "lblDescription", "");
        lblDescription->setWordWrap(true);
        lblDescription->setFrameShape(QFrame::StyledPanel);
    }
    if (withDesign) {
        lbl2 = labelOf(this, "lbl2", "Design");
        lblDesign = labelOf(this, "lblDesign", "");
        lblDesign->setFrameShape(QFrame::StyledPanel);
    }
    if (response != ResponseRow::None) lbl3 = labelOf(this, "lbl3", "Response variable");
    if (response == ResponseRow::Choice) {
        cmbRV = new QComboBox(this);
        cmbRV->setObjectName(QStringLiteral("cmbRV"));
        lbl3->setBuddy(cmbRV);
    } else if (response == ResponseRow::Shown) {
        lblRV = labelOf(this, "lblRV", "");
        lblRV->setFrameShape(QFrame::StyledPanel);
    }
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));

    auto* heading = new QFormLayout;
    if (lbl1) heading->addRow(lbl1, lblDescription);
    if (withDesign) heading->addRow(lbl2, lblDesign);
    if (cmbRV) heading->addRow(lbl3, cmbRV);
    if (lblRV) heading->addRow(lbl3, lblRV);
    // Stays empty here; what a dialog adds to it appears between the heading and the stretch above
    // the buttons.
    m_body = new QVBoxLayout;
    auto* buttons = OkCancelBox(this, cmdOK, cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(m_body);
    layout->addStretch();
    layout->addWidget(buttons);

    onClick(cmdOK, formName + QStringLiteral(".cmdOK"), [this] { cmdOK_Click(); });
    onClick(cmdCancel, formName + QStringLiteral(".cmdCancel"), [this] { cmdCancel_Click(); });
    if (cmbRV) watch(cmbRV);
}

// Throws rather than returning nothing, so callers can use the result unchecked. The reference
// does not keep the study alive and should not be held while the current study may change.
Study& CurrentStudy() {
    const auto& s = app().CurStudy;
    if (!s) throw VxError(ErrInvalidCall, QStringLiteral("No study is selected"));
    return *s;
}

Study& AnalysisDialog::study() const {
    return CurrentStudy();
}

void AnalysisDialog::loadHeading(const char* titleKey, const char* titleFallback,
                                 const QString& storedKey) {
    const Study& s = study();
    setWindowTitle(uiText(titleKey, titleFallback) + u' ' + s.sName);
    translate();
    if (lblDescription) lblDescription->setText(s.sDesc);
    if (lblDesign) lblDesign->setText(s.sDesignName);
    if (cmbRV) {
        FillRVCombo(cmbRV, m_code);
        selectRV(storedKey);
    } else if (lblRV) {
        // Cleared first, so the label stays empty if the key is unknown or the naming below
        // throws.
        lblRV->clear();
        // A key the study no longer has names nothing.
        const QString key = s.analysisRVkey(storedKey);
        if (!key.isEmpty()) {
            try {
                Study& st = study();
                // GetRVname names the response that ConfigureRV has just set up, so the order
                // matters, and the study is left configured for this key.
                st.ConfigureRV(key);
                lblRV->setText(st.GetRVname());
            } catch (const VxError&) {
            }
        }
    }
    // Sized once the texts are in: a description of several lines is
    // given its lines.
    adjustSize();
    // Centring depends on the window's size, so it follows adjustSize.
    CentreOverMainWindow(this);
}

void AnalysisDialog::selectRV(const QString& storedKey) {
    if (!cmbRV) return;
    // A key the study no longer has (a response variable chosen off in the
    // study editor, a transform taken off) is no choice: the first entry,
    // as for an analysis not yet set up.
    const QString key = study().analysisRVkey(storedKey);
    if (key.isEmpty()) {
        cmbRV->setCurrentIndex(cmbRV->count() > 0 ? 0 : -1);
        return;
    }
    // With the choice cleared first, a throw below leaves no response selected instead of the
    // previous one.
    cmbRV->setCurrentIndex(-1);
    try {
        Study& s = study();
        s.ConfigureRV(key);
        SelectListItem(cmbRV, s.GetRVname());
    } catch (const VxError&) {
        // A response the problem cannot name selects nothing.
    }
}

// The reverse of selectRV: the shown name is turned back into a key. The result is empty when the
// dialog has no combo box or nothing is chosen.
QString AnalysisDialog::chosenRVKey() const {
    if (!cmbRV || cmbRV->currentIndex() < 0) return {};
    return study().SRVNameToKey(cmbRV->currentText());
}

// Check boxes and radio buttons are both covered by QAbstractButton; a widget of another kind is
// ignored. Qt sends these signals for changes made in code as well as by the user.
void AnalysisDialog::watch(QWidget* control) {
    const auto mark = [this] { markChanged(); };
    if (auto* c = qobject_cast<QComboBox*>(control))
        connect(c, &QComboBox::currentIndexChanged, this, mark);
    else if (auto* t = qobject_cast<QLineEdit*>(control))
        connect(t, &QLineEdit::textChanged, this, mark);
    else if (auto* b = qobject_cast<QAbstractButton*>(control))
        connect(b, &QAbstractButton::toggled, this, mark);
}

void AnalysisDialog::fillAlphaList(QComboBox* combo, std::initializer_list<float> levels,
                                   float stored) {
    combo->clear();
    for (float level : levels)
        combo->addItem(alphaText(level));
    SelectListItem(combo, alphaText(stored));
    combo->setToolTip(uiText("ANOMtt1", "0.01=conservative, 0.10=exploratory"));
}

// No choice gives 0, so a caller has to treat 0 as "no level".
float AnalysisDialog::chosenAlpha(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? 0.0f : TextToSingle(combo->currentText());
}

// A failed check shows its message here, so the caller need only stop and leave the dialog open.
bool AnalysisDialog::passes(const OptionCheck& check) const {
    if (check.passed()) return true;
    ErrorBox(check.message);
    return false;
}

void AnalysisDialog::acceptSettings() {
    // The problem's flag is set but never cleared here, so earlier unsaved changes still count
    // when this dialog changed nothing.
    if (m_changed) app().ThisProblem()->bChanged = true;
    accept();
}

void AnalysisDialog::cmdCancel_Click() {
    if (OkToCancel(m_changed)) reject();
}

bool AnalysisDialog::pickFromList(QAbstractButton* button, const QString& caption,
                                  const std::vector<PickItem>& items, const QStringList& checked,
                                  QString* keys) {
    // The list is initialised, filled, shown and then read, in that order. If the user does not
    // confirm, the result is false and the caller's keys keep their old value.
    ZqList list;
    list.Init();
    for (const PickItem& item : items)
        list.Add(item.text, item.key, checked.contains(item.key));
    // Beside the button: the list's right edge at the button's left edge.
    const QPoint at = button->mapToGlobal(QPoint(0, 0));
    const int dpi = screen() ? int(screen()->logicalDotsPerInch()) : 96;
    // The list is placed in twips, 1440 to the inch: at 96 dpi a button at pixel 400 is at 6000
    // twips, less the list's width. A button too near the left edge would give a negative
    // position, which becomes 0 below.
    const int left = pixelsToTwips(at.x(), dpi) - ZqList::WindowWidth;
    const int top = pixelsToTwips(at.y(), dpi);
    if (!list.Show(caption, std::max(left, 0), top)) return false;
    *keys = list.GetCheckedKeys();
    return true;
}

// The texts follow the order of the keys, not of the items. A key that matches no item is skipped,
// and the first match is taken if several items share a key.
QString AnalysisDialog::pickedText(const std::vector<PickItem>& items, const QStringList& keys) {
    QStringList texts;
    for (const QString& key : keys)
        for (const PickItem& item : items)
            if (item.key == key) {
                texts << item.text;
                break;
            }
    return texts.join(QStringLiteral(", "));
}

} // namespace vx
