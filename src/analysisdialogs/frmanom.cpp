#include "analysisdialogs/frmanom.h"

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
constexpr int MaxCharts = 6;
// The least width of the chart text, in pixels.
constexpr int ChartTextWidth = 300;

const QString OneWayAverages = QStringLiteral("1WX");
const QString OneWayRanges = QStringLiteral("1WR");

QLabel* labelOf(QWidget* parent, const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// The comma-separated tokens of a chart list.
QStringList tokensOf(QString list) {
    QStringList out;
    while (!list.isEmpty())
        out << PopCommaItem(list);
    return out;
}

} // namespace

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
        connect(o, &QRadioButton::toggled, this, [this] { cmbSG->setEnabled(optSG[1]->isChecked()); });
    }
    onClick(cmdCharts, QStringLiteral("frmANOM.cmdCharts"), [this] { cmdCharts_Click(); });

    // The load sequence.
    Study& s = study();
    loadHeading("ANOMcap", "ANOM analysis:", s.ANOM_sRVkey);
    fillAlphaList(cmbAlpha, {0.01f, 0.05f, 0.1f}, s.ANOM_fAlpha);
    m_charts = s.ANOM_sCharts;
    cmbSG->clear();
    for (const auto& f : s.Factors)
        ignoringErrors([&] { cmbSG->addItem(s.GetPFactorName(f->sText)); });
    if (s.ANOM_iSubgrouping == 0) {
        optSG[0]->setChecked(true);
    } else {
        optSG[1]->setChecked(true);
        // A stored factor beyond the list selects none.
        cmbSG->setCurrentIndex(s.ANOM_iSubgrouping - 1 < cmbSG->count() ? s.ANOM_iSubgrouping - 1 : -1);
    }
    cmbSG->setEnabled(optSG[1]->isChecked());
    m_oneWayKey = s.iReps == 1 ? OneWayAverages : OneWayAverages + u',' + OneWayRanges;
    chkExclude->setChecked(s.ANOM_flags & 1);
    chk1in5->setChecked(s.ANOM_flags & 2);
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
    std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    const QString longest = texts.mid(0, MaxCharts).join(QStringLiteral(", "));
    const QFontMetrics fm(lblCharts->font());
    const QRect need = fm.boundingRect(QRect(0, 0, ChartTextWidth, 1 << 20), Qt::TextWordWrap, longest);
    const int lines = std::max(2, (need.height() + fm.lineSpacing() - 1) / fm.lineSpacing());
    lblChartsBox->setMinimumWidth(ChartTextWidth + 2 * lblChartsBox->frameWidth() + 2 * lblCharts->margin());
    lblChartsBox->setFixedHeight(fm.lineSpacing() * lines + 2 * lblChartsBox->frameWidth() +
                                 2 * lblCharts->margin() + 2);
}

QString frmANOM::tokenText(const QString& token) const {
    if (token == OneWayAverages || token == m_oneWayKey)
        return uiText("ANOMmsg3", "One-way ANOM (all runs)");
    return study().GetPFactorName(token) + uiText("ANOMmsg4", " (main effect)");
}

std::vector<AnalysisDialog::PickItem> frmANOM::pickItems() const {
    std::vector<PickItem> items{{tokenText(m_oneWayKey), m_oneWayKey}};
    for (const auto& f : study().Factors)
        ignoringErrors([&] { items.push_back({tokenText(f->sText), f->sText}); });
    return items;
}

void frmANOM::refreshChartLabel() {
    QStringList texts;
    for (const QString& token : tokensOf(m_charts)) {
        // The one-way text already stands for the range chart.
        if (token == OneWayRanges) continue;
        ignoringErrors([&] { texts << tokenText(token); });
    }
    lblCharts->setText(texts.join(QStringLiteral(", ")));
}

void frmANOM::cmdCharts_Click() {
    const std::vector<PickItem> items = pickItems();
    QString candidate = m_charts;
    for (;;) {
        // An entry is ticked when every part of its key is in the list.
        const QStringList present = tokensOf(candidate);
        QStringList checked;
        for (const PickItem& item : items) {
            bool all = true;
            for (const QString& part : tokensOf(item.key))
                all = all && present.contains(part);
            if (all) checked << item.key;
        }
        QString keys;
        if (!pickFromList(cmdCharts, uiText("ANOMmsg1", "Choose the ANOM charts"), items, checked,
                          &keys))
            return;
        const QStringList chosen = tokensOf(keys);
        if (chosen.isEmpty()) {
            ErrorBox(GetText(QStringLiteral("ANOMerr1")));
        } else if (chosen.size() > MaxCharts) {
            QString message = GetText(QStringLiteral("ANOMerr2"));
            // Say why one entry counted twice.
            if (m_oneWayKey.contains(u',') && chosen.contains(OneWayRanges))
                message = GetText(QStringLiteral("ANOMmsg2")) + u' ' + message;
            ErrorBox(message);
        } else {
            m_charts = keys;
            refreshChartLabel();
            markChanged();
            return;
        }
        candidate = keys;
    }
}

void frmANOM::cmdOK_Click() {
    QString message;
    if (cmbRV->currentText().isEmpty()) message = QStringLiteral("ANOMerr3");
    if (cmbAlpha->currentIndex() < 0 || cmbAlpha->currentText().isEmpty())
        message = QStringLiteral("ANOMerr4");
    if (lblCharts->text().isEmpty()) message = QStringLiteral("ANOMerr1");
    if (!message.isEmpty()) {
        ErrorBox(GetText(message));
        return;
    }
    Study& s = study();
    ignoringErrors([&] { s.ANOM_sRVkey = chosenRVKey(); });
    s.ANOM_fAlpha = chosenAlpha(cmbAlpha);
    s.ANOM_sCharts = m_charts;
    s.ANOM_iSubgrouping =
        optSG[0]->isChecked() || cmbSG->currentIndex() < 0 ? 0 : int16_t(cmbSG->currentIndex() + 1);
    s.ANOM_flags = int16_t((chkExclude->isChecked() ? 1 : 0) + (chk1in5->isChecked() ? 2 : 0));
    acceptSettings();
}

} // namespace vx
