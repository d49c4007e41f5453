/*
 * Shows a description of the study's factors and a suggested design in a modal window. The
 * constructor builds and translates the fixed parts; the caller then sets sFactors and
 * sSuggestion, and showEvent moves them into the labels and fits the window to them. Texts set
 * after the window is visible do not appear until it is shown again.
 */
#include "designs/frmdeswiz1.h"

#include "frame/cuecards.h"
#include "frame/formhelpers.h"
#include "frame/language.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vx {

namespace {

constexpr int AdviceHelp = 89;

} // namespace

frmDesWiz1::frmDesWiz1(QWidget* parent) : ModalDialog(QStringLiteral("frmDesWiz1"), AdviceHelp, parent) {
    setWindowTitle(QStringLiteral("Varidex Design Selection Wizard"));
    lbl1 = named(new QLabel(QStringLiteral("This Wizard offers advice on selecting a suitable design "
                                           "given the objectives, factors and available resources "
                                           "for this study."),
                            this),
                 "lbl1");
    lbl2 = named(new QLabel(QStringLiteral("Factors:"), this), "lbl2");
    lblFactors = named(new QLabel(this), "lblFactors");
    lbl3 = named(new QLabel(QStringLiteral("Suggestion:"), this), "lbl3");
    lblSuggestion = named(new QLabel(this), "lblSuggestion");
    img1 = named(new QLabel(this), "img1");
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);

    const int icon = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    img1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(icon, icon));
    img1->setAlignment(Qt::AlignTop);
    // The longer texts wrap and can be marked with the mouse, so the advice can be copied.
    for (QLabel* l : {lbl1, lblFactors, lblSuggestion}) {
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    QFont bold = lbl2->font();
    bold.setBold(true);
    lbl2->setFont(bold);
    lbl3->setFont(bold);
    lblSuggestion->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* text = new QVBoxLayout;
    text->addWidget(lbl1);
    text->addSpacing(8);
    text->addWidget(lbl2);
    text->addWidget(lblFactors);
    text->addSpacing(8);
    text->addWidget(lbl3);
    text->addWidget(lblSuggestion, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(img1, 0, Qt::AlignTop);
    body->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    onClick(cmdOK, QStringLiteral("DesWiz1OK"), [this] { accept(); });

    setWindowTitle(uiText("DW1Cap", "Varidex Design Selection Wizard"));
    translate();
}

// Fills the labels, then sizes and places the window. The order matters: heights depend on the
// texts, and the placing on the final size.
void frmDesWiz1::showEvent(QShowEvent* event) {
    lblFactors->setText(sFactors);
    // A leading star marks an edited card: "*Use a full factorial" adds the edited note to the
    // title and shows "Use a full factorial". Removing the star from the member also keeps a
    // second show from treating the text as marked again.
    if (sSuggestion.startsWith(u'*')) {
        setWindowTitle(uiText("DW1Cap", "Varidex Design Selection Wizard") + u' ' +
                       uiText("Edited", "(Edited)"));
        sSuggestion.remove(0, 1);
    }
    lblSuggestion->setText(CardDisplayText(sSuggestion).trimmed());
    // The wrapped texts decide the height: the whole advice shows.
    const int width = lblSuggestion->fontMetrics().averageCharWidth() * 72;
    // A wrapped label does not reserve its full height by itself, so the height needed at 72
    // average characters is set as its minimum.
    for (QLabel* l : {lbl1, lblFactors, lblSuggestion}) {
        l->setMinimumWidth(width);
        l->setMinimumHeight(l->heightForWidth(width));
    }
    adjustSize();
    PlaceDialog(this);
    ModalDialog::showEvent(event);
}

} // namespace vx
