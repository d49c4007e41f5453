/*
 * Edits the study in DlgStudy: its name, description, factors, response variables, design,
 * reflection and run plan. The factor, response variable, design and reflection handlers change
 * that study at once, while the name and description wait in their boxes until cmdOK_Click has
 * them checked and stored. Four flags steer this: bLoading silences the handlers while the
 * constructor fills the window, bEdited records changes to the study, bTextEdited records typing
 * in the name or description, and bRepsEdited marks a replication count not yet applied. A study
 * that already holds data has most of its controls locked through bHasData.
 */
#include "setup/frmstudy.h"

#include "analysis/factorchoice.h"
#include "designs/designwindows.h"
#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "frame/storabletext.h"
#include "guibase/pictures.h"
#include "platform/msgbox.h"
#include "platform/textbox.h"
#include "platform/twips.h"
#include "setup/designselection.h"
#include "setup/frmselfac.h"
#include "setup/studycheck.h"
#include "guibase/zqlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

namespace vx {

namespace {

QLabel* captionLabel(QWidget* parent, const char* name, const char* caption) {
    return named(new QLabel(QString::fromUtf8(caption), parent), name);
}

// The lines a list shows before it scrolls: a list of a few names wraps
// onto a second line.
constexpr int ListLines = 3;

// A label that shows one of the study's lists.
QLabel* listLabel(QWidget* parent, const char* name) {
    auto* l = named(new QLabel(parent), name);
    // Names come from the user, so they are shown as plain text: a name with a tag in it must not
    // be read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setWordWrap(true);
    l->setMinimumWidth(260);
    return l;
}

} // namespace

// Returns a reference, so assigning to it changes the function that cmdDesign_Click calls. That
// function gets this window as parent and returns true when it has set up a design.
std::function<bool(QWidget*)>& frmStudy::designSelection() {
    return SetupDesignSelection();
}

frmStudy::frmStudy(QWidget* parent) : ModalDialog(QStringLiteral("frmStudy"), 81, parent) {
    setWindowTitle(QStringLiteral("Study setup"));
    lbl1 = captionLabel(this, "lbl1", "Name");
    txtName = named(new QLineEdit(this), "txtName");
    keepStorableLine(txtName);
    txtName->setMaxLength(32);
    lbl1->setBuddy(txtName);
    lbl2 = captionLabel(this, "lbl2", "Description (optional)");
    auto* desc = named(new TextBox(this), "txtDesc");
    keepStorable(desc);
    txtDesc = desc;
    txtDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the box for the next control instead of entering a tab character.
    txtDesc->setTabChangesFocus(true);
    txtDesc->setFixedHeight(txtDesc->fontMetrics().lineSpacing() * 4);
    lbl2->setBuddy(txtDesc);
    lbl3 = captionLabel(this, "lbl3", "Factors");
    lblFactors = listLabel(this, "lblFactors");
    cmdFactors = makeButton("cmdFactors", QStringLiteral("..."));
    cmdFactors->setToolTip(QStringLiteral("Select factors"));
    lbl6 = captionLabel(this, "lbl6", "Response variables");
    lblRespVars = listLabel(this, "lblRespVars");
    cmdRespVars = makeButton("cmdRespVars", QStringLiteral("..."));
    cmdRespVars->setToolTip(QStringLiteral("Select response variables"));
    lbl4 = captionLabel(this, "lbl4", "Design");
    lblDesign = listLabel(this, "lblDesign");
    cmdDesign = makeButton("cmdDesign", QStringLiteral("..."));
    cmdDesign->setToolTip(QStringLiteral("Select design"));
    cmdViewDes = named(new QToolButton(this), "cmdViewDes");
    cmdViewDes->setIcon(toolPicture(QStringLiteral("ViewDes")));
    cmdViewDes->setToolTip(QStringLiteral("View design"));
    lbl8 = captionLabel(this, "lbl8", "View design");
    lbl5 = captionLabel(this, "lbl5", "Partial reflection");
    cmbPartial = named(new QComboBox(this), "cmbPartial");
    lbl5->setBuddy(cmbPartial);
    lbl7 = captionLabel(this, "lbl7", "Replications");
    txtReps = named(new QLineEdit(this), "txtReps");
    txtReps->setAlignment(Qt::AlignCenter);
    // Two characters limit the count to 99 at most.
    txtReps->setMaxLength(2);
    txtReps->setFixedWidth(txtReps->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    lbl7->setBuddy(txtReps);
    chkRandom = named(new QCheckBox(QStringLiteral(" Randomization"), this), "chkRandom");
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));
    for (QPushButton* b : {cmdFactors, cmdRespVars, cmdDesign})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lbl1, 0, 0);
    grid->addWidget(txtName, 0, 1, 1, 2);
    grid->addWidget(lbl2, 1, 0, Qt::AlignTop);
    grid->addWidget(txtDesc, 1, 1, 1, 2);
    grid->addWidget(lbl3, 2, 0);
    grid->addWidget(ScrollingLabel(lblFactors, ListLines), 2, 1);
    grid->addWidget(cmdFactors, 2, 2);
    grid->addWidget(lbl6, 3, 0);
    grid->addWidget(ScrollingLabel(lblRespVars, ListLines), 3, 1);
    grid->addWidget(cmdRespVars, 3, 2);
    grid->addWidget(lbl4, 4, 0);
    grid->addWidget(lblDesign, 4, 1);
    grid->addWidget(cmdDesign, 4, 2);
    auto* view = new QHBoxLayout;
    view->addWidget(cmdViewDes);
    view->addWidget(lbl8);
    view->addStretch();
    grid->addLayout(view, 5, 1);
    grid->addWidget(lbl5, 6, 0);
    grid->addWidget(cmbPartial, 6, 1);
    grid->addWidget(lbl7, 7, 0);
    auto* reps = new QHBoxLayout;
    reps->addWidget(txtReps);
    reps->addSpacing(24);
    reps->addWidget(chkRandom);
    reps->addStretch();
    grid->addLayout(reps, 7, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 8, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);

    onClick(cmdFactors, QStringLiteral("FactorsClick"), [this] { cmdFactors_Click(); });
    onClick(cmdRespVars, QStringLiteral("BrowseRespVars"), [this] { cmdRespVars_Click(); });
    onClick(cmdDesign, QStringLiteral("DesignClick"), [this] { cmdDesign_Click(); });
    onClick(cmdViewDes, QStringLiteral("ViewDesClick"), [this] { cmdViewDes_Click(); });
    onClick(cmdOK, QStringLiteral("StudyOK"), [this] { cmdOK_Click(); });
    onClick(cmdCancel, QStringLiteral("StudyCancel"), [this] { cmdCancel_Click(); });
    // activated is sent only when the user picks an entry. Code that calls setCurrentIndex has to
    // call cmbPartial_Click itself if the handler is to run.
    connect(cmbPartial, &QComboBox::activated, this,
            [this] { Guarded(QStringLiteral("PartialClick"), [&] { cmbPartial_Click(); }); });
    // clicked is not sent for setChecked, so a box set by applyDesignRules does not count as an
    // edit here.
    connect(chkRandom, &QCheckBox::clicked, this, [this] {
        if (!bLoading) bEdited = true;
    });
    connect(txtName, &QLineEdit::textEdited, this, [this] { bTextEdited = true; });
    // Unlike textEdited of the name box, textChanged is also sent when code sets the text, so the
    // load has to be kept out by bLoading.
    connect(txtDesc, &QPlainTextEdit::textChanged, this, [this] {
        if (!bLoading) bTextEdited = true;
    });
    // This too is sent when code sets the text. A design that forces the count to 1 therefore
    // passes through txtReps_Change, and a changed count is marked as waiting to be applied.
    connect(txtReps, &QLineEdit::textChanged, this,
            [this] { Guarded(QStringLiteral("RepsChange"), [&] { txtReps_Change(); }); });
    txtReps->installEventFilter(this);

    // The load step: errors leave the rest of it to run.
    AppState& a = app();
    // Stays set until every field is filled: the handlers and setCaption look at it to tell
    // loading from editing.
    bLoading = true;
    bHasData = false;
    bRepsEdited = false;
    translate();
    Guarded(QStringLiteral("StudyLoad"), [&] {
        // An empty key stands for a new study, which has no stored data to look for.
        if (a.CurKey.isEmpty()) {
            setWindowTitle(uiText("AddStu", "New study"));
        } else {
            setWindowTitle(uiText("EditStu", "Edit study"));
            // Read from the cells themselves: the statistics give up on very
            // large studies, and a full study must never look empty here.
            const auto stored = a.ThisProblem()->Studies.item(a.CurKey);
            bHasData = stored->DoesArrayExist() && !stored->IsArrayEmpty();
        }
    });
    // With data present, whatever would change the runs or the measured variables is locked. The
    // name, the description and the replication count stay open, the last behind a question.
    if (bHasData)
        for (QWidget* w : std::initializer_list<QWidget*>{cmdFactors, cmdDesign, cmbPartial,
                                                          cmdRespVars, chkRandom})
            w->setEnabled(false);
    Guarded(QStringLiteral("StudyLoad"), [&] {
        const Study& s = study();
        txtName->setText(s.sName);
        txtDesc->setPlainText(s.sDesc);
        ShowFactorsLabel();
        lblDesign->setText(s.sDesignName);
        cmdViewDes->setEnabled(!s.sDesignName.isEmpty());
        FillPartialCombo();
        QString partial;
        if (!s.sPartial.isEmpty()) {
            try {
                // The name lookup may fail for a stored reflection that no longer fits. The text
                // then stays empty and the load goes on.
                partial = s.GetPFactorName(s.sPartial);
            } catch (const VxError&) {
            }
        }
        SelectListItem(cmbPartial, partial);
        // No matching entry falls back to the first one, which the other handlers also select when
        // no reflection applies.
        if (cmbPartial->currentIndex() < 0) cmbPartial->setCurrentIndex(0);
        // Remembers which reflection the study's design carries now, so that cmbPartial_Click can
        // undo it before applying another.
        sReflected = cmbPartial->currentText();
        ShowRespVarsLabel();
        chkRandom->setChecked(s.iSequence == SequenceRandom);
        txtReps->setText(QString::number(s.iReps));
        applyDesignRules();
        // A new study that arrives with a name already filled in counts as edited from the start,
        // so OK stores it even if the user changes nothing.
        bEdited = a.CurKey.isEmpty() && !s.sName.isEmpty();
    });
    bLoading = false;
    bRepsAsked = false;
    bTextEdited = false;
}

