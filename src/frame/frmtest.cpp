/*
 * Builds a grid of small test groups, each with input boxes, a button and a result label, and ties
 * each button to one statistics routine or to the panel's random generator. The constructor does
 * it all in order: the group helper creates the widgets and stores them in the public members, the
 * onClick helper connects them, and the generator is seeded last. On a click, entry reads the
 * boxes as float, whole narrows where a routine wants a 16-bit integer, and the result is
 * formatted into the label. Bad input throws, and Guarded surrounds each handler.
 */
#include "frame/frmtest.h"

#include "frame/formhelpers.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/vxerror.h"
#include "stats/fdist.h"
#include "stats/normaldist.h"
#include "stats/stattables.h"
#include "stats/tdist.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <cmath>
#include <functional>
#include <random>

namespace vx {

namespace {

constexpr float Alpha = 0.1f;

// The number in a box; an error that names the box's label when it holds none.
float entry(const QLineEdit* box, const QString& label) {
    // Infinity and NaN are refused along with text that is no number. The throw comes before the
    // handler sets its label, so the previous result stays on show. The cast to float keeps about
    // seven significant digits.
    const auto v = num::userNumber(box->text());
    if (!v || !std::isfinite(*v))
        throw VxError(ErrInvalidCall, QStringLiteral("%1 is not a number").arg(label.trimmed()));
    return static_cast<float>(*v);
}

QString single(float x) {
    return num::userSingleText(x);
}

// A routine can report "no value" in two ways, with an empty optional or with the MissingValue
// marker; both show as a dash.
QString orDash(std::optional<float> v) {
    return v && *v != MissingValue ? single(*v) : QStringLiteral(" -");
}

// A value that does not convert to 16 bits raises an error instead of reaching the table reader as
// a wrong number.
int16_t whole(float x) {
    const auto v = num::toInt16(x);
    if (!v) throw VxError(ErrOverflow, QStringLiteral("Overflow"));
    return *v;
}

} // namespace

frmTest::frmTest(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTest"));
    setWindowTitle(QStringLiteral("Test the Stats and Table Routines (alpha fixed at 0.1)"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* grid = new QGridLayout(this);
    int groups = 0;

    // One group: its heading, the labelled boxes, "Do It!" and the result.
    struct Box {
        const char* label;
        const char* name;
        QLineEdit** box;
    };
    // The widgets go out through addresses of member pointers, so a group call must come before
    // the onClick call that uses its button. The last two parameters are for a group with a second
    // result and may be left out.
    const auto group = [&](const char* heading, std::initializer_list<Box> boxes,
                           QPushButton** button, const char* buttonName, const char* resultLabel,
                           const char* resultName, QLabel** result, QLabel** first = nullptr,
                           const char* firstName = nullptr) {
        auto* g = new QGroupBox(QString::fromLatin1(heading), this);
        // Children inherit the group box's font, so each one below is set back to the dialog's own
        // font and just the heading stays bold.
        QFont bold = g->font();
        bold.setBold(true);
        g->setFont(bold);
        auto* form = new QGridLayout(g);
        int row = 0;
        for (const Box& b : boxes) {
            auto* label = new QLabel(QString::fromLatin1(b.label), g);
            label->setFont(font());
            *b.box = named(new QLineEdit(g), b.name);
            (*b.box)->setFont(font());
            label->setBuddy(*b.box);
            form->addWidget(label, row, 0);
            form->addWidget(*b.box, row++, 1);
        }
        *button = named(new QPushButton(QStringLiteral("Do It!"), g), buttonName);
        (*button)->setFont(font());
        (*button)->setAutoDefault(false);
        form->addWidget(*button, row++, 0, 1, 2);
        if (first) {
            // A result of its own line, under the button.
            *first = named(new QLabel(g), firstName);
            (*first)->setFont(font());
            (*first)->setTextInteractionFlags(Qt::TextSelectableByMouse);
            form->addWidget(*first, row++, 0, 1, 2);
        }
        auto* caption = new QLabel(QString::fromLatin1(resultLabel), g);
        caption->setFont(font());
        *result = named(new QLabel(g), resultName);
        (*result)->setFont(font());
        (*result)->setTextInteractionFlags(Qt::TextSelectableByMouse);
        (*result)->setMinimumWidth(110);
        (*result)->setWordWrap(true); // the shuffled ten take more than one line
        form->addWidget(caption, row, 0);
        form->addWidget(*result, row, 1);
        // Four groups to a row, in the order of the calls: t-prob is the sixth, so groups is 5 and
        // it lands in row 1, column 1, counted from 0.
        grid->addWidget(g, groups / 4, groups % 4);
        ++groups;
        return g;
    };

    group("Read Table D", {{"v = ", "Text1", &Text1}, {"k = ", "Text2", &Text2}}, &Command1,
          "Command1", "H = ", "Label4", &Label4);
    group("Read Table F", {{"v1=", "txtv1", &txtv1}, {"v2=", "txtv2", &txtv2}}, &cmdF, "cmdF",
          "F=", "lblF", &lblF);
    group("Compute t-Value", {{"v=", "Text3", &Text3}}, &cmdt, "cmdt", "t =", "lblt", &lblt);
    group("Normal probability", {{"z=", "txtZ", &txtZ}}, &cmdGetNProb, "cmdGetNProb",
          "Probability", "lblProb", &lblProb);
    group("Random", {}, &cmdRandom, "cmdRandom", "Sort 1 - 10:", "lbl1210", &lbl1210, &lblRnd,
          "lblRnd");
    group("t-prob", {{"v=", "txtv9", &txtv9}, {"t=", "txtt9", &txtt9}}, &cmdt9, "cmdt9",
          "t-Prob", "lblt9b", &lblt9b);
    group("F-prob",
          {{"v1=", "txtFv1", &txtFv1}, {"v2=", "txtFv2", &txtFv2}, {"F=", "txtfval", &txtfval}},
          &cmdDoItFprob, "cmdDoItFprob", "Probability", "lblfprob", &lblfprob);
    group("F-value",
          {{"v1=", "txtfvv1", &txtfvv1}, {"v2=", "txtfvv2", &txtfvv2}, {"P=", "txtfvp", &txtfvp}},
          &cmdDoItfVal, "cmdDoItfVal", "F-value", "lblfval", &lblfval);
    txtfvp->setPlaceholderText(QStringLiteral(">=0.5"));

    // The inner lambda copies tag and fn because it runs long after the constructor and its locals
    // are gone. Copying the tag's pointer is enough, as the tags are string literals.
    const auto onClick = [this](QPushButton* b, const char* tag, std::function<void()> fn) {
        connect(b, &QPushButton::clicked, this,
                [tag, fn] { Guarded(QString::fromLatin1(tag), fn); });
    };
    onClick(Command1, "Command1", [this] {
        float h = 0;
        // The value comes back through h, which counts only when the call returns true; otherwise
        // the label gets a dash.
        const bool ok = ReadTableD(Alpha, entry(Text1, QStringLiteral("v")),
                                   whole(entry(Text2, QStringLiteral("k"))), h);
        Label4->setText(ok ? single(h) : QStringLiteral(" -"));
    });
    onClick(cmdF, "cmdF", [this] {
        lblF->setText(orDash(
            ReadTableF(Alpha, entry(txtv1, QStringLiteral("v1")), entry(txtv2, QStringLiteral("v2")))));
    });
    onClick(cmdt, "cmdt", [this] {
        // Alpha comes second here, whereas the two table readers above take it first.
        lblt->setText(orDash(ReadtPercent(whole(entry(Text3, QStringLiteral("v"))), Alpha)));
    });
    onClick(cmdGetNProb, "cmdGetNProb",
            [this] { lblProb->setText(single(NormalProb(entry(txtZ, QStringLiteral("z"))))); });
    onClick(cmdRandom, "cmdRandom", [this] {
        lblRnd->setText(single(m_random.GetRnd()));
        QStringList sorted;
        // Ten draws match the 10 given to Init at the end of the constructor. They are listed in
        // the order they come; nothing here sorts them.
        for (int i = 0; i < 10; ++i) sorted << QString::number(m_random.GetNextInSequence());
        lbl1210->setText(sorted.join(QStringLiteral(", ")));
    });
    onClick(cmdt9, "cmdt9", [this] {
        // The statistic goes first and the degrees of freedom after it, the reverse of the boxes
        // on screen. The F handlers below do the same with F and P. Both arguments are floats, so
        // a swap would compile unnoticed.
        const double p = TProb(entry(txtt9, QStringLiteral("t")), entry(txtv9, QStringLiteral("v")));
        // This probability is kept as a double and written with 15 as the precision, while the
        // normal and F probabilities pass through single as float.
        lblt9b->setText(num::userText(num::generalText(p, 15)));
    });
    onClick(cmdDoItFprob, "cmdDoItFprob", [this] {
        lblfprob->setText(single(FProb(entry(txtfval, QStringLiteral("F")),
                                       entry(txtFv1, QStringLiteral("v1")),
                                       entry(txtFv2, QStringLiteral("v2")))));
    });
    onClick(cmdDoItfVal, "cmdDoItfVal", [this] {
        lblfval->setText(single(FValue(entry(txtfvp, QStringLiteral("P")),
                                       entry(txtfvv1, QStringLiteral("v1")),
                                       entry(txtfvv2, QStringLiteral("v2")))));
    });

    // A generator of the panel's own, seeded from the clock.
    std::mt19937 clock(static_cast<unsigned>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    const double u = std::uniform_real_distribution<double>(0.0, 1.0)(clock);
    // u is at least 0 and below 1, and the cast drops the fraction, so the seed lies between 0 and
    // 32766: u = 0.5 gives 16383.5 and so 16383. The local generator serves for this one draw, and
    // the Random group uses m_random from then on.
    m_random.Init(static_cast<int32_t>(32767 * u), 10);
}

} // namespace vx
