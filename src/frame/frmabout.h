#pragma once
// frmAbout: the About box. The program's name, version and copyright notice,
// up to four information lines, the system-information tool, and the credits
// behind a Ctrl+Shift click on the picture.
//
// Every text shown is a public field: the caller loads the box (which fills
// the fields with the program's own), may change them, then calls
// ProcessForm. The lower panel always sits the design distance below the
// last information line in use, and the window grows or shrinks with it; the
// box keeps its design geometry in twips for that.

#include <QDialog>
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vx {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // ---- public fields ----
    QString sCaption;
    QString sAppName;
    QString sCopyright;
    QString sVersion;
    QString sInfo1, sInfo2, sInfo3, sInfo4;
    QString sWorkers;
    bool bHideOnOK = false;

    // UpdateForm, PlaceOverOwner, then the box modally until it is closed or hidden.
    void ProcessForm(QWidget* owner);
    // The fields into the controls; the lower panel and the window fitted to
    // the information lines.
    void UpdateForm();
    // Starts the system-information tool, or says that there is none.
    void StartSysInfo();

    // Where the box goes over its owner: centred, then moved inside the
    // screen on each axis where it fits.
    static QPoint PlaceOver(const QRect& owner, const QSize& box, const QRect& screen);

    // ---- controls ----
    QLabel* Picture1 = nullptr;
    QLineEdit* txtAppName = nullptr;
    QLabel* lblRelease = nullptr;
    QLineEdit* txtVersion = nullptr;
    QFrame* Line1 = nullptr;
    QLabel* lblInfo[4] = {}; // elements 1 to 4 at 0 to 3
    QFrame* Frame1 = nullptr;
    QLabel* lblCopyright = nullptr;
    QFrame* Line2 = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    QPushButton* cmdOK = nullptr;

    // The lower panel's top and the window's height, in twips.
    int frameTopTwips() const { return m_frameTop; }
    int heightTwips() const { return m_height; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceOverOwner(QWidget* owner);
    void ShowCredits();
    void cmdOK_Click();
    void place(QWidget* w, int left, int top, int width, int height);
    void applyGeometry();

    int miInfoGap = 0;
    int miBottomGap = 0;
    int m_frameTop = 0;
    int m_height = 0;
};

} // namespace vx