// Throws when there is no study, so callers can use the result without a test. It is the dialog's
// study itself and not a copy: what a caller changes through it is changed at once.
Study& frmStudy::study() const {
    const auto& s = app().DlgStudy;
    if (!s) throw VxError(ErrInvalidCall, QStringLiteral("There is no study to edit."));
    return *s;
}

// Doubles as the change detector for the labels: the same text again is no edit, and a different
// one sets bEdited unless the window is still loading.
void frmStudy::setCaption(QLabel* label, const QString& text) {
    if (label->text() == text) return;
    label->setText(text);
    if (!bLoading) bEdited = true;
}

void frmStudy::ShowFactorsLabel() {
    setCaption(lblFactors, StudyFactorsText(study()));
}

void frmStudy::ShowRespVarsLabel() {
    setCaption(lblRespVars, StudyRespVarsText(study()));
}

void frmStudy::FillPartialCombo() {
    const Study& s = study();
    // Clearing and refilling loses the chosen entry, so callers select one afterwards. The handler
    // does not run meanwhile, as it listens only to choices made by the user.
    cmbPartial->clear();
    cmbPartial->addItems(PartialChoices(s));
    // A reflection can be chosen only for a design flagged as reflectable and only while the study
    // holds no data.
    cmbPartial->setEnabled(!bHasData && (s.iDesFlag & DesReflectable));
}

