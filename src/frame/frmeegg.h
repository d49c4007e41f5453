#pragma once
// frmEEgg: the relaxation window. A cellular automaton of four colours drawn
// one generation per pixel row from a ten-digit rule, one rule after another,
// while a credits line scrolls by underneath.
//
// The picture is drawn from a timer, a few rows at a time, so the window
// stays live: Go starts again from a cleared picture with the rule in the
// box, "Let me try" stops at the end of the row being drawn and empties the
// box for a rule of the user's, "I'm done" stops and closes.

#include "frame/automaton.h"

#include <QDialog>
#include <QImage>
#include <random>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace vx {

class frmEEgg : public QDialog {
    Q_OBJECT
public:
    explicit frmEEgg(QWidget* parent = nullptr);

    QLabel* picFun = nullptr;
    QLabel* lbl1 = nullptr;
    QLineEdit* txtRule = nullptr;
    QPushButton* cmdGo = nullptr;
    QPushButton* cmdUser = nullptr;
    QPushButton* cmdExit = nullptr;
    QLineEdit* txtMarquee = nullptr;
    QTimer* tmr1 = nullptr;

    void cmdGo_Click();
    void cmdUser_Click();
    void cmdExit_Click();

    // 1 while rules are being drawn one after another.
    int running() const { return m_running; }
    // True while a picture is being drawn.
    bool drawing() const;
    // The picture as drawn so far.
    const QImage& picture() const { return m_picture; }
    // Draws the rest of the picture at once (tests).
    void finishPicture();
    // A new rule of ten random digits 0 to 3 whose first two differ.
    QString RandomRule();

    static QStringList presetRules();

    // Every way out (I'm done, Escape, the close box) stops the drawing.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startPicture(const QString& rule);
    void drawRows();
    void pictureDone();
    void scroll();

    QImage m_picture;
    QString m_rule;
    AutomatonRow m_row;
    int m_y = 0;
    int m_running = 0;
    bool m_started = false;
    QString m_marquee;
    QTimer* m_draw = nullptr;
    std::mt19937 m_random;
};

} // namespace vx
