#include "frame/frmcuecard.h"

#include "frame/appstate.h"
#include "frame/cuecards.h"
#include "frame/formhelpers.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace vx {

namespace {

// Design sizes in twips (1440 to the inch).
constexpr int InnerWidthTwips = 7515;
constexpr int MarginTwips = 120;

const QColor CardBackground(0xFF, 0xFF, 0xC0);
const QColor CardText(0x00, 0x00, 0xFF);

QPointer<frmCueCard>& shownCard() {
    static QPointer<frmCueCard> card;
    return card;
}

} // namespace

frmCueCard::frmCueCard(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmCueCard"));
    setWindowTitle(QStringLiteral("Cue Card"));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CardBackground);
    pal.setColor(QPalette::WindowText, CardText);
    setPalette(pal);
    setAutoFillBackground(true);

    lblCueText = new QLabel(this);
    lblCueText->setObjectName(QStringLiteral("lblCueText"));
    lblCueText->setWordWrap(true);
    lblCueText->setTextFormat(Qt::PlainText);
    lblCueText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblCueText->setPalette(pal);
    lblCueText->setAutoFillBackground(true);
}

void frmCueCard::LoadCard(const QString& cueText) {
    const auto px = [this](int twips) { return twips * logicalDpiX() / 1440; };
    QFont font = lblCueText->font();
    font.setPointSize(8 + 2 * settings().CardFontSize);
    lblCueText->setFont(font);

    const int margin = px(MarginTwips);
    const int labelWidth = px(InnerWidthTwips) - 2 * margin;
    lblCueText->clear();

    const qsizetype bar = cueText.indexOf(u'|');
    QString text;
    if (bar >= 0) {
        setWindowTitle(cueText.left(bar));
        text = cueText.mid(bar + 2);
    } else {
        text = cueText.mid(1);
    }
    lblCueText->setText(CardDisplayText(text));
    const int labelHeight = lblCueText->heightForWidth(labelWidth);
    lblCueText->setGeometry(margin, margin, labelWidth, labelHeight);
    setFixedSize(labelWidth + 2 * margin, labelHeight + 2 * margin);
}

frmCueCard* frmCueCard::current() {
    return shownCard();
}

void frmCueCard::ShowCard(int style) {
    if (shownCard()) shownCard()->close();
    QWidget* over = QApplication::activeWindow();
    auto* card = new frmCueCard(over);
    shownCard() = card;
    card->LoadCard(app().CueText);
    if (over)
        CentreForm(card, over);
    else
        CentreOnScreen(card);
    if (style == 1) {
        card->exec();
    } else {
        card->show();
        card->activateWindow();
    }
}

void frmCueCard::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow())
        m_wasActive = true;
    else if (m_wasActive)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

} // namespace vx
