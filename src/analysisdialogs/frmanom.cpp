/*
 * Lets the user edit the settings of an analysis of means and writes them into the study at OK.
 * The constructor builds the controls, wires them and then loads them from the stored AnomOptions.
 * The chart choice has no control that holds it: it lives in m_charts, which the picker replaces
 * and the label shows in words. At OK, options() gathers controls and working copy into one value,
 * which is validated before anything is stored.
 */
#include "analysisdialogs/frmanom.h"

#include "analysis/analysisoptions.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "model/analysiscodes.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "platform/texthelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <algorithm>

namespace vx {

namespace {

constexpr int HelpTopic = 110;
// The least width of the chart text, in pixels.
constexpr int ChartTextWidth = 300;

QLabel* labelOf(QWidget* parent, const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

// The edit signals are wired before the controls are filled, so loading marks the dialog changed.
// That is why endLoad() has to be the last step.
frmANOM::frmANOM(QWidget* parent)
    : AnalysisDialog(QStringLiteral("frmANOM"), HelpTopic, AnalysisANOM, true, parent) {
    setWindowTitle(QStringLiteral("ANOM analysis"));
    lbl4 = labelOf(this, "lbl4", "Alpha level");
    cmbAlpha = new QComboBox(this);
    cmbAlpha->setObjectName(QStringLiteral("cmbAlpha"));
    lbl4->setBuddy(cmbAlpha);
    lbl5 = labelOf(this, "lbl5", "Charts");
    lblCharts = labelOf(this, "lblCharts", "");
    lblCharts->setFrameShape(QFrame::StyledPanel);
    lblCharts->setWordWrap(true);
    cmdCharts = makeButton("cmdCharts", QStringLiteral("..."));
    cmdCharts->setToolTip(QStringLiteral("Select charts for display"));
    fraSG = new QGroupBox(QStringLiteral("Subgrouping for 1-Way ANOM"), this);
    fraSG->setObjectName(QStringLiteral("fraSG"));
    const char* captions[] = {" Runs in run order", " Ordered by the factor:"};
    // Both buttons have fraSG as parent, which makes them exclude each other. They share one
    // object name, so the idx property tells them apart.
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(captions[i]), fraSG);
        o->setObjectName(QStringLiteral("optSG"));
        o->setProperty("idx", i);
        optSG << o;
    }
    cmbSG = new QComboBox(fraSG);
    cmbSG->setObjectName(QStringLiteral("cmbSG"));
    auto* sg = new QGridLayout(fraSG);
    sg->addWidget(optSG[0], 0, 0, 1, 2);
    sg->addWidget(optSG[1], 1, 0);
    sg->addWidget(cmbSG, 1, 1);
    chkExclude = new QCheckBox(QStringLiteral(" Exclude points with out of control ranges"), this);
    chkExclude->setObjectName(QStringLiteral("chkExclude"));
    chk1in5 = new QCheckBox(QStringLiteral(" Label every 5th point on the x-axis"), this);
    chk1in5->setObjectName(QStringLiteral("chk1in5"));

    auto* alpha = new QHBoxLayout;
    alpha->addWidget(lbl4);
    alpha->addWidget(cmbAlpha);
    alpha->addStretch();
    auto* charts = new QHBoxLayout;
    charts->addWidget(lbl5, 0, Qt::AlignTop);
    // The scrolling box around the label is kept because reserveChartLines() sizes the box, not
    // the label inside it.
    charts->addWidget(lblChartsBox = ScrollingLabel(lblCharts, 2), 1);
    charts->addWidget(cmdCharts, 0, Qt::AlignTop);
    body()->addLayout(alpha);
    body()->addLayout(charts);
    body()->addWidget(fraSG);
    body()->addWidget(chkExclude);
    body()->addWidget(chk1in5);
    setMinimumWidth(420);

    watch(cmbAlpha);
    watch(cmbSG);
    watch(chkExclude);
    watch(chk1in5);
    for (QRadioButton* o : optSG) {
        watch(o);
        // A switch toggles both buttons, so this may run twice. It reads the state of optSG[1]
        // rather than the signal's argument, so it does not matter which button reported last.
        connect(o, &QRadioButton::toggled, this, [this] { cmbSG->setEnabled(optSG[1]->isChecked()); });
    }
    onClick(cmdCharts, QStringLiteral("frmANOM.cmdCharts"), [this] { cmdCharts_Click(); });

