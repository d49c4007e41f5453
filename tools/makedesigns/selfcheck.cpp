#include "selfcheck.h"

#include "designs/recipecoding.h"
#include "fractions.h"
#include "letters.h"
#include "model/coefcode.h"
#include "orthopoly.h"

#include <QStringList>
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>

namespace mkd {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what);
}

std::string upper(std::string s) {
    for (auto& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

__int128 dotMilli(const std::vector<Milli>& a, const std::vector<Milli>& b) {
    __int128 s = 0;
    for (size_t i = 0; i < a.size(); ++i)
        s += __int128(a[i]) * b[i];
    return s;
}

void checkAlias(const BaseTable& t, const BaseColumn& col, const std::string& word) {
    const bool negative = !word.empty() && word[0] == '-';
    const std::string letters = negative ? word.substr(1) : word;
    if (letters.size() < 2) fail(t.code + ": alias " + word + " of " + col.name + " is too short");
    std::vector<__int128> product(col.entries.size(), 1);
    __int128 scale = 1;
    for (size_t i = 0; i < letters.size(); ++i) {
        const std::string name(1, letters[i]);
        if (letterPosition(letters[i]) == 0) fail(t.code + ": alias " + word + " is not a word");
        const BaseColumn& factor = t.row(name); // throws when the table has no such contrast
        for (size_t r = 0; r < product.size(); ++r)
            product[r] *= factor.entries[r];
        if (i > 0) scale *= 1000;
    }
    for (size_t r = 0; r < product.size(); ++r) {
        const __int128 want = __int128(negative ? -col.entries[r] : col.entries[r]) * scale;
        if (product[r] != want) fail(t.code + ": " + word + " is not an alias of " + col.name);
    }
}

void checkTable(const BaseTable& t) {
    static const std::set<std::string> fixed = {"SITLIST",  "NAMES",   "STATIC2KP",
                                                "ORTHOCON", "RECIPES", "TREATMENTS"};
    if (t.code.empty() ||
        !std::all_of(
            t.code.begin(), t.code.end(),
            [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }) ||
        fixed.count(upper(t.code)))
        fail("table name " + t.code + " is not a plain name of its own");
    if (t.rows.empty() || t.runs() < 2 || t.runs() > kMaxRuns)
        fail(t.code + ": a base table needs 2 to 99 runs");
    if (int(t.rows.size()) <= kNameOrderRows)
        for (size_t i = 1; i < t.rows.size(); ++i)
            if (!(upper(t.rows[i - 1].name) < upper(t.rows[i].name)))
                fail(t.code + ": rows are not in name order");
    std::set<std::string> names;
    for (const auto& row : t.rows) {
        if (row.name.empty() || !names.insert(row.name).second)
            fail(t.code + ": contrast names must be present and unique");
        if (!std::all_of(row.name.begin(), row.name.end(),
                         [](char c) { return letterPosition(c) > 0; }))
            fail(t.code + ": contrast " + row.name + " is not named by letters");
        if (int(row.entries.size()) != t.runs()) fail(t.code + ": ragged table");
        Milli sum = 0;
        for (Milli e : row.entries) {
            const float v = float(double(e) / 1000.0);
            const auto code = vx::coef::encode(v);
            if (!code ||
                std::llround(double(vx::coef::decode((*code)[0], (*code)[1])) * 1000.0) != e)
                fail(t.code + ": contrast " + row.name + " has an entry the coding cannot keep");
            sum += e;
        }
        if (sum != 0) fail(t.code + ": contrast " + row.name + " does not sum to zero");
    }
    for (size_t a = 0; a < t.rows.size(); ++a)
        for (size_t b = a + 1; b < t.rows.size(); ++b)
            if (dotMilli(t.rows[a].entries, t.rows[b].entries) != 0)
                fail(t.code + ": " + t.rows[a].name + " and " + t.rows[b].name +
                     " are not orthogonal");
    for (const auto& row : t.rows)
        for (const auto& w : row.aliases)
            checkAlias(t, row, w);
}

size_t dcCount(int levelClass) {
    switch (levelClass) {
    case 2:
    case 3:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    default:
        fail("unknown level class");
    }
}

std::vector<vx::TreatmentRow> treatmentRows(const Recipe& r, const BaseTable& t) {
    std::vector<vx::TreatmentRow> rows;
    int idx = 1;
    for (const auto& spec : r.treatments) {
        vx::TreatmentRow row;
        row.Idx = idx++;
        row.L = spec.levelClass;
        QStringList dc, ndc;
        for (const auto& n : spec.dc)
            dc << QString::number(t.position(n));
        for (const auto& n : spec.ndc)
            ndc << QString::number(t.position(n));
        row.DC = dc.join(QLatin1Char(','));
        row.NDC = ndc.join(QLatin1Char(','));
        rows.push_back(row);
    }
    return rows;
}

void checkRecipe(const Catalogue& cat, const Recipe& r) {
    const BaseTable& t = cat.table(r.baseCode);
    int lastClass = 0;
    bool needsFold = false;
    std::set<std::string> used;
    for (const auto& spec : r.treatments) {
        if (spec.levelClass < lastClass) fail(r.id + ": level classes decrease");
        lastClass = spec.levelClass;
        if (spec.dc.size() != dcCount(spec.levelClass))
            fail(r.id + ": wrong number of coding contrasts");
        needsFold |= spec.levelClass == 8;
        for (const auto* list : {&spec.dc, &spec.ndc})
            for (const auto& n : *list) {
                t.position(n);
                if (!used.insert(n).second) fail(r.id + ": contrast " + n + " serves two factors");
            }
    }
    if (needsFold != (r.mod8 != "N")) fail(r.id + ": fold list and level classes disagree");
}

// The study factors in an order that the builder has to rearrange: most
// levels first.
std::vector<int> studyLevels(int n2, int n3, int n4, int n8, int over4) {
    std::vector<int> levels;
    levels.insert(levels.end(), size_t(n8), over4);
    levels.insert(levels.end(), size_t(n4), 4);
    levels.insert(levels.end(), size_t(n3), 3);
    levels.insert(levels.end(), size_t(n2), 2);
    return levels;
}

void checkBuild(const Situation& s, const Recipe& r, const BaseTable& t,
                const std::vector<int>& levels) {
    const auto rows = treatmentRows(r, t);
    const auto served = vx::recipe::assignTreatmentRows(rows, levels);
    const std::string what = r.id + " with " + std::to_string(levels.size()) + " factors";
    const int runs = t.runs();
    std::vector<std::vector<int>> codes(levels.size());
    const auto fold = vx::recipe::foldTable(QString::fromStdString(r.mod8));
    for (size_t f = 0; f < levels.size(); ++f) {
        if (served[f] < 0) fail(what + ": a factor has no treatment row");
        const auto pos = vx::recipe::listPositions(rows[size_t(served[f])].DC);
        for (int run = 0; run < runs; ++run) {
            if (s.flags & kFlagCentralComposite) {
                codes[f].push_back(int(t.rows[size_t(pos[0] - 1)].entries[size_t(run)]));
                continue;
            }
            std::vector<float> e;
            for (int p : pos)
                e.push_back(float(double(t.rows[size_t(p - 1)].entries[size_t(run)]) / 1000.0));
            codes[f].push_back(vx::recipe::levelCode(e, levels[f], fold));
        }
        std::map<int, int> count;
        for (int c : codes[f])
            ++count[c];
        const size_t distinct = (s.flags & kFlagCentralComposite) ? 5 : size_t(levels[f]);
        if (count.size() != distinct) fail(what + ": a factor does not take all its levels");
    }
    // The response-surface designs are not orthogonal arrays; their factors'
    // coded columns are contrasts of the table, whose orthogonality the table
    // check has shown. In an orthogonal array every two factors' levels occur
    // in proportional frequencies.
    if (s.flags != 0) return;
    for (size_t a = 0; a < levels.size(); ++a)
        for (size_t b = a + 1; b < levels.size(); ++b) {
            std::map<int, int> ca, cb;
            std::map<std::pair<int, int>, int> cab;
            for (int run = 0; run < runs; ++run) {
                ++ca[codes[a][size_t(run)]];
                ++cb[codes[b][size_t(run)]];
                ++cab[{codes[a][size_t(run)], codes[b][size_t(run)]}];
            }
            for (const auto& [x, nx] : ca)
                for (const auto& [y, ny] : cb) {
                    const auto it = cab.find({x, y});
                    const long long nxy = it == cab.end() ? 0 : it->second;
                    if (nxy * runs != 1LL * nx * ny) fail(what + ": factors are not orthogonal");
                }
        }
}

void checkSituation(const Catalogue& cat, const Situation& s) {
    const Recipe& r = cat.recipe(s.recipeId);
    const BaseTable& t = cat.table(r.baseCode);
    if (s.runs != t.runs()) fail(s.recipeId + ": run count differs from its table");
    if (std::none_of(cat.names.begin(), cat.names.end(),
                     [&](const auto& n) { return n.first == s.nameCode; }))
        fail(s.recipeId + ": no name");
    if (s.min2 > s.max2 || s.min3 > s.max3 || s.ngt4 > 1)
        fail(s.recipeId + ": factor ranges are not ranges");
    if (s.max2 + s.max3 + s.num4 + s.ngt4 > kMaxRecipeFactors)
        fail(s.recipeId + ": admits more factors than a recipe design may have");
    if ((s.flags & kFlagCentralComposite) && (s.max3 || s.num4 || s.ngt4))
        fail(s.recipeId + ": a central composite recipe is for two-level factors");
    for (int n2 = s.min2; n2 <= s.max2; ++n2)
        for (int n3 = s.min3; n3 <= s.max3; ++n3)
            for (int over4 = 5; over4 <= (s.ngt4 ? 8 : 5); ++over4) {
                const auto levels = studyLevels(n2, n3, s.num4, s.ngt4, over4);
                if (levels.size() >= 2) checkBuild(s, r, t, levels);
            }
}

// The product of two words: the letters in exactly one of them.
std::string multiplyWords(const std::string& a, const std::string& b) {
    std::string out;
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

void checkFraction(const Fraction& f) {
    const std::string id = "2^(" + std::to_string(f.k) + "-" + std::to_string(f.p) + ")";
    if (f.runs != (1 << (f.k - f.p)) || int(f.words.size()) != f.p) fail(id + ": wrong size");
    for (int g = 0; g < f.p; ++g) {
        const std::string& w = f.words[size_t(g)];
        if (!std::is_sorted(w.begin(), w.end()) || w.back() != letter(f.k - f.p + g + 1)[0])
            fail(id + ": generator word " + w + " is malformed");
        for (size_t i = 0; i + 1 < w.size(); ++i)
            if (letterPosition(w[i]) > f.k - f.p)
                fail(id + ": generator word uses a generated factor");
    }
    // Word-length pattern from the words themselves.
    std::vector<int> wlp(size_t(f.k) + 2, 0);
    for (unsigned s = 1; s < (1u << f.p); ++s) {
        std::string w;
        for (int g = 0; g < f.p; ++g)
            if (s & (1u << g)) w = multiplyWords(w, f.words[size_t(g)]);
        ++wlp[w.size()];
    }
    if (wlp != f.wlp) fail(id + ": word-length pattern does not match its words");
    const auto first = std::find_if(wlp.begin(), wlp.end(), [](int c) { return c > 0; });
    if (int(first - wlp.begin()) != f.resolution || f.resolution < 3)
        fail(id + ": resolution does not match its words");
}

void checkOrthoCon(const Catalogue& cat) {
    for (int n = 2; n <= 8; ++n) {
        std::vector<const OrthoConRow*> rows;
        for (const auto& r : cat.orthoCon)
            if (r.levels == n) rows.push_back(&r);
        if (int(rows.size()) != n - 1) fail("OrthoCon: need n - 1 contrasts for each n");
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& c = rows[i]->coefficients;
            if (rows[i]->index != int(i) + 1 || int(c.size()) != n) fail("OrthoCon: malformed row");
            long long sum = 0;
            for (long long v : c) {
                if (v < -99 || v > 99) fail("OrthoCon: coefficient out of range");
                sum += v;
            }
            if (sum != 0) fail("OrthoCon: a contrast does not sum to zero");
            if (rows[i]->name != levelPatternName(c)) fail("OrthoCon: a contrast is misnamed");
            for (size_t j = i + 1; j < rows.size(); ++j) {
                long long dot = 0;
                for (int l = 0; l < n; ++l)
                    dot += c[size_t(l)] * rows[j]->coefficients[size_t(l)];
                if (dot != 0) fail("OrthoCon: contrasts are not orthogonal");
            }
        }
    }
}

} // namespace

void checkCatalogue(const Catalogue& cat) {
    std::set<std::string> codes, ids;
    for (const auto& t : cat.tables) {
        if (!codes.insert(upper(t.code)).second) fail("two base tables named " + t.code);
        checkTable(t);
    }
    for (const auto& r : cat.recipes) {
        if (!ids.insert(upper(r.id)).second) fail("two recipes named " + r.id);
        checkRecipe(cat, r);
    }
    for (const auto& s : cat.situations)
        checkSituation(cat, s);
    std::set<std::pair<int, int>> kp;
    for (const auto& f : cat.fractions) {
        if (!kp.insert({f.k, f.p}).second) fail("two fractions of the same size");
        checkFraction(f);
    }
    checkOrthoCon(cat);
}

} // namespace mkd
