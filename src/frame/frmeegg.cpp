#include "frame/frmeegg.h"

#include "platform/twips.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <chrono>

namespace vx {

namespace {

// Design sizes of the picture, in twips.
constexpr int PictureWidth = 4695;
constexpr int PictureHeight = 3135;
// The picture grows at a pace the eye can follow, two rows at each tick,
// whatever the machine's speed: a whole picture takes a few seconds.
constexpr int RowsPerTick = 2;
constexpr int TickMs = 20;

const QRgb BackgroundColour = qRgb(255, 255, 255);

} // namespace

QStringList frmEEgg::presetRules() {
    return {QStringLiteral("0303132022"), QStringLiteral("3002002013"), QStringLiteral("2202022111"),
            QStringLiteral("2103232330"), QStringLiteral("2110112222"), QStringLiteral("0220213302"),
            QStringLiteral("3120202302"), QStringLiteral("0202310203"), QStringLiteral("1023200131"),
            QStringLiteral("3003323221")};
}

frmEEgg::frmEEgg(QWidget* parent)
    : QDialog(parent),
      m_random(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())) {
    setObjectName(QStringLiteral("frmEEgg"));
    setWindowTitle(QStringLiteral("Varidex for Windows - Relaxation"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    const int dpi = logicalDpiX();
    picFun = new QLabel(this);
    picFun->setObjectName(QStringLiteral("picFun"));
    picFun->setFixedSize(twipsToPixels(PictureWidth, dpi), twipsToPixels(PictureHeight, dpi));
    lbl1 = new QLabel(QStringLiteral("Rule"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    txtRule = new QLineEdit(this);
    txtRule->setObjectName(QStringLiteral("txtRule"));
    txtRule->setMaxLength(10);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setFamilies({QStringLiteral("Courier New"), mono.family()});
    txtRule->setFont(mono);
    txtRule->installEventFilter(this);
    lbl1->setBuddy(txtRule);
    cmdGo = new QPushButton(QStringLiteral("Go!"), this);
    cmdGo->setObjectName(QStringLiteral("cmdGo"));
    cmdUser = new QPushButton(QStringLiteral("Let me try"), this);
    cmdUser->setObjectName(QStringLiteral("cmdUser"));
    cmdExit = new QPushButton(QStringLiteral("I'm done"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {cmdGo, cmdUser, cmdExit}) b->setAutoDefault(false);
    txtMarquee = new QLineEdit(this);
    txtMarquee->setObjectName(QStringLiteral("txtMarquee"));
    txtMarquee->setReadOnly(true);
    txtMarquee->setFocusPolicy(Qt::NoFocus);
    QPalette white = txtMarquee->palette();
    white.setColor(QPalette::Base, Qt::white);
    txtMarquee->setPalette(white);

    auto* rule = new QHBoxLayout;
    rule->addWidget(lbl1);
    rule->addWidget(txtRule);
    rule->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdGo);
    buttons->addWidget(cmdUser);
    buttons->addWidget(cmdExit);
    auto* layout = new QGridLayout(this);
    layout->addWidget(picFun, 0, 0);
    layout->addLayout(rule, 1, 0);
    layout->addWidget(txtMarquee, 2, 0);
    layout->addLayout(buttons, 3, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
    connect(cmdUser, &QPushButton::clicked, this, [this] { cmdUser_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });

    m_draw = new QTimer(this);
    m_draw->setInterval(TickMs);
    connect(m_draw, &QTimer::timeout, this, [this] { drawRows(); });
    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->setInterval(330);
    connect(tmr1, &QTimer::timeout, this, [this] { scroll(); });

    // Load.
    m_picture = QImage(picFun->width(), picFun->height(), QImage::Format_RGB32);
    m_picture.fill(BackgroundColour);
    picFun->setPixmap(QPixmap::fromImage(m_picture));
    const QStringList presets = presetRules();
    const auto index = std::uniform_int_distribution<int>(0, int(presets.size()) - 1)(m_random);
    m_marquee = QString(16, u' ') +
                QStringLiteral("Varidex - designed experiments for industrial quality. "
                               "Thank you for taking a break with us.");
    txtMarquee->setText(m_marquee);
    tmr1->start();
    txtRule->setText(presets.at(index));
    m_running = 1;
}

bool frmEEgg::drawing() const {
    return m_draw->isActive();
}

QString frmEEgg::RandomRule() {
    std::uniform_int_distribution<int> digit(0, 3);
    QString rule;
    do {
        rule.clear();
        for (int i = 0; i < 10; ++i) rule += QChar(u'0' + digit(m_random));
    } while (rule.at(0) == rule.at(1));
    return rule;
}

void frmEEgg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window's first activation acts as a click on Go.
    if (m_started) return;
    m_started = true;
    QTimer::singleShot(0, this, [this] { cmdGo_Click(); });
}

void frmEEgg::cmdGo_Click() {
    const QString rule = txtRule->text();
    if (!IsAutomatonRule(rule)) return;
    m_running = 1;
    startPicture(rule);
}

void frmEEgg::cmdUser_Click() {
    m_running = 0;
    if (drawing()) {
        // The row being drawn is complete: drawing stops between rows.
        m_draw->stop();
        txtRule->clear();
    }
    txtRule->setFocus();
}

void frmEEgg::cmdExit_Click() {
    accept();
}

void frmEEgg::done(int result) {
    m_running = 0;
    m_draw->stop();
    tmr1->stop();
    QDialog::done(result);
}

void frmEEgg::startPicture(const QString& rule) {
    m_rule = rule;
    m_picture.fill(BackgroundColour);
    m_row = FirstAutomatonRow(m_picture.width());
    for (int x = 0; x < m_picture.width(); ++x)
        m_picture.setPixel(x, 0, AutomatonColour(m_row[static_cast<std::size_t>(x)]).rgb());
    m_y = 1;
    picFun->setPixmap(QPixmap::fromImage(m_picture));
    m_draw->start();
}

void frmEEgg::finishPicture() {
    while (m_y < m_picture.height()) {
        m_row = NextAutomatonRow(m_rule, m_row);
        for (int x = 0; x < m_picture.width(); ++x) {
            const int8_t c = m_row[static_cast<std::size_t>(x)];
            m_picture.setPixel(x, m_y, c == Background ? BackgroundColour : AutomatonColour(c).rgb());
        }
        ++m_y;
    }
}

void frmEEgg::drawRows() {
    for (int rows = 0; rows < RowsPerTick && m_y < m_picture.height(); ++rows) {
        m_row = NextAutomatonRow(m_rule, m_row);
        for (int x = 0; x < m_picture.width(); ++x) {
            const int8_t c = m_row[static_cast<std::size_t>(x)];
            m_picture.setPixel(x, m_y, c == Background ? BackgroundColour : AutomatonColour(c).rgb());
        }
        ++m_y;
    }
    picFun->setPixmap(QPixmap::fromImage(m_picture));
    if (m_y >= m_picture.height()) pictureDone();
}

void frmEEgg::pictureDone() {
    m_draw->stop();
    if (m_running == 1) {
        const QString rule = RandomRule();
        txtRule->setText(rule);
        startPicture(rule);
    } else {
        txtRule->clear();
    }
}

void frmEEgg::scroll() {
    if (m_marquee.isEmpty()) return;
    m_marquee = m_marquee.mid(1) + m_marquee.left(1);
    txtMarquee->setText(m_marquee);
}

bool frmEEgg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtRule && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) return false;
        const QString t = k->text();
        // Only the digits of a rule are typed; keys that type nothing (arrows) move as usual.
        if (!t.isEmpty() && t.at(0).isPrint()) return t.size() != 1 || t.at(0) < u'0' || t.at(0) > u'3';
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vx
