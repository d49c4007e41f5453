/*
 * Loads a study's two-level factorial, cuts it down by collapsing on interaction columns and
 * writes what remains back as the study's design. load comes first and replaces the whole state;
 * collapse, reflect and reset then work on it, and writeDesign reads it without changing it. Cut
 * runs and merged columns are only flagged, through shown and live, so indexes into m_runs and
 * m_cols stay fixed and column values keep one entry per run of the full factorial. The name lists
 * carry the aliases from which the headings and the written contrasts are made.
 */
#include "designs/fractionmodel.h"

#include "model/coefcode.h"
#include "model/study.h"
#include "platform/numtext.h"
#include "platform/vxerror.h"

#include <algorithm>

namespace vx {

namespace {

// Stands above the length of any word of distinct letters, so the first std::min in collapse takes
// the word's own length.
constexpr int NoResolution = 99;

VxError notAFactorial(const QString& why) {
    return VxError(ErrInvalidCall,
                   QStringLiteral("The design is not a two-level full factorial: ") + why);
}

QStringList items(const QString& nameList) {
    return nameList.split(u',');
}

QString ownWord(const QString& nameList) {
    return nameList.section(u',', 0, 0);
}

// Toggles the sign, so a word negated twice comes back unchanged: BC, -BC, BC.
QString negated(const QString& word) {
    return word.startsWith(u'-') ? word.mid(1) : u'-' + word;
}

} // namespace

int FractionModel::InteractionOrder(const QString& word) {
    int n = 0;
    for (const QChar c : word)
        if (c >= u'A' && c <= u'Z') ++n;
    return n;
}

void FractionModel::load(const Study& s) {
    const int k = s.Factors.count();
    // k is limited before the shift that gives the run count; three factors need 1 << 3 = 8 runs.
    if (k < 1 || k > 15) throw notAFactorial(QStringLiteral("it has %1 factors").arg(k));
    const int n = 1 << k;
    if (s.iNumRuns != n || s.Treatments.count() != n)
        throw notAFactorial(QStringLiteral("it has %1 runs").arg(s.iNumRuns));

    std::vector<QString> abbr;
    std::vector<QStringList> names;
    for (int f = 1; f <= k; ++f) {
        const QString key = s.GetFactorKey(f);
        if (s.GetPFactorLevelsCount(key) != 2)
            throw notAFactorial(QStringLiteral("factor %1 does not have 2 levels").arg(f));
        abbr.push_back(s.GetPFactorName2(key));
        names.push_back({s.GetPFactorLevelText(key, 1), s.GetPFactorLevelText(key, 2)});
    }
    std::vector<Run> runs(static_cast<size_t>(n));
    for (int r = 1; r <= n; ++r)
        for (int f = 1; f <= k; ++f) {
            const int code = s.GetTreatmentLevel(f, r);
            // levelName indexes the names with code - 1 and reflect swaps levels with 3 - code, so
            // other codes are refused here.
            if (code != 1 && code != 2)
                throw notAFactorial(QStringLiteral("run %1 holds level %2").arg(r).arg(code));
            runs[size_t(r - 1)].codes.push_back(code);
        }
    std::vector<Column> cols;
    for (const auto& c : s.Contrasts) {
        Column col;
        col.nameList = c->sName;
        col.heading = c->sName;
        col.meaning = c->sMain;
        for (int r = 1; r <= n; ++r)
            col.values.push_back(c->fGetLevel(r));
        cols.push_back(std::move(col));
    }

    // Everything has been checked and copied by now, so a refused study leaves the model's former
    // state in place.
    m_abbr = std::move(abbr);
    m_levelNames = std::move(names);
    m_runs = std::move(runs);
    m_cols = std::move(cols);
    m_relations.clear();
    m_remaining = n;
    m_resolution = NoResolution;
    m_ignore = k == 2 ? 2 : 3;
    m_defactored = false;
}

int FractionModel::maxIgnoreLevel() const {
    return std::min(factors(), 5);
}

QString FractionModel::levelName(int f, int run) const {
    const int code = m_runs[size_t(run - 1)].codes[size_t(f - 1)];
    return m_levelNames[size_t(f - 1)][code - 1];
}

QString FractionModel::relationsText() const {
    QString t;
    for (const Relation& r : m_relations)
        t += QStringLiteral("  ") + r.word + u'=' + QString::number(r.value);
    return t;
}

int FractionModel::headingLines() const {
    int most = 1;
    for (const Column& c : m_cols)
        if (c.live) most = std::max(most, int(c.heading.count(u'\n')) + 1);
    return most;
}

bool FractionModel::canCollapse(int c) const {
    if (c < 1 || c > int(m_cols.size())) return false;
    const Column& col = m_cols[size_t(c - 1)];
    // With the resolution starting at 99 the first cut passes; a cut on a two-letter word sets it
    // to 2 and rules out further cuts.
    return col.live && col.meaning.isEmpty() && m_resolution >= 3;
}

int FractionModel::basisValue(int c, int run) const {
    return int(num::roundHalfEven(m_cols[size_t(c - 1)].values[size_t(run - 1)]));
}

QString FractionModel::basisText(int c, int run) const {
    return ownWord(m_cols[size_t(c - 1)].nameList) + QStringLiteral(" = ") +
           QString::number(basisValue(c, run));
}

void FractionModel::collapse(int c, int value) {
    if (!canCollapse(c)) throw VxError::invalidCall();
    Column& picked = m_cols[size_t(c - 1)];
    // The runs holding the value are the ones removed: in a column of -1 and 1, cutting ABC on 1
    // leaves the runs where ABC is -1. Runs cut earlier are passed over, so m_remaining counts
    // each run once.
    for (size_t r = 0; r < m_runs.size(); ++r)
        if (m_runs[r].shown && picked.values[r] == float(value)) {
            m_runs[r].shown = false;
            --m_remaining;
        }
    // The picked column has to be out before the loops below, which compare live columns only.
    picked.live = false;
    const QString w = ownWord(picked.nameList);
    m_resolution = std::min(m_resolution, int(w.size()));
    m_relations.push_back({w, value});

    // Merge every pair of live columns that are equal or opposite over the
    // remaining runs into the left one.
    for (size_t c2 = 0; c2 < m_cols.size(); ++c2) {
        if (!m_cols[c2].live) continue;
        for (size_t c3 = c2 + 1; c3 < m_cols.size(); ++c3) {
            if (!m_cols[c3].live) continue;
            const std::vector<float>& a = m_cols[c2].values;
            const std::vector<float>& b = m_cols[c3].values;
            int sign = 0;
            bool alias = true;
            for (size_t r = 0; r < m_runs.size() && alias; ++r) {
                if (!m_runs[r].shown) continue;
                // The first run still shown settles the sign and the later ones must agree with
                // it. Where ABC is -1 in the runs kept, A equals minus BC, so the sign is -1.
                if (sign == 0)
                    sign = b[r] == a[r] ? 1 : (-b[r] == a[r] ? -1 : 0);
                alias = sign != 0 && float(sign) * b[r] == a[r];
            }
            if (!alias || sign == 0) continue;
            // The whole list moves over, earlier aliases included. With sign -1, BC joins A as
            // -BC, while an alias already marked minus loses its mark.
            for (const QString& item : items(m_cols[c3].nameList))
                m_cols[c2].nameList += u',' + (sign < 0 ? negated(item) : item);
            m_cols[c3].live = false;
        }
    }
    makeHeadings();
}

void FractionModel::makeHeadings() {
    for (Column& c : m_cols) {
        if (!c.live) continue;
        QStringList shown;
        for (const QString& item : items(c.nameList))
            if (InteractionOrder(item) <= m_ignore) shown << item;
        // When every word is above the ignore level the former heading stays, so the column is not
        // left without one.
        if (!shown.isEmpty()) c.heading = shown.join(QStringLiteral("\r\n"));
    }
}

void FractionModel::reflect(int f) {
    if (f < 1 || f > factors()) throw VxError::subscript();
    const QChar letter = coef::contrastLetter(f).at(0);
    // 3 - code exchanges 1 and 2. Cut runs are changed as well, because reset can bring them back.
    for (Run& r : m_runs)
        r.codes[size_t(f - 1)] = 3 - r.codes[size_t(f - 1)];
    // Every column, live or not, stays the product of its letters' level
    // columns: those whose own word holds the letter change sign, and so do
    // the alias words that hold it where the own word does not, and the
    // reverse.
    for (Column& c : m_cols) {
        QStringList list = items(c.nameList);
        const bool own = list[0].contains(letter);
        if (own)
            for (float& v : c.values)
                v = -v;
        // A sign flips when just one side of the equality changes. For A,-BC, reflecting A negates
        // A but not BC, which gives A,BC; a letter in both words or in neither leaves the sign
        // alone.
        for (qsizetype i = 1; i < list.size(); ++i)
            if (own != list[i].contains(letter)) list[i] = negated(list[i]);
        c.nameList = list.join(u',');
    }
    // The cut value turns with its word: ABC=1 becomes ABC=-1 once A is reflected.
    for (Relation& r : m_relations)
        if (r.word.contains(letter)) r.value = -r.value;
    makeHeadings();
}

void FractionModel::reset() {
    for (Run& r : m_runs)
        r.shown = true;
    for (Column& c : m_cols) {
        c.live = true;
        c.heading = c.heading.section(QStringLiteral("\r\n"), 0, 0);
        c.nameList = c.heading;
    }
    m_relations.clear();
    m_remaining = int(m_runs.size());
    m_resolution = NoResolution;
    m_defactored = false;
}

void FractionModel::writeDesign(Study& s) const {
    // Both lists are built apart from the study and moved in at the end, after ZapDesign has
    // cleared the old design.
    KeyedList<Treatment> treatments;
    for (const Run& r : m_runs) {
        if (!r.shown) continue;
        auto t = std::make_shared<Treatment>();
        t->SetZero(factors());
        for (int f = 1; f <= factors(); ++f)
            t->SetLevel(f, r.codes[size_t(f - 1)]);
        treatments.add(t);
    }
    KeyedList<Contrast> contrasts;
    for (const Column& col : m_cols) {
        if (!col.live) continue;
        auto c = std::make_shared<Contrast>();
        c->Clear();
        c->InitLevels(m_remaining);
        // The first comma parts the column's own word from the rest: A,-BC gives the name A and
        // the aliases -BC.
        const qsizetype comma = col.nameList.indexOf(u',');
        c->sName = comma < 0 ? col.nameList : col.nameList.left(comma);
        c->sAliases = comma < 0 ? QString() : col.nameList.mid(comma + 1);
        c->sMain = col.meaning;
        // A main effect follows the factor its letter names, also when a
        // merge has taken away a main-effect column before it.
        if (!col.meaning.isEmpty() && !c->sName.isEmpty())
            c->iMain = int16_t(coef::letterIndex(c->sName.at(0)));
        // j numbers the kept runs from 1 without gaps, in the order of the treatments above, so
        // contrast level j belongs to treatment j.
        int j = 0;
        for (size_t r = 0; r < m_runs.size(); ++r)
            if (m_runs[r].shown) c->fSetLevel(++j, col.values[r]);
        contrasts.add(c);
    }
    s.ZapDesign();
    s.Treatments = std::move(treatments);
    s.Contrasts = std::move(contrasts);
    s.iNumRuns = int16_t(m_remaining);
}

} // namespace vx
