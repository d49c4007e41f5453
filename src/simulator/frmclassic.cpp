/*
 * Builds the dialog that asks for the number of replications and leaves the answer in iReps for
 * the caller to read after exec. Continue sets it from the combo box and accepts; rejecting the
 * dialog ends with 0, so the caller can take 0 as an abort without looking at the dialog code.
 */
#include "simulator/frmclassic.h"

#include "simulator/modmain.h"
#include "simulator/pictures.h"
#include "simulator/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace mockmill {

frmClassic::frmClassic(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmClassic"));
    setWindowTitle(QStringLiteral("The Mockmill - Classic design"));
    pictures::tileBackground(this, pictures::Tile::Classic);

    QFont bold = font();
    bold.setBold(true);
    lbl1 = new QLabel(QStringLiteral(
        "The Mockmill will now apply a classic 8-run Plackett-Burman design and copy the "
        "results to the clipboard so you can paste them into Varidex for Windows.  "));
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setFont(bold);
    lbl1->setWordWrap(true);
    lbl1->setMinimumWidth(tw(6615));
    lbl2 = new QLabel(QStringLiteral("Replications"));
    lbl2->setObjectName(QStringLiteral("lbl2"));
    lbl2->setFont(bold);

    cmbReps = new QComboBox;
    cmbReps->setObjectName(QStringLiteral("cmbReps"));
    for (int i = 1; i <= 9; ++i)
        cmbReps->addItem(QString::number(i) + QStringLiteral("  "));
    // Index 1 is the second entry, so the box opens on 2 replications.
    cmbReps->setCurrentIndex(1);
    cmbReps->setMinimumWidth(tw(975));

    cmdContinue = new QPushButton(QStringLiteral("Continue"));
    cmdContinue->setObjectName(QStringLiteral("cmdContinue"));
    cmdContinue->setDefault(true);
    cmdAbort = new QPushButton(QStringLiteral("Abort"));
    cmdAbort->setObjectName(QStringLiteral("cmdAbort"));
    for (QPushButton* b : {cmdContinue, cmdAbort})
        b->setMinimumSize(tw(975), tw(375));

    connect(cmdContinue, &QPushButton::clicked, this, [this] {
        // Stored before accept, which ends exec. Accepting does not emit rejected, so the handler
        // that resets iReps leaves the number alone.
        iReps = static_cast<int16_t>(LeadingInt(cmbReps->currentText()));
        accept();
    });
    connect(cmdAbort, &QPushButton::clicked, this, [this] {
        iReps = 0;
        reject();
    });
    // A close by the title bar or Escape leaves iReps at 0: an abort.
    connect(this, &QDialog::rejected, this, [this] { iReps = 0; });

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(tw(360), tw(480), tw(285), tw(330));
    grid->setVerticalSpacing(tw(225));
    grid->addWidget(lbl1, 0, 0, 1, 4);
    grid->addWidget(lbl2, 1, 0, 1, 2, Qt::AlignBottom);
    grid->addWidget(cmbReps, 2, 0);
    // The empty column takes up spare width, which keeps the combo box at the left and the buttons
    // at the right.
    grid->setColumnStretch(1, 1);
    grid->addWidget(cmdContinue, 2, 2);
    grid->addWidget(cmdAbort, 2, 3);
    grid->setHorizontalSpacing(tw(345));
    // Ties the dialog to the layout's size hint, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace mockmill