// What a design demands of the run plan: an unstructured design takes one
// replication in standard order, a blocked one a single randomised
// replication.
void frmStudy::applyDesignRules() {
    Study& s = study();
    // These rules only lock controls and never unlock them. cmdDesign_Click enables the count and
    // the randomization box before calling here, so the locks of an earlier design do not linger.
    if (s.iDesFlag & DesUnstructured) {
        txtReps->setText(QStringLiteral("1"));
        txtReps->setEnabled(false);
        s.iSequence = SequenceByRun;
        chkRandom->setChecked(false);
        chkRandom->setEnabled(false);
        cmdViewDes->setEnabled(false);
    }
    // Tested on its own and after the other rule, so the blocked settings would win if a design
    // carried both flags.
    if (s.iDesFlag & DesBlocked) {
        txtReps->setText(QStringLiteral("1"));
        txtReps->setEnabled(false);
        s.iSequence = SequenceRandom;
        chkRandom->setChecked(true);
        chkRandom->setEnabled(false);
        // A blocked design can bring a noise factor into the study, so the list of factors is
        // shown afresh.
        ShowFactorsLabel();
    }
}

void frmStudy::cmdFactors_Click() {
    // The old keys are copied before the window opens, because its OK rewrites the study's factors
    // and FollowFactorChoice needs both the old and the new order.
    QStringList before;
    for (const auto& f : study().Factors) before << f->sText;
    frmSelFac selection(this);
    // False also covers an OK without any change, so the design is lost only when the factors were
    // really rewritten.
    if (!selection.showModal()) return;
    // The analysis settings follow each factor to its place in the new
    // choice; what names a factor no longer chosen is unset.
    FollowFactorChoice(study(), before);
    ShowFactorsLabel();
    // A new choice or order of factors leaves the design without meaning.
    study().ZapDesign();
    setCaption(lblDesign, QString());
    // Has to follow ZapDesign, as the choices and the enabled state are read from the study.
    FillPartialCombo();
    cmbPartial->setCurrentIndex(0);
    // Called by hand because setCurrentIndex does not send activated; it brings sReflected into
    // line with the combo box.
    cmbPartial_Click();
    cmdViewDes->setEnabled(false);
}

