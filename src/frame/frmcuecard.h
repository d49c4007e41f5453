#pragma once
// The cue-card window: one card's title and text on a light-yellow card. It
// goes away as soon as the user turns to another window of the program.

#include <QDialog>

class QLabel;

namespace vx {

class frmCueCard : public QDialog {
    Q_OBJECT
public:
    explicit frmCueCard(QWidget* parent = nullptr);

    // Lays the card out for `cueText`: the title, "|", and the text after
    // one leading blank.
    void LoadCard(const QString& cueText);

    // Shows the card held in CueText, afresh: style 0 modeless, 1 modal.
    // A card still on show is closed first.
    static void ShowCard(int style);
    // The card on show, if any.
    static frmCueCard* current();

    QLabel* lblCueText;

protected:
    void changeEvent(QEvent* event) override;

private:
    bool m_wasActive = false;
};

} // namespace vx
