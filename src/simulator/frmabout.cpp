/*
 * Builds a dialog with the version beside an icon whose tool tip starts empty and becomes the
 * credits once a key arrives with Alt held. Keys come through the event filter when a child has
 * the focus and through keyPressEvent when they reach the dialog itself; both call altKey. Neither
 * swallows the key, so Enter and Escape keep their usual effect.
 */
#include "simulator/frmabout.h"

#include "simulator/modmain.h"
#include "simulator/pictures.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mockmill {

QString frmAbout::creditsText() {
    return QStringLiteral("The Mockmill: a training machine for designed experiments, "
                          "built by the Varidex team.");
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About The Mockmill"));
    // With CustomizeWindowHint the title bar has just the parts named here, hence no close button;
    // OK or Escape closes the box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    pictures::tileBackground(this, pictures::Tile::About);

    picIcon = new QLabel;
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(pictures::iconPicture(48));
    picIcon->setToolTip(QString());

    linVertical = new QFrame;
    linVertical->setObjectName(QStringLiteral("linVertical"));
    linVertical->setFixedWidth(2);
    linVertical->setStyleSheet(QStringLiteral("background: white;"));

    lblVer = new QLabel(QStringLiteral("The Mockmill  Version %1.%2.%3")
                            .arg(VersionMajor)
                            .arg(VersionMinor)
                            .arg(VersionRevision));
    lblVer->setObjectName(QStringLiteral("lblVer"));
    QFont bold = lblVer->font();
    bold.setBold(true);
    // Scales the default size: 10 points become 12.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    lblVer->setFont(bold);

    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* right = new QVBoxLayout;
    right->addWidget(lblVer);
    right->addStretch();
    right->addWidget(cmdOK, 0, Qt::AlignRight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    row->addWidget(picIcon, 0, Qt::AlignTop);
    row->addWidget(linVertical);
    // The label and the button become children of the dialog when their column joins its layout,
    // so the child search below must come after this.
    row->addLayout(right);
    setMinimumSize(380, 140);

    // Keys pressed anywhere in the box reach it first.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool frmAbout::altKey(const QKeyEvent* e) {
    if (!(e->modifiers() & Qt::AltModifier)) return false;
    picIcon->setToolTip(creditsText());
    return true;
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) altKey(static_cast<QKeyEvent*>(event));
    // The base filter passes the key on to the child; one that the child ignores climbs to
    // keyPressEvent, which merely sets the same text again.
    return QDialog::eventFilter(watched, event);
}

void frmAbout::keyPressEvent(QKeyEvent* e) {
    altKey(e);
    QDialog::keyPressEvent(e);
}

} // namespace mockmill
