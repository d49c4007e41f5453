/*
 * Builds a selection form whose check boxes are added at run time by loadItem, each one row below
 * the last. The hidden box made in the constructor gives the first added box its position and
 * size. Layout constants are in twips and are converted with the widget's vertical DPI.
 */
#include "guibase/frmlist.h"

#include "platform/twips.h"

#include <QCheckBox>
#include <QPushButton>

namespace vx {

namespace {

constexpr int ItemLeft = 240;  // twips
constexpr int ItemWidth = 3000;
constexpr int ItemHeight = 240;

} // namespace

frmList::frmList(QWidget* parent) : ModalDialog(QStringLiteral("frmList"), 0, parent) {
    setWindowTitle(QStringLiteral("Select..."));
    auto* tmpl = new QCheckBox(this);
    tmpl->setObjectName(QStringLiteral("chkItem"));
    tmpl->setProperty("idx", 0);
    tmpl->setGeometry(pixels(ItemLeft), 0, pixels(ItemWidth), pixels(ItemHeight));
    tmpl->hide();
    chkItem << tmpl;
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));
    onClick(cmdOK, QStringLiteral("ListOK"), [this] {
        bOk = true;
        accept();
    });
    onClick(cmdCancel, QStringLiteral("ListCancel"), [this] { reject(); });
    translate();
}

int frmList::twips(int px) const {
    return pixelsToTwips(px, logicalDpiY());
}

int frmList::pixels(int tw) const {
    return twipsToPixels(tw, logicalDpiY());
}

QCheckBox* frmList::loadItem() {
    QCheckBox* previous = chkItem.last();
    auto* box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("chkItem"));
    // The size before the append is the index the new box will get, so the first box after the
    // template has idx 1.
    box->setProperty("idx", chkItem.size());
    const QRect g = previous->geometry();
    box->setGeometry(g.left(), g.top() + pixels(ItemHeight), g.width(), g.height());
    box->show();
    chkItem << box;
    return box;
}

void frmList::placeButtons(int top) {
    const int y = pixels(top);
    const int w = pixels(1100), h = pixels(360);
    cmdOK->setGeometry(pixels(ItemLeft), y, w, h);
    cmdCancel->setGeometry(pixels(ItemLeft) + w + pixels(240), y, w, h);
}

// Clears a bOk that an earlier OK may have set, whichever way the form is rejected.
void frmList::reject() {
    bOk = false;
    ModalDialog::reject();
}

} // namespace vx