void frmStudy::cmdRespVars_Click() {
    const Problem& p = *app().ThisProblem();
    // With a single response variable there is nothing to choose between.
    if (p.RespVars.count() == 1) return;
    Study& s = study();
    ZqList list;
    list.Init();
    for (const auto& rv : p.RespVars) {
        bool chosen = false;
        for (const auto& srv : s.StudyRespVars)
            if (srv->sKey.compare(rv->sKey, Qt::CaseInsensitive) == 0) chosen = true;
        list.Add(rv->sName, rv->sKey, chosen);
    }
    // The list opens to the left of the button, level with its top.
    const QPoint at = cmdRespVars->mapToGlobal(QPoint(0, 0));
    const int dpi = logicalDpiX();
    // The list is placed in twips, 1440 to the inch: at 96 dpi a pixel is 15 twips, so a button at
    // pixel 400 lies at 6000. The width of the list is then taken off, and 0 keeps it from
    // starting left of the screen's origin.
    const int x = std::max(0, pixelsToTwips(at.x(), dpi) - ZqList::WindowWidth);
    const int y = pixelsToTwips(std::max(0, at.y()), logicalDpiY());
    if (!list.Show(uiText("SRVmsg", "Select the response variables"), x, y)) return;
    // The choice is rebuilt from the problem, so it follows the problem's order and not the order
    // of ticking. Each variable gets a new object, so settings kept in the old ones do not carry
    // over, even for a variable that stays chosen.
    s.StudyRespVars.clear();
    for (const auto& rv : p.RespVars)
        if (list.IsKeyChecked(rv->sKey)) {
            auto srv = std::make_shared<StudyRespVar>();
            srv->sKey = rv->sKey;
            srv->Clear();
            s.StudyRespVars.add(srv);
        }
    ShowRespVarsLabel();
    // Set outright, because the objects were replaced even when the label shows the same text as
    // before.
    bEdited = true;
}

void frmStudy::cmdDesign_Click() {
    // An empty label means that no factors are chosen, and without factors there is no design to
    // pick.
    if (lblFactors->text().isEmpty()) return;
    Study& s = study();
    if (designSelection()(this)) {
        FillPartialCombo();
        // A design just built carries no reflection.
        sReflected.clear();
        // The handler does not run for this, and sReflected was emptied just before: undoing the
        // old reflection on the new design would alter it.
        cmbPartial->setCurrentIndex(0);
        ShowFactorsLabel();
    }
    // Compared before the label is updated, while it still shows the previous design.
    if (lblDesign->text() != s.sDesignName) bEdited = true;
    lblDesign->setText(s.sDesignName);
    cmdViewDes->setEnabled(!s.sDesignName.isEmpty());
    txtReps->setEnabled(true);
    chkRandom->setEnabled(true);
    applyDesignRules();
}

void frmStudy::cmdViewDes_Click() {
    ShowDesignViewer(this, !app().CurKey.isEmpty());
}

