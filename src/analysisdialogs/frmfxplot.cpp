/*
 * Edits working copies of the effects plot's settings: two factor keys and a filter list held in
 * members, and the response held in its combo box. The constructor loads them from the study, the
 * three buttons change the members, and refreshLabels() then brings the texts and the Flip button
 * into line with them. options() gathers the members and the response into one FxOptions, which OK
 * passes to acceptOptions().
 */
#include "analysisdialogs/frmfxplot.h"

#include "analysisdialogs/frmfilter.h"
#include "frame/language.h"
#include "model/analysiscodes.h"
#include "model/study.h"
#include "platform/msgbox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace vx {

namespace {

constexpr int HelpTopic = 116;

} // namespace

frmFXplot::frmFXplot(QWidget* parent)
    : AnalysisDialog(QStringLiteral("frmFXplot"), HelpTopic, AnalysisEffectsPlot, false, parent) {
    setWindowTitle(QStringLiteral("Effects plot"));
    // This window's catalogue rows name the response caption lbl2.
    lbl3->setObjectName(QStringLiteral("lbl2"));
    const auto label = [this](const char* name, const char* caption, bool framed) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        if (framed) {
            l->setFrameShape(QFrame::StyledPanel);
            l->setWordWrap(true);
        }
        return l;
    };
    // The member lbl3 is the response caption and has just been given the name lbl2, so this
    // caption can take the name lbl3 and is kept in a local.
    auto* lbl3f = label("lbl3", "Factors (one or two)", false);
    lblFactors = label("lblFactors", "", true);
    cmdBrowse = makeButton("cmdBrowse", QStringLiteral("..."));
    cmdBrowse->setToolTip(QStringLiteral("Select factors"));
    cmdFlip = makeButton("cmdFlip", QStringLiteral("Flip"));
    lbl4 = label("lbl4", "Chart filters", false);
    lblFilter = label("lblFilter", "", true);
    cmdFilter = makeButton("cmdFilter", QStringLiteral("..."));
    cmdFilter->setToolTip(QStringLiteral("Select chart filters"));
    auto* grid = new QGridLayout;
    grid->addWidget(lbl3f, 0, 0, 1, 3);
    grid->addWidget(lblFactors, 1, 0);
    grid->addWidget(cmdBrowse, 1, 1);
    grid->addWidget(cmdFlip, 1, 2);
    grid->addWidget(lbl4, 2, 0, 1, 3);
    grid->addWidget(lblFilter, 3, 0);
    grid->addWidget(cmdFilter, 3, 1);
    grid->setColumnStretch(0, 1);
    body()->addLayout(grid);
    setMinimumWidth(420);
    onClick(cmdBrowse, QStringLiteral("frmFXplot.cmdBrowse"), [this] { cmdBrowse_Click(); });
    onClick(cmdFlip, QStringLiteral("frmFXplot.cmdFlip"), [this] { cmdFlip_Click(); });
    onClick(cmdFilter, QStringLiteral("frmFXplot.cmdFilter"), [this] { cmdFilter_Click(); });

    // The load sequence.
    const Study& s = study();
    const FxOptions stored = FxOptions::from(s);
    loadHeading("FXcap", "Effects plot:", stored.rvKey);
    m_f1 = stored.f1Key;
    m_f2 = stored.f2Key;
    m_filters = stored.filters;
    // A study with one factor leaves nothing to choose, so that factor replaces whatever first key
    // was stored.
    if (s.Factors.count() == 1) m_f1 = s.Factors.item(1)->sText;
    refreshLabels();
    endLoad();
}

void frmFXplot::refreshLabels() {
    const Study& s = study();
    QStringList names;
    // The names follow the order of the keys, so a flip shows in the label as "B, A" instead of
    // "A, B". An empty key adds no name and no comma.
    for (const QString& key : {m_f1, m_f2})
        if (!key.isEmpty()) names << s.GetPFactorName(key);
    lblFactors->setText(names.join(QStringLiteral(", ")));
    cmdFlip->setEnabled(!m_f2.isEmpty());
    lblFilter->setText(FiltersText(s, m_filters));
}

FxOptions frmFXplot::options() const {
    FxOptions o;
    o.rvKey = cmbRV->currentText().isEmpty() ? QString() : chosenRVKey();
    // An empty label means that no factor name is on show, and the first key then goes out empty
    // too.
    o.f1Key = lblFactors->text().isEmpty() ? QString() : m_f1;
    o.f2Key = m_f2;
    o.filters = m_filters;
    return o;
}

void frmFXplot::cmdBrowse_Click() {
    const Study& s = study();
    // The constructor has already taken the single factor, so there is no list to open.
    if (s.Factors.count() == 1) return;
    std::vector<PickItem> items;
    for (const auto& item : s.Factors)
        items.push_back({s.GetPFactorName(item->sText), item->sText});
    QString keys;
    if (!pickFromList(cmdBrowse, QStringLiteral("Select one or two Factors"), items, {m_f1, m_f2},
                      &keys))
        return;
    // The check comes before the members are touched, so a refused choice keeps the former factors
    // and filters.
    if (!passes(CheckFxFactorChoice(keys))) return;
    // With two keys such as "A,B" the first becomes m_f1 and the second m_f2; a single key empties
    // m_f2, which also disables Flip.
    const QStringList chosen = keys.split(u',');
    m_f1 = chosen[0];
    m_f2 = chosen.size() > 1 ? chosen[1] : QString();
    // Filters of other factors may split the data by a plotted one.
    m_filters = QString::fromLatin1(AllDataFilter);
    refreshLabels();
    markChanged();
}

void frmFXplot::cmdFlip_Click() {
    if (m_f2.isEmpty()) return;
    std::swap(m_f1, m_f2);
    refreshLabels();
    markChanged();
}

void frmFXplot::cmdFilter_Click() {
    frmFilter filter(this);
    // The exclude list is made afresh from the factors as they are now in the dialog, which may
    // differ from those in the study.
    filter.sExcludeList = FilterExcludeList(study(), m_f1, m_f2);
    filter.sFilterList = m_filters;
    if (!filter.showModal()) return;
    // The comparison must come before the assignment below, after which the two lists would be
    // equal. An OK that alters nothing does not mark the dialog changed.
    if (filter.sFilterList != m_filters) markChanged();
    m_filters = filter.sFilterList;
    refreshLabels();
}

void frmFXplot::cmdOK_Click() {
    acceptOptions(options());
}

} // namespace vx
