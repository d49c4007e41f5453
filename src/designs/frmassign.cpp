/*
 * Lets the user pair each letter with a factor by clicking labels, and reorders the study's
 * factors on OK. The constructor builds the fixed controls, then LoadAssign adds one letter label
 * and one factor label per study factor and sizes the table to match. Clicks on those labels reach
 * lblCon_Click and lblFactor_Click through eventFilter; both work on m_table, and paintColours
 * shows the result. The study's factor order is not touched until cmdOK_Click applies the complete
 * table.
 */
#include "designs/frmassign.h"

#include "frame/formhelpers.h"
#include "frame/language.h"
#include "model/coefcode.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "platform/twips.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx {

namespace {

// Sizes are in twips, 1440 to the inch: at 96 dots per inch a row of 480 is 32 pixels, so the
// third pair of labels starts at y = 64.
constexpr int RowTwips = 480;
constexpr int LabelHeightTwips = 330;
constexpr int LetterWidthTwips = 1500;
constexpr int FactorLeftTwips = 3600;
constexpr int FactorWidthTwips = 2400;

// The map the labels stand on; it draws the line of every assigned letter
// from the middle of its label's right edge to the middle of its factor's
// left edge.
class AssignMap : public QWidget {
public:
    // Only the reference is stored here, as the form is still under construction when it creates
    // the map.
    explicit AssignMap(const frmAssign& owner, QWidget* parent) : QWidget(parent), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette().color(QPalette::WindowText), 2));
        const FactorAssignment& t = m_owner.assignment();
        for (int i = 1; i <= t.letters(); ++i) {
            // An unassigned letter has factorOf 0, and without this skip its line would run to the
            // hidden label 0.
            if (!m_owner.lineShown(i)) continue;
            const QRect from = m_owner.lblCon[size_t(i)]->geometry();
            const QRect to = m_owner.lblFactor[size_t(t.factorOf(i))]->geometry();
            // QRect::right() is the last pixel inside the label, hence the + 1: a label at x = 0
            // and 100 wide gives 99, and the line starts at 100.
            p.drawLine(QPoint(from.right() + 1, from.center().y()),
                       QPoint(to.left(), to.center().y()));
        }
    }

private:
    const frmAssign& m_owner;
};

QLabel* arrayLabel(const QString& caption, const char* name, int idx, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    // eventFilter reads this property, with the object name, to learn which label was pressed.
    l->setProperty("idx", idx);
    // setBack changes the Window colour, which a child label paints only when it fills its own
    // background.
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setAlignment(Qt::AlignCenter);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

void setBack(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, c);
    l->setPalette(p);
}

} // namespace

frmAssign::frmAssign(Study& study, QWidget* parent)
    : ModalDialog(QStringLiteral("frmAssign"), 93, parent), m_study(study) {
    setWindowTitle(QStringLiteral("Assign factors"));
    lbl1 = new QLabel(QStringLiteral("Click on the map below to assign factors to contrasts"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl2 = new QLabel(QStringLiteral("Assignments"), this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    lstAssigned = new QListWidget(this);
    lstAssigned->setObjectName(QStringLiteral("lstAssigned"));
    lbl2->setBuddy(lstAssigned);
    cmdReset = makeButton("cmdReset", QStringLiteral("Reset"));
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);
    m_map = new AssignMap(*this, this);
    // Index 0 of both vectors is a placeholder, so that letter i and factor i stand at index i.
    // LoadAssign takes the default colours from it and then hides it.
    lblCon.push_back(arrayLabel(QStringLiteral("Contrast"), "lblCon", 0, m_map));
    lblFactor.push_back(arrayLabel(QStringLiteral("Factor"), "lblFactor", 0, m_map));

    auto* side = new QVBoxLayout;
    side->addWidget(lbl2);
    side->addWidget(lstAssigned, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_map, 1);
    body->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdReset);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl1);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    onClick(cmdReset, QStringLiteral("AssignReset"), [this] { cmdReset_Click(); });
    onClick(cmdOK, QStringLiteral("AssignOK"), [this] { cmdOK_Click(); });

    Guarded(QStringLiteral("LoadAssign"), [&] { LoadAssign(); });
    // Centring comes after loading, when the map's minimum size has been set.
    if (parentWidget()) CentreForm(this, parentWidget()->window());
}

