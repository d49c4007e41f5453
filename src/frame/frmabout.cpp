#include "frame/frmabout.h"

#include "frame/language.h"
#include "frame/reportfiles.h"
#include "frame/sysinfo.h"
#include "platform/msgbox.h"
#include "platform/twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>

namespace vx {

namespace {

// The design, in twips.
constexpr int DesignWidth = 5700;
constexpr int DesignHeight = 3660;
constexpr int SeparatorY = 1320;
constexpr int InfoTop[4] = {1440, 1680, 1920, 2160};
constexpr int InfoHeight = 192;
constexpr int FrameTop = 2400;
constexpr int FrameHeight = 1200;

const char* const ApplicationTitle = "Varidex";
const char* const CopyrightNotice = "Copyright \u00A9 the Varidex developers";

} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->installEventFilter(this);
    txtAppName = new QLineEdit(this);
    txtAppName->setObjectName(QStringLiteral("txtAppName"));
    txtAppName->setReadOnly(true);
    txtAppName->setFrame(false);
    QFont big = txtAppName->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 2);
    txtAppName->setFont(big);
    lblRelease = new QLabel(QStringLiteral("Release:"), this);
    lblRelease->setObjectName(QStringLiteral("lblRelease"));
    txtVersion = new QLineEdit(this);
    txtVersion->setObjectName(QStringLiteral("txtVersion"));
    txtVersion->setReadOnly(true);
    txtVersion->setFrame(false);
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setProperty("idx", 0);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    for (int i = 0; i < 4; ++i) {
        lblInfo[i] = new QLabel(QStringLiteral("lblInfo(%1)").arg(i + 1), this);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo"));
        lblInfo[i]->setProperty("idx", i + 1);
        lblInfo[i]->setTextFormat(Qt::PlainText);
        QFont f = lblInfo[i]->font();
        f.setPointSize(8);
        lblInfo[i]->setFont(f);
    }
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblCopyright = new QLabel(Frame1);
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    lblCopyright->setWordWrap(true);
    lblCopyright->setTextFormat(Qt::PlainText);
    Line2 = new QFrame(Frame1);
    Line2->setObjectName(QStringLiteral("Line1"));
    Line2->setProperty("idx", 1);
    Line2->setFrameShape(QFrame::HLine);
    Line2->setFrameShadow(QFrame::Sunken);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info"), Frame1);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("&OK"), Frame1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    place(Picture1, 240, 240, 540, 540);
    place(txtAppName, 1020, 240, 4440, 315);
    place(lblRelease, 1020, 720, 900, 255);
    place(txtVersion, 1980, 690, 1500, 315);
    place(Line1, 240, SeparatorY, 5220, 30);
    for (int i = 0; i < 4; ++i) place(lblInfo[i], 240, InfoTop[i], 5220, InfoHeight);
    place(lblCopyright, 240, 60, 5220, 420);
    place(Line2, 240, 540, 5220, 30);
    place(cmdSysInfo, 2700, 660, 1320, 420);
    place(cmdOK, 4140, 660, 1320, 420);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });

    // Load.
    miInfoGap = FrameTop - (InfoTop[3] + InfoHeight);
    miBottomGap = DesignHeight - (FrameTop + FrameHeight);
    m_frameTop = FrameTop;
    m_height = DesignHeight;
    bHideOnOK = false;
    const QString title = QString::fromLatin1(ApplicationTitle);
    sCaption = uiText("ABTcap", "About") + u' ' + title;
    sAppName = title;
    sCopyright = QString::fromUtf8(CopyrightNotice);
    sVersion = ProductVersionNumber();
    for (QLabel* l : lblInfo) l->clear();
    applyGeometry();
}

void frmAbout::place(QWidget* w, int left, int top, int width, int height) {
    const int dpi = logicalDpiX();
    w->setGeometry(twipsToPixels(left, dpi), twipsToPixels(top, dpi), twipsToPixels(width, dpi),
                   twipsToPixels(height, dpi));
}

void frmAbout::applyGeometry() {
    place(Frame1, 0, m_frameTop, DesignWidth, FrameHeight);
    const int dpi = logicalDpiX();
    setFixedSize(twipsToPixels(DesignWidth, dpi), twipsToPixels(m_height, dpi));
}

void frmAbout::UpdateForm() {
    setWindowTitle(sCaption);
    txtAppName->setText(sAppName);
    lblCopyright->setText(sCopyright);
    const bool version = !sVersion.trimmed().isEmpty();
    if (version) txtVersion->setText(sVersion);
    txtVersion->setVisible(version);
    lblRelease->setVisible(version);
    const QString* lines[4] = {&sInfo1, &sInfo2, &sInfo3, &sInfo4};
    int last = 0;
    for (int i = 0; i < 4; ++i) {
        lblInfo[i]->setText(*lines[i]);
        if (!lines[i]->isEmpty()) last = i + 1;
    }
    m_frameTop = last == 0 ? SeparatorY + miInfoGap : InfoTop[last - 1] + InfoHeight + miInfoGap;
    m_height = m_frameTop + FrameHeight + miBottomGap;
    applyGeometry();
}

QPoint frmAbout::PlaceOver(const QRect& owner, const QSize& box, const QRect& screen) {
    int top = owner.top() + owner.height() / 2 - box.height() / 2;
    int left = owner.left() + owner.width() / 2 - box.width() / 2;
    if (box.width() <= screen.width()) {
        if (left + box.width() > screen.right() + 1) left = screen.right() + 1 - box.width();
        if (left < screen.left()) left = screen.left();
    }
    if (box.height() <= screen.height()) {
        if (top + box.height() > screen.bottom() + 1) top = screen.bottom() + 1 - box.height();
        if (top < screen.top()) top = screen.top();
    }
    return {left, top};
}

void frmAbout::PlaceOverOwner(QWidget* owner) {
    if (!owner) return;
    QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    move(PlaceOver(owner->frameGeometry(), frameGeometry().size(), screen->geometry()));
}

void frmAbout::ProcessForm(QWidget* owner) {
    UpdateForm();
    PlaceOverOwner(owner);
    exec();
}

void frmAbout::cmdOK_Click() {
    if (bHideOnOK)
        hide();
    else
        close();
}

void frmAbout::StartSysInfo() {
    const QString tool = FindSystemInfoTool(qEnvironmentVariable("PATH"));
    if (!tool.isEmpty() && QProcess::startDetached(tool, {})) return;
    PlainBox(uiText("ABTmsg1", "System Information Is Unavailable At This Time"));
}

void frmAbout::ShowCredits() {
    const QString title =
        QStringLiteral("The %1 Development Team").arg(QString::fromLatin1(ApplicationTitle));
    const QString text =
        sWorkers.trimmed().isEmpty()
            ? uiText("ABTmsg2", "Varidex is designed, written and tested by a small team of "
                                "engineers and statisticians who work in industrial quality.")
            : sWorkers;
    ui().show(BoxKind::Info, title, text);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(event);
        const auto both = Qt::ControlModifier | Qt::ShiftModifier;
        if (m->button() == Qt::LeftButton && (m->modifiers() & both) == both) ShowCredits();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vx