void frmStudy::cmbPartial_Click() {
    if (bLoading) return;
    const QString chosen = cmbPartial->currentText();
    // Picking the current entry again must do nothing, since a second reflection would cancel the
    // first.
    if (chosen == sReflected) return;
    Study& s = study();
    // Reflecting twice restores the design: this undoes the earlier choice.
    if (!sReflected.isEmpty()) ReflectFactor(s, sReflected);
    // Emptied between the two steps, so that sReflected stays true to the design if the second
    // reflection fails. Going from B to C reflects B, empties this, reflects C and stores C; going
    // from B to blank stops after the first step.
    sReflected.clear();
    if (!chosen.isEmpty()) {
        ReflectFactor(s, chosen);
        sReflected = chosen;
    }
    bEdited = true;
}

void frmStudy::txtReps_Change() {
    if (bLoading || m_resettingReps) return;
    if (!bRepsAsked) {
        // Set before the box opens, so the question comes at most once while the window is open.
        bRepsAsked = true;
        if (bHasData && !WarnYesNo(uiText("STUmsg3",
                                          "This study already holds data, and changing the "
                                          "number of replications may discard some of it. Do "
                                          "you wish to go on?"))) {
            // Putting the old count back sends textChanged again. The flag makes that inner call
            // return at once, so the restored count is not taken for an edit.
            m_resettingReps = true;
            txtReps->setText(QString::number(study().iReps));
            m_resettingReps = false;
            return;
        }
    }
    bEdited = true;
    // The typed count is only noted here. It reaches the study in txtReps_LostFocus, when the
    // focus leaves the box or OK is pressed, so half-typed numbers are not applied.
    bRepsEdited = true;
}

// Returns false only when the count was refused, which makes cmdOK_Click stop. With nothing
// waiting it returns true at once, so a second call after the count was applied does no harm.
bool frmStudy::txtReps_LostFocus() {
    if (!bRepsEdited) return true;
    // Cleared before the work, because the error box moves the focus and must not start the same
    // check again.
    bRepsEdited = false;
    const RepsChange change = ChangeReplications(study(), txtReps->text(), bHasData,
                                                 chkRandom->isChecked(), programRandom());
    if (change == RepsChange::Refused) {
        ErrorBox(RepsMessage());
        txtReps->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool frmStudy::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtReps && event->type() == QEvent::FocusOut) {
        // Only a move to another control of this window: not a message box
        // or another window taking the focus.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && bRepsEdited)
            QTimer::singleShot(0, this, [this] {
                // Run from the event loop once the focus change is over, since the handler may
                // open a message box and set the focus back, which should not happen in the middle
                // of a focus event.
                Guarded(QStringLiteral("RepsLostFocus"), [&] { txtReps_LostFocus(); });
            });
    }
    return ModalDialog::eventFilter(watched, event);
}

// Gathers the fields as they stand, with the count still as text, so that CheckStudy and
// StoreStudy work from the same values.
StudyForm frmStudy::form() const {
    StudyForm f;
    f.name = txtName->text();
    f.desc = txtDesc->toPlainText();
    f.design = lblDesign->text();
    f.reps = txtReps->text();
    f.partial = cmbPartial->currentText();
    f.randomised = chkRandom->isChecked();
    return f;
}

void frmStudy::cmdOK_Click() {
    AppState& a = app();
    // A count typed but not yet applied is applied first, whatever moved the
    // focus (or did not).
    if (bRepsEdited && !txtReps_LostFocus()) return;
    // Only the name or the description typed: the caller copies just those.
    // (Kept apart from bEdited, so that a refused OK never turns typing into
    // an edit that Cancel would ask about.)
    const bool textOnly = bTextEdited && !bEdited;
    // DlgText carries the outcome to the caller. It is emptied in the other cases, so that a
    // "TextChange" from an earlier use cannot be taken for this one.
    a.DlgText = textOnly ? QStringLiteral("TextChange") : QString();
    if (!bEdited && !textOnly) {
        done(QDialog::Rejected);
        return;
    }
    const EditorCheck check = CheckStudy(form(), study(), *a.ThisProblem(), a.CurKey);
    // A refusal leaves the window open and the edit flags as they were, so the next OK takes the
    // same path.
    if (!check.passed()) {
        ErrorBox(check.message);
        focusControl(check.focus);
        return;
    }
    StoreStudy(study(), form(), programRandom());
    a.ThisProblem()->bChanged = true;
    accept();
}

void frmStudy::cmdCancel_Click() {
    // Only bEdited is passed, so typing in just the name or the description does not count as an
    // edit here.
    if (OkToCancel(bEdited)) reject();
}

} // namespace vx
