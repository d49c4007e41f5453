#include "designs/designview.h"

#include "frame/language.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"

#include <algorithm>
#include <map>

namespace vx {

namespace {

// The alias words of the contrast that name factors of the study.
QStringList validAliases(const Study& s, const Contrast& c) {
    QStringList words;
    QString list = c.sAliases;
    while (!list.isEmpty()) {
        const QString w = PopCommaItem(list);
        if (s.bAliasIsOK(w)) words << w;
    }
    return words;
}

// The texts of contrast entries. A design has few distinct entries, so each
// text is made once and shared by every cell that shows it.
class EntryTexts {
public:
    explicit EntryTexts(bool plus) : m_plus(plus) {}
    const QString& text(float v) {
        auto it = m_texts.find(v);
        if (it == m_texts.end())
            it = m_texts.emplace(v, (v > 0.0f && m_plus ? QStringLiteral("+") : QString()) +
                                        num::userSingleText(v))
                     .first;
        return it->second;
    }

private:
    bool m_plus;
    std::map<float, QString> m_texts;
};

} // namespace

DesignView BuildDesignView(const Study& s, bool conShowPlus) {
    DesignView v;
    Guarded(QStringLiteral("LoadViewDesign"), [&] {
        std::vector<QStringList> aliases;
        for (const auto& c : s.Contrasts) {
            aliases.push_back(validAliases(s, *c));
            v.aliasRows = std::max<int>(v.aliasRows, aliases.back().size());
            v.meanings.push_back(c->sMain);
        }
        v.runs = s.iNumRuns;
        v.factors = s.Factors.count();
        v.contrasts = s.Contrasts.count();
        const int R = v.runs, nF = v.factors, nC = v.contrasts;
        v.cells.resize(R + 3 + v.aliasRows, nF + nC + 2);
        v.cells.setMergedRow(0);

        const QString treatments = uiText("Treatments", "Treatments");
        const QString contrasts = uiText("Contrasts", "Contrasts");
        for (int j = 1; j <= nF; ++j)
            v.cells.setText(0, j, treatments);
        for (int k = nF + 1; k <= v.lastColumn(); ++k)
            v.cells.setText(0, k, contrasts);
        v.cells.setText(2, 0, uiText("Run", "Run"));
        for (int j = 1; j <= nF; ++j)
            v.cells.setText(1, j, s.GetPFactorName2(s.Factors.item(j)->sText));
        for (int r = 1; r <= R; ++r) {
            v.cells.setText(r + 2, 0, QString::number(r));
            for (int j = 1; j <= nF; ++j)
                v.cells.setText(r + 2, j, s.GetTreatmentLevelText(j, r));
        }
        // An unstructured design shows its runs alone.
        if (s.iDesFlag & DesUnstructured) return;

        v.contrastsColoured = nC > 0;
        EntryTexts entries(conShowPlus);
        for (int c = 1; c <= nC; ++c) {
            const Contrast& con = *s.Contrasts.item(c);
            const int k = nF + c;
            v.cells.setText(1, k, con.sName);
            v.cells.setText(2, k, s.GetFactorAbbr(con.iMain));
            for (int r = 1; r <= R; ++r)
                v.cells.setText(r + 2, k, entries.text(con.fGetLevel(r)));
        }
        if (v.aliasRows > 0) {
            v.cells.setText(R + 3, nF, uiText("Alias", "Alias") + u':');
            for (int c = 1; c <= nC; ++c) {
                int row = R + 3;
                for (const QString& w : aliases[size_t(c - 1)])
                    v.cells.setText(row++, nF + c, w);
            }
            v.aliasesWritten = true;
        }
    });
    return v;
}

QStringList DesignLogLines(const TextGrid& grid) {
    QStringList lines;
    for (int r = 0; r < grid.rowCount(); ++r) {
        const bool merged = grid.isMergedRow(r);
        QStringList cells;
        QString previous;
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QString text = grid.cellText(r, c);
            cells << (merged && c > 0 && text == previous ? QString() : text);
            previous = text;
        }
        lines << cells.join(u'\t');
    }
    return lines;
}

} // namespace vx
