// makesamples: writes the sample documents of the sample-data folder.
//
//   makesamples <DESIGNS.db> <folder to write>
//
// Each document is built with the program's own model, the way the editors
// and the design builders would leave it, and filled with measurements from
// a fixed model plus reproducible noise:
//  - Screening.VRQ: a two-level screening fraction 2^(4-1) of four moulding
//    factors, two replications, with data;
//  - Catalyst.VRQ: a full factorial of a three-level catalyst and a
//    two-level temperature, two replications, with data;
//  - Blocked.VRQ: three recipes tried in four raw-material batches, a
//    randomised block design, with data.
// Every document is read back before the tool reports success.

#include "designs/designsdb.h"
#include "frame/appstate.h"
#include "model/problem.h"
#include "model/randomgen.h"
#include "model/study.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"

#include <QCoreApplication>
#include <QDir>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace vx;

namespace {

QString designsDbPath;

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

std::shared_ptr<Factor> addFactor(Problem& p, const QString& name, const QString& abbr,
                                  const QString& desc, const QStringList& levels, int flags = 0) {
    auto f = std::make_shared<Factor>();
    f->sKey = nextKeyOf(QStringLiteral("f"), p.Factors);
    f->sName = name;
    f->sAbbr = abbr;
    f->sDesc = desc;
    f->iFlag = static_cast<int16_t>(flags);
    for (const QString& l : levels) f->Levels.push_back(Level{l, {}, MissingValue});
    // The factor editor keeps each level's coded value.
    for (int i = 1; i <= f->levelCount(); ++i) f->level(i).fCode = f->GetCoded(i);
    p.Factors.add(f, f->sKey);
    return f;
}

std::shared_ptr<RespVar> addRespVar(Problem& p, const QString& name, const QString& abbr,
                                    const QString& units, float target, const QString& desc) {
    auto rv = std::make_shared<RespVar>();
    rv->Clear();
    rv->sKey = nextKeyOf(QStringLiteral("v"), p.RespVars);
    rv->sName = name;
    rv->sAbbr = abbr;
    rv->sUnits = units;
    rv->fTarget = target;
    rv->sDesc = desc;
    p.RespVars.add(rv, rv->sKey);
    return rv;
}

std::shared_ptr<Study> newStudy(Problem& p, const QString& name, const QString& desc,
                                const QStringList& factorKeys, const QStringList& rvKeys) {
    auto s = std::make_shared<Study>();
    s->Clear();
    s->sKey = nextKeyOf(QStringLiteral("s"), p.Studies);
    s->sName = name;
    s->sDesc = desc;
    for (const QString& k : factorKeys) s->Factors.add(std::make_shared<Item>(Item{k}));
    for (const QString& k : rvKeys) {
        auto srv = std::make_shared<StudyRespVar>();
        srv->sKey = k;
        s->StudyRespVars.add(srv);
    }
    p.Studies.add(s, s->sKey);
    return s;
}

void addRun(Study& s, const std::vector<int>& levels) {
    auto t = std::make_shared<Treatment>();
    t->SetZero(static_cast<int>(levels.size()));
    for (size_t j = 0; j < levels.size(); ++j) t->SetLevel(static_cast<int>(j) + 1, levels[j]);
    s.Treatments.add(t, QString::number(s.Treatments.count() + 1));
    s.iNumRuns = static_cast<int16_t>(s.Treatments.count());
}

// The coefficients of an orthogonal-contrast row, "-1,0,1".
std::vector<float> coefficients(const OrthoConRow& row) {
    std::vector<float> c;
    for (const QString& item : row.ConList.split(u','))
        c.push_back(static_cast<float>(num::leadingNumber(item)));
    return c;
}

// The full factorial of the study's factors: the last factor turns fastest;
// one contrast per degree of freedom, the main effects from the designs
// database's orthogonal contrasts, then every product of contrasts of
// different factors, lower orders first.
void fullFactorial(Study& s, DesignsDb& db, const std::vector<int>& levels) {
    const int nF = static_cast<int>(levels.size());
    std::vector<int> run(static_cast<size_t>(nF), 1);
    for (;;) {
        addRun(s, run);
        int j = nF - 1;
        while (j >= 0 && ++run[static_cast<size_t>(j)] > levels[static_cast<size_t>(j)]) {
            run[static_cast<size_t>(j)] = 1;
            --j;
        }
        if (j < 0) break;
    }
    std::vector<std::shared_ptr<Contrast>> mains;
    int counter = 0;
    for (int j = 1; j <= nF; ++j) {
        for (const OrthoConRow& row : db.orthoCon(levels[static_cast<size_t>(j) - 1])) {
            auto c = std::make_shared<Contrast>();
            c->Clear();
            c->InitLevels(s.iNumRuns);
            c->SetName(++counter);
            c->sMain = row.ConName;
            c->iMain = static_cast<int16_t>(j);
            const auto coef = coefficients(row);
            for (int r = 1; r <= s.iNumRuns; ++r)
                c->fSetLevel(r, coef.at(static_cast<size_t>(s.GetTreatmentLevel(j, r)) - 1));
            s.Contrasts.add(c);
            mains.push_back(c);
        }
    }
    // Each product puts a main effect in front of a product of the previous
    // order whose factors all come later; a product's iMain is its first
    // factor while it is built.
    std::vector<std::shared_ptr<Contrast>> previous = mains;
    for (int pass = 2; pass <= nF; ++pass) {
        std::vector<std::shared_ptr<Contrast>> products;
        for (const auto& a : mains)
            for (const auto& b : previous) {
                if (a->iMain >= b->iMain) continue;
                auto c = std::make_shared<Contrast>();
                c->Clear();
                c->sName = a->sName + b->sName;
                c->iMain = a->iMain;
                for (int r = 1; r <= s.iNumRuns; ++r) c->fSetLevel(r, a->fGetLevel(r) * b->fGetLevel(r));
                products.push_back(c);
            }
        for (const auto& c : products) s.Contrasts.add(c);
        previous = products;
    }
    for (int i = static_cast<int>(mains.size()) + 1; i <= s.Contrasts.count(); ++i)
        s.Contrasts.item(i)->iMain = 0;
    s.iDesFlag = DesFactorial;
}

// The letters found in exactly one of two contrast words, in letter order.
QString multiplyWords(const QString& a, const QString& b) {
    QString w;
    for (QChar ch : a + b)
        if (a.contains(ch) != b.contains(ch) && !w.contains(ch)) w += ch;
    std::sort(w.begin(), w.end());
    return w;
}

// The two-level fraction 2^(k-1) whose last factor is the product of the
// others (defining word: every letter), with the main effects and the
// two-factor interactions that carry an effect of their own, each with its
// aliases up to maxAlias letters.
void halfFraction(Study& s, int k, int maxAlias) {
    const int n = 1 << (k - 1);
    QString letters;
    for (int i = 1; i <= k; ++i) letters += Contrast().GetName(i);
    for (int r = 1; r <= n; ++r) {
        std::vector<int> levels;
        int product = 1;
        for (int j = 1; j < k; ++j) {
            const bool high = ((r - 1) >> (k - 1 - j)) & 1;
            levels.push_back(high ? 2 : 1);
            product *= high ? 1 : -1;
        }
        levels.push_back(product == 1 ? 2 : 1);
        addRun(s, levels);
    }
    auto entry = [&](const QString& word, int r) {
        float v = 1.0f;
        for (QChar ch : word) v *= s.GetTreatmentLevel(letters.indexOf(ch) + 1, r) == 2 ? 1.0f : -1.0f;
        return v;
    };
    auto add = [&](const QString& word) {
        auto c = std::make_shared<Contrast>();
        c->Clear();
        c->sName = word;
        c->InitLevels(n);
        for (int r = 1; r <= n; ++r) c->fSetLevel(r, entry(word, r));
        const QString alias = multiplyWords(word, letters);
        if (alias.size() >= 2 && alias.size() <= maxAlias) c->sAliases = alias;
        s.Contrasts.add(c);
        return c;
    };
    for (int i = 1; i <= k; ++i) s.SetContrastMeaning(*add(letters.mid(i - 1, 1)), i);
    for (int i = 0; i < k; ++i)
        for (int j = i + 1; j < k; ++j) {
            const QString word = QString(letters[i]) + letters[j];
            const QString alias = multiplyWords(word, letters);
            if (alias.size() == 2 && alias < word) continue; // its alias carries the effect
            add(word);
        }
    s.iDesFlag = DesFactorial | DesReflectable | DesTwoLevel;
}

// Randomised run order and measurements from the model plus noise.
void fillData(Study& s, RandomGen& gen, const std::function<float(int rv, int run)>& model,
              float noise) {
    s.SetDataArray();
    if (s.iSequence == SequenceRandom) s.Randomise(gen);
    for (int k = 1; k <= s.iReps; ++k)
        for (int i = 1; i <= s.iNumRuns; ++i)
            for (int r = 1; r <= s.StudyRespVars.count(); ++r) {
                // A normal deviate from twelve uniform ones.
                double z = -6.0;
                for (int u = 0; u < 12; ++u) z += gen.uniform();
                const float x = model(r, i) + noise * static_cast<float>(z);
                s.SetData(r, i, k, std::round(x * 100.0f) / 100.0f);
            }
}

float coded(const Study& s, int factor, int run) {
    return s.GetTreatmentLevel(factor, run) == 2 ? 1.0f : -1.0f;
}

void screening(Problem& p, RandomGen& gen) {
    p.sName = QStringLiteral("Moulding screening");
    p.sDesc = QStringLiteral("Which settings of the injection moulding machine drive the shrinkage "
                             "and the gloss of the lid? Four factors in eight runs, each run made "
                             "twice.");
    const auto temp = addFactor(p, QStringLiteral("Melt temperature"), QStringLiteral("Temp"),
                                QStringLiteral("Barrel set point"), {QStringLiteral("220"), QStringLiteral("250")});
    const auto press = addFactor(p, QStringLiteral("Hold pressure"), QStringLiteral("Press"),
                                 QStringLiteral("bar"), {QStringLiteral("400"), QStringLiteral("600")});
    const auto cool = addFactor(p, QStringLiteral("Cooling time"), QStringLiteral("Cool"),
                                QStringLiteral("seconds"), {QStringLiteral("8"), QStringLiteral("14")});
    const auto speed = addFactor(p, QStringLiteral("Injection speed"), QStringLiteral("Speed"),
                                 QStringLiteral("mm/s"), {QStringLiteral("40"), QStringLiteral("80")});
    const auto shr = addRespVar(p, QStringLiteral("Shrinkage"), QStringLiteral("Shr"),
                                QStringLiteral("%"), TargetMin, QStringLiteral("Mould to part, length"));
    const auto gloss = addRespVar(p, QStringLiteral("Gloss"), QString(), QStringLiteral("GU"),
                                  TargetMax, QStringLiteral("60 degree gloss meter"));
    auto s = newStudy(p, QStringLiteral("Screening"),
                      QStringLiteral("Half fraction: Speed is aliased with Temp x Press x Cool."),
                      {temp->sKey, press->sKey, cool->sKey, speed->sKey}, {shr->sKey, gloss->sKey});
    halfFraction(*s, 4, 3);
    s->sDesignName = QStringLiteral("8-run 2^(4-1) fractional factorial");
    s->sDesignParam = QStringLiteral("4,1");
    s->iReps = 2;
    s->iSequence = SequenceRandom;
    fillData(*s, gen,
             [&](int rv, int r) {
                 const float a = coded(*s, 1, r), b = coded(*s, 2, r), c = coded(*s, 3, r);
                 if (rv == 1) return 1.45f - 0.18f * b - 0.12f * c + 0.06f * a * c;
                 return 78.0f + 4.5f * a + 2.0f * coded(*s, 4, r) - 1.5f * a * b;
             },
             0.03f);
}

void catalyst(Problem& p, RandomGen& gen) {
    p.sName = QStringLiteral("Catalyst choice");
    p.sDesc = QStringLiteral("Three catalysts at two reactor temperatures: which gives the best "
                             "yield?");
    const auto cat = addFactor(p, QStringLiteral("Catalyst"), QStringLiteral("Cat"),
                               QStringLiteral("Supplier grade"),
                               {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")},
                               FactorNonNumeric);
    const auto temp = addFactor(p, QStringLiteral("Temperature"), QStringLiteral("Temp"),
                                QStringLiteral("Reactor jacket, degrees C"),
                                {QStringLiteral("150"), QStringLiteral("170")});
    const auto yield = addRespVar(p, QStringLiteral("Yield"), QString(), QStringLiteral("%"),
                                  TargetMax, QStringLiteral("Product per batch"));
    auto s = newStudy(p, QStringLiteral("Catalyst by temperature"),
                      QStringLiteral("Full factorial, two batches per combination."),
                      {cat->sKey, temp->sKey}, {yield->sKey});
    DesignsDb db;
    if (!db.open(designsDbPath)) fail(QStringLiteral("the designs database cannot be opened"));
    fullFactorial(*s, db, {3, 2});
    s->sDesignName = QStringLiteral("6-run Full factorial");
    s->iReps = 2;
    s->iSequence = SequenceRandom;
    fillData(*s, gen,
             [&](int, int r) {
                 const int c = s->GetTreatmentLevel(1, r);
                 const float t = coded(*s, 2, r);
                 const float base = c == 1 ? 71.0f : c == 2 ? 76.5f : 73.0f;
                 return base + (c == 2 ? 3.0f : 1.0f) * t;
             },
             0.8f);
}

void blocked(Problem& p, RandomGen& gen) {
    p.sName = QStringLiteral("Recipe trial in batches");
    p.sDesc = QStringLiteral("Three dough recipes baked from each of four flour batches. The "
                             "batches differ; the recipes are compared within each batch.");
    const auto recipe = addFactor(p, QStringLiteral("Recipe"), QString(), QStringLiteral("Dough recipe"),
                                  {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")},
                                  FactorNonNumeric);
    const auto batch = addFactor(p, QStringLiteral("Flour batch"), QStringLiteral("Batch"),
                                 QStringLiteral("Delivery of flour"),
                                 {QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3"),
                                  QStringLiteral("B4")},
                                 FactorNonNumeric | FactorNoise);
    const auto volume = addRespVar(p, QStringLiteral("Loaf volume"), QStringLiteral("Vol"),
                                   QStringLiteral("ml"), TargetMax, QStringLiteral("Rapeseed displacement"));
    auto s = newStudy(p, QStringLiteral("Recipes by batch"),
                      QStringLiteral("Randomised block: the flour batch is the block."),
                      {recipe->sKey}, {volume->sKey});
    // The block factor joins the study as its second factor and turns fastest.
    s->Factors.add(std::make_shared<Item>(Item{batch->sKey}));
    for (int t = 1; t <= 3; ++t)
        for (int b = 1; b <= 4; ++b) addRun(*s, {t, b});
    s->sDesignName = QStringLiteral("Randomized block");
    s->sDesignParam = batch->sKey;
    s->iDesFlag = DesBlocked;
    s->iReps = 1;
    s->iSequence = SequenceRandom;
    fillData(*s, gen,
             [&](int, int r) {
                 const float recipeEffect[] = {0.0f, 35.0f, -20.0f};
                 const float batchEffect[] = {-25.0f, 10.0f, 30.0f, -15.0f};
                 return 2400.0f + recipeEffect[s->GetTreatmentLevel(1, r) - 1] +
                        batchEffect[s->GetTreatmentLevel(2, r) - 1];
             },
             12.0f);
}

bool write(const QString& folder, const QString& name,
           const std::function<void(Problem&, RandomGen&)>& build, uint32_t seed) {
    auto p = std::make_shared<Problem>();
    app().setThisProblem(p);
    p->Clear();
    RandomGen gen(seed);
    build(*p, gen);
    const QString path = QDir(folder).filePath(name);
    if (!p->Save(path)) {
        std::fprintf(stderr, "makesamples: cannot write %s\n", qPrintable(path));
        return false;
    }
    auto back = std::make_shared<Problem>();
    app().setThisProblem(back);
    if (!back->Load(path) || back->Studies.count() != p->Studies.count()) {
        std::fprintf(stderr, "makesamples: %s does not read back\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: makesamples <DESIGNS.db> <folder>\n");
        return 2;
    }
    designsDbPath = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "makesamples: cannot create %s\n", argv[2]);
        return 1;
    }
    try {
        const bool ok = write(folder, QStringLiteral("Screening.VRQ"), screening, 11) &&
                        write(folder, QStringLiteral("Catalyst.VRQ"), catalyst, 23) &&
                        write(folder, QStringLiteral("Blocked.VRQ"), blocked, 37);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "makesamples: %s\n", e.what());
        return 1;
    }
}
