/*
 * Builds the settings dialog in code and carries its values to and from the shared state that
 * mill() returns. The constructor fills the name fields and the machine list from that state. OK
 * checks the names, copies everything back and accepts; Cancel rejects and leaves the state as it
 * was. Nothing here writes the settings file, so a caller that wants the names kept must save them
 * after the dialog is accepted.
 */
#include "simulator/frmprefs.h"

#include "simulator/modmain.h"
#include "simulator/pictures.h"
#include "simulator/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace mockmill {

namespace {
constexpr int NameLength = 10;

// The label is made without a parent; adding it to the dialog's grid gives it one, which then owns
// and deletes it.
QLabel* label(const char* name, const QString& text) {
    auto* l = new QLabel(text);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QStringLiteral("color: white; background: #008000; padding: 0 2px;"));
    return l;
}
} // namespace

frmPrefs::frmPrefs(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrefs"));
    setWindowTitle(QStringLiteral("The Mockmill - Settings"));
    // A fixed dialog border without a control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    pictures::tileBackground(this, pictures::Tile::Settings);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(tw(360), tw(240), tw(330), tw(225));
    grid->setHorizontalSpacing(tw(60));
    grid->setVerticalSpacing(tw(75));
    grid->addWidget(label("lbl1", QStringLiteral("Factor names:")), 0, 0, 1, 3, Qt::AlignLeft);

    const char* numberLabels[SwitchCount] = {"lbl2", "lbl3", "lbl4", "lbl5", "lbl6", "lbl7"};
    for (int i = 0; i < SwitchCount; ++i) {
        // Two blocks of three: i = 4 gives row 1 + 4 % 3 = 2 and column 3, so factor 5 stands
        // beside factor 2.
        const int row = 1 + i % 3, col = i < 3 ? 0 : 3;
        auto* number = label(numberLabels[i], QString::number(i + 1));
        number->setAlignment(Qt::AlignCenter);
        number->setFixedSize(tw(255), tw(255));
        grid->addWidget(number, row, col);

        auto* txt = new QLineEdit;
        txt->setObjectName(QStringLiteral("txtFactor"));
        txt->setProperty("idx", i);
        txt->setStyleSheet(QStringLiteral("color: white; background: black;"));
        txt->setFixedWidth(tw(1815));
        const QString& name = mill().sFactorName[static_cast<std::size_t>(i)];
        // Typing stops at ten characters; a longer name from the settings
        // file is shown whole rather than cut.
        txt->setMaxLength(std::max<int>(NameLength, static_cast<int>(name.size())));
        txt->setText(name);
        txtFactor[static_cast<std::size_t>(i)] = txt;
        grid->addWidget(txt, row, col + 1);
    }
    // Column 2 is the gap between the two blocks: 3120 - 600 - 1815 = 705, where 1815 is the field
    // width set above.
    grid->setColumnMinimumWidth(2, tw(3120 - 600 - 1815));

    grid->addWidget(label("lbl8", QStringLiteral("Machine:")), 4, 0, 1, 3,
                    Qt::AlignLeft | Qt::AlignBottom);
    cmbMachine = new QComboBox;
    cmbMachine->setObjectName(QStringLiteral("cmbMachine"));
    cmbMachine->setStyleSheet(QStringLiteral("QComboBox { color: white; background: black; }"));
    for (int m = 0; m <= MachineCount; ++m)
        cmbMachine->addItem(QString::number(m) + QStringLiteral("   "));
    // The list starts at 0 and has no gaps, so an entry's index equals its machine number and the
    // setting can serve as the index.
    cmbMachine->setCurrentIndex(mill().iMachineSetting);
    cmbMachine->setMinimumWidth(tw(855));
    grid->addWidget(cmbMachine, 5, 1, Qt::AlignLeft);

    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(tw(225));
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    for (QPushButton* b : {cmdOK, cmdCancel})
        b->setFixedSize(tw(975), tw(375));
    grid->addLayout(buttons, 5, 3, 1, 2);
    // Holds the dialog at the size its layout asks for, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmPrefs::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Collects the names in a local array first: an empty one leaves the dialog open and the state
// untouched, with no half of the names taken over.
void frmPrefs::cmdOK_Click() {
    std::array<QString, SwitchCount> names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        names[i] = txtFactor[i]->text();
        if (names[i].isEmpty()) {
            MsgBox(QStringLiteral("Every factor must have a name!"), MsgIcon::Exclamation);
            return;
        }
    }
    MillState& st = mill();
    st.sFactorName = names;
    // The entries end in blanks, and LeadingInt stops at the first of them: "12   " gives 12.
    const auto setting = static_cast<int16_t>(LeadingInt(cmbMachine->currentText()));
    // Must compare before the assignment below, or no change would ever be seen. Choosing the same
    // machine again keeps the count.
    if (setting != st.iMachineSetting) st.iGoCount = 0;
    st.iMachineSetting = setting;
    accept();
}

} // namespace mockmill