    // The load sequence.
    Study& s = study();
    const AnomOptions stored = AnomOptions::from(s);
    loadHeading("ANOMcap", "ANOM analysis:", stored.rvKey);
    fillAlphaList(cmbAlpha, {0.01f, 0.05f, 0.1f}, stored.alpha);
    m_charts = stored.charts;
    cmbSG->clear();
    for (const auto& f : s.Factors)
        ignoringErrors([&] { cmbSG->addItem(s.GetPFactorName(f->sText)); });
    // Stored 0 means run order and a stored n means the nth entry of the list. With four entries,
    // a stored 3 selects index 2, while a stored 6 gives 5, which is not below 4, and so selects
    // -1.
    if (stored.subgrouping == 0) {
        optSG[0]->setChecked(true);
    } else {
        optSG[1]->setChecked(true);
        // A stored factor beyond the list selects none.
        cmbSG->setCurrentIndex(stored.subgrouping - 1 < cmbSG->count() ? stored.subgrouping - 1 : -1);
    }
    cmbSG->setEnabled(optSG[1]->isChecked());
    // Must be set before reserveChartLines(), which builds the picker's items from it.
    m_oneWayKey = AnomOneWayKey(s);
    chkExclude->setChecked(stored.excludeOutOfControl);
    chk1in5->setChecked(stored.labelEveryFifth);
    // Without replications the box is greyed but keeps its stored tick, and options() still reads
    // that tick.
    chkExclude->setEnabled(s.iReps > 1);
    refreshChartLabel();
    reserveChartLines();
    endLoad();
}

// The chart text has room for the longest list that can be chosen (the
// longest texts of the picker, as many as may be chosen) at the least width
// it is given, so that choosing charts moves no other control.
void frmANOM::reserveChartLines() {
    QStringList texts;
    for (const PickItem& item : pickItems()) texts << item.text;
    // Length is counted in characters, not in drawn width. When there are fewer texts than
    // AnomMaxCharts, mid() takes them all.
    std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    const QString longest = texts.mid(0, AnomMaxCharts).join(QStringLiteral(", "));
    const QFontMetrics fm(lblCharts->font());
    // The height given is far beyond any real need, so only the width makes the text wrap and the
    // result tells the height it takes.
    const QRect need = fm.boundingRect(QRect(0, 0, ChartTextWidth, 1 << 20), Qt::TextWordWrap, longest);
    // Rounds up to whole lines: a height of 50 at a spacing of 16 gives 65 / 16, so 4 lines. Two
    // lines are the least.
    const int lines = std::max(2, (need.height() + fm.lineSpacing() - 1) / fm.lineSpacing());
    lblChartsBox->setMinimumWidth(ChartTextWidth + 2 * lblChartsBox->frameWidth() + 2 * lblCharts->margin());
    lblChartsBox->setFixedHeight(fm.lineSpacing() * lines + 2 * lblChartsBox->frameWidth() +
                                 2 * lblCharts->margin() + 2);
}

// The one-way entry comes first, then the factors in the study's order. A factor whose text raises
// an error is left out, and the rest still appear.
std::vector<AnalysisDialog::PickItem> frmANOM::pickItems() const {
    const Study& s = study();
    std::vector<PickItem> items{{AnomTokenText(s, m_oneWayKey), m_oneWayKey}};
    for (const auto& f : s.Factors)
        ignoringErrors([&] { items.push_back({AnomTokenText(s, f->sText), f->sText}); });
    return items;
}

void frmANOM::refreshChartLabel() {
    lblCharts->setText(AnomChartsText(study(), m_charts));
}

void frmANOM::cmdCharts_Click() {
    // Works on a candidate so that m_charts changes only when a choice is accepted. A refused
    // choice becomes the next candidate, and the list opens again with the user's own ticks.
    // Cancelling leaves the working copy and the changed flag as they were.
    const std::vector<PickItem> items = pickItems();
    QString candidate = m_charts;
    for (;;) {
        // An entry is ticked when every part of its key is in the list.
        const QStringList present = AnomChartTokens(candidate);
        QStringList checked;
        for (const PickItem& item : items) {
            bool all = true;
            // With the key "1WX,1WR" and only "1WX" in the list, the second part fails and the
            // entry stays unticked.
            for (const QString& part : AnomChartTokens(item.key))
                all = all && present.contains(part);
            if (all) checked << item.key;
        }
        QString keys;
        if (!pickFromList(cmdCharts, uiText("ANOMmsg1", "Choose the ANOM charts"), items, checked,
                          &keys))
            return;
        if (const OptionCheck check = CheckAnomChartChoice(keys, m_oneWayKey); !check.passed()) {
            ErrorBox(check.message);
        } else {
            // The label is written from m_charts, so the new keys go in first. No watched control
            // takes part in this edit, hence the explicit markChanged().
            m_charts = keys;
            refreshChartLabel();
            markChanged();
            return;
        }
        candidate = keys;
    }
}

// Starts from the stored settings, so whatever no control here covers keeps its value. If reading
// the chosen response raises an error, the stored key stays too.
AnomOptions frmANOM::options() const {
    AnomOptions o = AnomOptions::from(study());
    if (cmbRV->currentText().isEmpty())
        o.rvKey.clear();
    else
        ignoringErrors([&] { o.rvKey = chosenRVKey(); });
    o.alpha = cmbAlpha->currentText().isEmpty() ? 0.0f : chosenAlpha(cmbAlpha);
    o.charts = m_charts;
    // The list counts from 0 and the setting from 1, so index 2 is stored as 3. Ordering by a
    // factor with none selected gives 0, the same as run order.
    o.subgrouping =
        optSG[0]->isChecked() || cmbSG->currentIndex() < 0 ? 0 : int16_t(cmbSG->currentIndex() + 1);
    o.excludeOutOfControl = chkExclude->isChecked();
    o.labelEveryFifth = chk1in5->isChecked();
    return o;
}

// The check needs the study, so acceptOptions(), which calls validate() without arguments, does
// not serve here. Storing comes before acceptSettings(), because that call closes the dialog.
void frmANOM::cmdOK_Click() {
    const AnomOptions o = options();
    Study& s = study();
    if (!passes(o.validate(s))) return;
    o.storeIn(s);
    acceptSettings();
}

} // namespace vx