void frmAssign::LoadAssign() {
    setWindowTitle(uiText("ASScap", "Assign factors to letters"));
    translate();
    m_conColour = lblCon[0]->palette().color(QPalette::Window);
    m_factorColour = lblFactor[0]->palette().color(QPalette::Window);
    lblCon[0]->hide();
    lblFactor[0]->hide();
    const int k = m_study.Factors.count();
    const int dx = logicalDpiX(), dy = logicalDpiY();
    const int step = twipsToPixels(RowTwips, dy);
    const int h = twipsToPixels(LabelHeightTwips, dy);
    const QString contrast = uiText("Contrast", "Contrast");
    for (int i = 1; i <= k; ++i) {
        // Appended in study order, so factor j is at j - 1, as assignmentList expects.
        m_names << m_study.GetFactorName(i);
        QLabel* c = arrayLabel(contrast + u' ' + coef::contrastLetter(i), "lblCon", i, m_map);
        c->setGeometry(0, (i - 1) * step, twipsToPixels(LetterWidthTwips, dx), h);
        QLabel* f = arrayLabel(m_names.last(), "lblFactor", i, m_map);
        f->setGeometry(twipsToPixels(FactorLeftTwips, dx), (i - 1) * step,
                       twipsToPixels(FactorWidthTwips, dx), h);
        c->installEventFilter(this);
        f->installEventFilter(this);
        lblCon.push_back(c);
        lblFactor.push_back(f);
    }
    m_map->setMinimumSize(twipsToPixels(FactorLeftTwips + FactorWidthTwips, dx) + 2,
                          std::max(1, k) * step);
    m_table.reset(k);
    // Empties the list and gives the labels their first colours; its own table reset keeps the k
    // letters set just before.
    cmdReset_Click();
}

bool frmAssign::eventFilter(QObject* watched, QEvent* event) {
    // QLabel has no plain click signal, so the press itself is handled. Qt reports the second
    // press of a double click as a different event type, which goes on to the base class.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const int idx = watched->property("idx").toInt();
        if (watched->objectName() == u"lblCon") {
            Guarded(QStringLiteral("lblCon_Click"), [&] { lblCon_Click(idx); });
            return true;
        }
        if (watched->objectName() == u"lblFactor") {
            Guarded(QStringLiteral("lblFactor_Click"), [&] { lblFactor_Click(idx); });
            return true;
        }
    }
    return ModalDialog::eventFilter(watched, event);
}

void frmAssign::paintColours() {
    // LoadAssign adds to both vectors together, so one index serves both.
    for (int i = 1; i < int(lblCon.size()); ++i) {
        setBack(lblCon[size_t(i)], i == m_table.selected() ? QColor(255, 255, 255) : m_conColour);
        setBack(lblFactor[size_t(i)], m_factorColour);
    }
    // The lines belong to the map, not to the labels, so it needs a repaint of its own.
    m_map->update();
}

void frmAssign::cmdReset_Click() {
    m_table.reset();
    lstAssigned->clear();
    paintColours();
}

void frmAssign::lblCon_Click(int i) {
    m_table.selectLetter(i);
    paintColours();
}

void frmAssign::lblFactor_Click(int j) {
    // After a refusal nothing is redrawn, and a picked letter stays white and ready for another
    // factor.
    if (!m_table.assignFactor(j)) return;
    // The list is rebuilt whole, since moving a letter to another factor replaces its entry
    // instead of adding one.
    lstAssigned->clear();
    lstAssigned->addItems(m_table.assignmentList(m_names));
    paintColours();
}

void frmAssign::cmdOK_Click() {
    // apply raises on an incomplete table; testing first gives the user a message and keeps the
    // window open with the pairs made so far.
    if (!m_table.complete()) {
        ErrorBox(uiText("ASSerr1", "Every letter must be assigned to a factor."));
        return;
    }
    m_table.apply(m_study);
    accept();
}

} // namespace vx
