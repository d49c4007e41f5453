#pragma once
// The simulator's About box.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace mockmill {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // The credits shown as the icon's tool tip after a key pressed with Alt.
    static QString creditsText();

    QLabel* picIcon = nullptr;
    QFrame* linVertical = nullptr;
    QLabel* lblVer = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // True when the key carried Alt and the credits were set.
    bool altKey(const QKeyEvent* e);
};

} // namespace mockmill
