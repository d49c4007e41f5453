#include "support/factorystudy.h"

#include "designs/designchoice.h"
#include "designs/designpoints.h"
#include "designs/designtable.h"
#include "frame/appstate.h"
#include "platform/cp1252.h"
#include "platform/specialvalues.h"
#include "support/testpaths.h"

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace vx::test {

uint64_t FactoryRandom::next() {
    // splitmix64 (Steele, Lea and Flood, "Fast splittable pseudorandom
    // number generators", 2014).
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double FactoryRandom::uniform() {
    return double(next() >> 11) * 0x1.0p-53;
}

int FactoryRandom::between(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + int(next() % uint64_t(hi - lo + 1));
}

namespace {

const QString Dash = QStringLiteral(" \u2013 ");

// Starts that a set of names shares, ends they share when they differ in the
// middle, and the words that tell them apart.
const std::vector<QString> SharedStarts = {
    QStringLiteral("Walzstraße"),
    QStringLiteral("Glühen mit Stickstoff"),
    QStringLiteral("Temperatur der Vorwärmzone"),
    QStringLiteral("Anpressdruck Schweißkopf"),
    QStringLiteral("Kühlmittelfluss der Spindel"),
    QStringLiteral("Heat treatment soak"),
    QStringLiteral("Batch 2026-11-03"),
    QStringLiteral("Lieferant Müller & Söhne"),
    QStringLiteral("Vorschub der Fräse für Maß"),
    QStringLiteral("Druck im Gießwerkzeug"),
};
const std::vector<QString> SharedEnds = {
    QStringLiteral("Linie 3") + Dash + QStringLiteral("Ofen A"),
    QStringLiteral("Stufe 2") + Dash + QStringLiteral("Öl"),
    QStringLiteral("Schicht") + Dash + QStringLiteral("Messstelle µ"),
    QStringLiteral("zone") + Dash + QStringLiteral("furnace B"),
    QStringLiteral("Kavität 1 – Größe"),
};
const std::vector<QStringList> TellApart = {
    {QStringLiteral("Süd"), QStringLiteral("Nord"), QStringLiteral("Ost"), QStringLiteral("West"),
     QStringLiteral("Mitte"), QStringLiteral("Außen"), QStringLiteral("Innen"), QStringLiteral("Oben")},
    {QStringLiteral("Frühschicht"), QStringLiteral("Spätschicht"), QStringLiteral("Nachtschicht"),
     QStringLiteral("Wochenende"), QStringLiteral("Feiertag"), QStringLiteral("Sonderschicht"),
     QStringLiteral("Probelauf"), QStringLiteral("Anfahren")},
    {QStringLiteral("Ofen A"), QStringLiteral("Ofen B"), QStringLiteral("Ofen C"), QStringLiteral("Ofen D"),
     QStringLiteral("Ofen E"), QStringLiteral("Ofen F"), QStringLiteral("Ofen G"), QStringLiteral("Ofen H")},
    {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
     QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08")},
    {QStringLiteral("ä1"), QStringLiteral("ä2"), QStringLiteral("ö1"), QStringLiteral("ö2"),
     QStringLiteral("ü1"), QStringLiteral("ü2"), QStringLiteral("ß1"), QStringLiteral("ß2")},
};
const std::vector<QString> ShortNames = {
    QStringLiteral("Zeit"), QStringLiteral("Härte"), QStringLiteral("Maß"), QStringLiteral("Druck"),
    QStringLiteral("Öl"), QStringLiteral("Speed"), QStringLiteral("Fuß"), QStringLiteral("Weite"),
};

constexpr int NameLength = 40;

// n different names: a long shared start and a word at the end, or a shared
// start and end with the word in the middle, or short words. Each fits in
// NameLength characters; what is cut to make it fit is the shared part.
QStringList drawNames(FactoryRandom& rng, int n, bool allowShort) {
    QStringList out;
    const int style = rng.between(allowShort ? 0 : 1, 6);
    if (style == 0) {
        std::vector<QString> pool = ShortNames;
        for (int i = 0; i < n; ++i) {
            const QString w = pool[size_t(i) % pool.size()];
            out << (i < int(pool.size()) ? w : w + QString::number(i));
        }
        return out;
    }
    QStringList words = rng.pick(TellApart);
    const int first = rng.between(0, int(words.size()) - n);
    const QString start = rng.pick(SharedStarts);
    const bool middle = style >= 4;
    const QString end = middle ? rng.pick(SharedEnds) : QString();
    qsizetype longest = 0;
    for (int i = 0; i < n; ++i) longest = std::max(longest, words[first + i].size());
    // One shared start for all, cut to leave room for the longest word.
    QString head = start;
    const qsizetype room = NameLength - longest - 1 - (middle ? end.size() + 1 : 0);
    if (head.size() > room) head = head.left(room).trimmed();
    for (int i = 0; i < n; ++i) {
        const QString& word = words[first + i];
        out << (middle ? head + u' ' + word + u' ' + end : head + u' ' + word);
    }
    return out;
}

// Sorted numeric level names that are not round steps.
QStringList drawNumericLevels(FactoryRandom& rng, int n) {
    std::vector<double> v;
    switch (rng.between(0, 2)) {
    case 0: { // doubling or halving steps: 0.125, 0.25, 0.5 ...
        const std::vector<double> starts = {0.125, 0.0625, 1.5, 2.5, 0.35, 12.5};
        const std::vector<double> ratios = {2.0, 3.0};
        double x = rng.pick(starts);
        const double r = rng.pick(ratios);
        for (int i = 0; i < n; ++i, x *= r) v.push_back(x);
        break;
    }
    case 1: { // equal steps from an odd start: 150, 172.5, 195 ...
        const std::vector<std::pair<double, double>> spans = {
            {150, 22.5}, {-40, 80}, {-17.5, 12.5}, {0.0035, 0.0015}, {1250, 37.5},
            {7.3, 0.35}, {0.125, 0.125}, {-2.75, 1.25}};
        const auto [start, step] = rng.pick(spans);
        for (int i = 0; i < n; ++i) v.push_back(start + step * i);
        break;
    }
    default: { // uneven steps
        const std::vector<double> starts = {-40, 0.125, 150, 3.3, -0.75, 920};
        const std::vector<double> units = {2.5, 0.0625, 15, 0.3, 0.125, 40};
        const size_t i0 = size_t(rng.between(0, int(starts.size()) - 1));
        double x = starts[i0];
        for (int i = 0; i < n; ++i) {
            v.push_back(x);
            x += units[i0] * rng.pick(std::vector<double>{1, 1.5, 2.5, 4});
        }
        break;
    }
    }
    QStringList out;
    for (double x : v) out << QString::number(x, 'g', 7);
    return out;
}

// Offsets and spreads of factory responses, and some drawn at random.
FactoryResponse drawScale(FactoryRandom& rng) {
    static const std::vector<std::pair<double, double>> known = {
        {250000, 0.15}, {3e-5, 2e-6}, {7e-6, 4e-7}, {4e-6, 2.5e-7}, {-1200, 3.5},
        {-2000000, 12}, {12345000, 45}, {0, 1e-7}, {5000000, 0.5}, {-0.004, 1.5e-5}};
    FactoryResponse r;
    if (rng.chance(0.6)) {
        const auto [offset, spread] = rng.pick(known);
        r.offset = offset;
        r.spread = spread;
    } else {
        r.spread = std::pow(10.0, rng.between(-7.0, 7.0));
        const double sign = rng.chance(0.5) ? 1 : -1;
        r.offset = sign * std::min(2e7, r.spread * std::pow(10.0, rng.between(-1.0, 6.0)));
        if (rng.chance(0.2)) r.offset = 0;
    }
    return r;
}

// The design table's row of the drawn kind; FULLYX (SINGLE for one factor)
// when there is none.
const Design* drawDesign(FactoryRandom& rng, const DesignTable& t, const FactoryShape& shape) {
    std::vector<const Design*> full, fractions, recipes;
    for (const Design& d : t.Designs) {
        bool isNumber = false;
        const int runs = d.sRuns.toInt(&isNumber);
        if (!isNumber || runs > shape.maxRuns) continue;
        if (d.sTag == designkind::FullyX || d.sTag == designkind::Single)
            full.push_back(&d);
        else if (d.sTag == designkind::TwoKP)
            fractions.push_back(&d);
        else if (d.sTag != designkind::User && d.sTag != designkind::Block1 &&
                 d.sTag != designkind::Block2 && d.sTag != designkind::Unstructured &&
                 d.sTag != designkind::TwoFract)
            recipes.push_back(&d);
    }
    if ((shape.designs & FactoryFraction) && !fractions.empty() && rng.chance(0.5))
        return rng.pick(fractions);
    if ((shape.designs & FactoryRecipe) && !recipes.empty() && rng.chance(0.5))
        return rng.pick(recipes);
    if (!full.empty()) return full.front();
    if (!fractions.empty() && (shape.designs & FactoryFraction)) return fractions.front();
    return nullptr;
}

} // namespace

FactoryStudy makeFactoryStudy(uint64_t seed, const FactoryShape& shape) {
    FactoryRandom rng(seed);
    FactoryStudy out;
    out.seed = seed;
    out.problem = std::make_shared<Problem>();
    Problem& p = *out.problem;
    p.sName = QStringLiteral("Werk Süd – Versuchsreihe");
    app().setThisProblem(out.problem);

    // Factors and their level counts; two-level factors come often, for the
    // fractions and the centre points.
    const int k = rng.between(shape.minFactors, shape.maxFactors);
    std::vector<int> counts;
    const bool twoLevel = shape.minLevels <= 2 && rng.chance(0.4);
    for (int f = 0; f < k; ++f)
        counts.push_back(twoLevel ? 2 : rng.between(shape.minLevels, shape.maxLevels));
    for (;;) {
        long long runs = 1;
        for (int c : counts) runs *= c;
        if (runs <= shape.maxRuns) break;
        auto largest = std::max_element(counts.begin(), counts.end());
        if (*largest <= shape.minLevels) break;
        --*largest;
    }
    const QStringList factorNames = drawNames(rng, k, true);
    const QString abbrStart = rng.pick(std::vector<QString>{QStringLiteral("Ofen"), QStringLiteral("Maß"),
                                                            QStringLiteral("Zä"), QString()});
    auto study = std::make_shared<Study>();
    study->Clear();
    study->sKey = QStringLiteral("s1");
    study->sName = QStringLiteral("Versuch Süd %1").arg(seed % 1000);
    for (int f = 0; f < k; ++f) {
        auto factor = std::make_shared<Factor>();
        factor->Clear();
        factor->sKey = QStringLiteral("f%1").arg(f + 1);
        factor->sName = factorNames[f];
        if (!abbrStart.isEmpty()) factor->sAbbr = abbrStart + QChar(u'A' + f);
        const bool numeric = shape.allNumeric || (!shape.allText && rng.chance(0.6));
        const QStringList levels = numeric ? drawNumericLevels(rng, counts[size_t(f)])
                                           : drawNames(rng, counts[size_t(f)], false);
        if (!numeric) factor->iFlag = FactorNonNumeric;
        for (const QString& l : levels) factor->Levels.push_back(Level{l, {}, 0.0f});
        p.Factors.add(factor, factor->sKey);
        study->Factors.add(std::make_shared<Item>(Item{factor->sKey}));
    }

    // Responses.
    const int nr = rng.between(shape.minResponses, shape.maxResponses);
    const QStringList rvNames = drawNames(rng, nr, true);
    for (int r = 0; r < nr; ++r) {
        auto rv = std::make_shared<RespVar>();
        rv->Clear();
        rv->sKey = QStringLiteral("v%1").arg(r + 1);
        rv->sName = rvNames[r];
        rv->sUnits = rng.pick(std::vector<QString>{QStringLiteral("µm"), QStringLiteral("°C"),
                                                   QStringLiteral("kN"), QString()});
        FactoryResponse scale = drawScale(rng);
        scale.key = rv->sKey;
        const int target = rng.between(0, 3);
        rv->fTarget = target == 0   ? MissingValue
                      : target == 1 ? TargetMax
                      : target == 2 ? TargetMin
                                    : float(scale.offset + scale.spread);
        p.RespVars.add(rv, rv->sKey);
        auto srv = std::make_shared<StudyRespVar>();
        srv->Clear();
        srv->sKey = rv->sKey;
        study->StudyRespVars.add(srv);
        out.responses.push_back(scale);
    }

    // The design, built as the design table's OK builds it.
    const DesignTable table = ListDesigns(*study, p, builtFile(QStringLiteral("DESIGNS.db")));
    const Design* row = drawDesign(rng, table, shape);
    if (!row) {
        ADD_FAILURE() << "factory seed " << seed << ": no design in the table";
        return out;
    }
    DesignEnvironment env{p, builtFile(QStringLiteral("DESIGNS.db")), rng, false, {}};
    if (!ChooseDesign(*study, *row, table.cls, env)) {
        ADD_FAILURE() << "factory seed " << seed << ": the design " << row->sName.toStdString()
                      << " was not built";
        return out;
    }
    out.designKind = row->sTag;
    study->iReps = int16_t(rng.between(shape.minReps, shape.maxReps));
    study->iSequence = SequenceRandom;
    study->SetDataArray();
    // Centre points, as the Study menu adds them, on numeric factors only.
    if ((shape.designs & FactoryCentre) && (study->iDesFlag & DesTwoLevel) &&
        table.cls.bAllNumeric && rng.chance(0.4))
        AddCentrePointsToDesign(*study, rng.between(1, 4));
    study->Randomise(rng);
    p.Studies.add(study, study->sKey);
    out.study = study;
    app().CurStudy = study;

    // The data: each level of each factor shifts the response by up to
    // three units, the first two factors interact, and the noise is of unit
    // size (a sum of four uniforms, centred).
    std::vector<std::vector<std::vector<double>>> effects(static_cast<size_t>(nr));
    for (auto& byFactor : effects)
        for (int f = 0; f < k; ++f) {
            std::vector<double> e;
            for (int l = 0; l < counts[size_t(f)]; ++l) e.push_back(rng.between(-3.0, 3.0));
            byFactor.push_back(e);
        }
    const bool holes = rng.chance(shape.emptyCells);
    std::set<int> emptyRuns;
    if (rng.chance(shape.emptyRuns) && study->iNumRuns > 2) {
        const int n = rng.between(1, 2);
        for (int i = 0; i < n; ++i) emptyRuns.insert(rng.between(1, study->iNumRuns));
    }
    for (int r = 1; r <= nr; ++r) {
        const FactoryResponse& s = out.responses[size_t(r - 1)];
        const double interaction = rng.between(-2.0, 2.0);
        for (int run = 1; run <= study->iNumRuns; ++run) {
            double mean = 0;
            std::vector<int> codes;
            for (int f = 1; f <= k; ++f) {
                const int l = study->GetTreatmentLevel(f, run);
                codes.push_back(l);
                // A centre run stands between the levels.
                if (l >= 1) mean += effects[size_t(r - 1)][size_t(f - 1)][size_t(l - 1)];
            }
            if (k >= 2 && codes[0] >= 1 && codes[1] >= 1)
                mean += interaction * ((codes[0] + codes[1]) % 2 == 0 ? 1 : -1);
            for (int rep = 1; rep <= study->iReps; ++rep) {
                double noise = -2;
                for (int i = 0; i < 4; ++i) noise += rng.uniform();
                const bool empty = emptyRuns.count(run) || (holes && rng.chance(1.0 / 12));
                const float y = float(s.offset + s.spread * (mean + 2 * noise));
                study->SetData(r, run, rep, empty ? MissingValue : y);
            }
        }
    }
    return out;
}

void FactoryStudy::install() const {
    app().setThisProblem(problem);
    app().CurStudy = study;
}

std::string FactoryStudy::describe() const {
    std::string s = "factory seed " + std::to_string(seed);
    if (!study) return s + " (no study)";
    s += ": " + std::to_string(study->Factors.count()) + " factors (";
    for (int f = 1; f <= study->Factors.count(); ++f) {
        const Factor& factor = *problem->Factors.item(study->Factors.item(f)->sText);
        if (f > 1) s += ", ";
        s += std::to_string(factor.levelCount()) + (factor.isNumeric() ? "" : " text");
    }
    s += " levels), " + designKind.toStdString() + " " + study->sDesignName.toStdString() + ", " +
         std::to_string(study->iNumRuns) + " runs x " + std::to_string(study->iReps) + " reps, ";
    for (const FactoryResponse& r : responses) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "%s %.4g +- %.3g; ", qPrintable(r.key), r.offset, r.spread);
        s += buf;
    }
    return s;
}

bool factorySeedsReplayed() {
    return !qgetenv("VARIDEX_FACTORY_SEED").trimmed().isEmpty();
}

std::vector<uint64_t> factorySeeds(std::initializer_list<uint64_t> fixed) {
    const QByteArray replay = qgetenv("VARIDEX_FACTORY_SEED");
    std::vector<uint64_t> seeds;
    if (!replay.isEmpty()) {
        for (const QByteArray& part : replay.split(',')) {
            bool ok = false;
            const uint64_t s = part.trimmed().toULongLong(&ok, 0);
            if (ok) seeds.push_back(s);
        }
        if (!seeds.empty()) return seeds;
    }
    seeds.assign(fixed.begin(), fixed.end());
    // A new study each day: the day's number, mixed so that neighbouring
    // days draw unrelated studies. Every run of one day draws the same one,
    // so a failure seen once is seen again by the next run that day.
    const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    FactoryRandom mix(uint64_t(days.time_since_epoch().count()) * 0x9E3779B97F4A7C15ull + 1);
    seeds.push_back(mix.next() % 1000000000000ull);
    return seeds;
}

std::string factorySeedTrace(uint64_t seed) {
    return "factory seed " + std::to_string(seed) +
           " (replay: VARIDEX_FACTORY_SEED=" + std::to_string(seed) + ")";
}

void forEachFactorySeed(std::initializer_list<uint64_t> fixed,
                        const std::function<void(uint64_t seed)>& check) {
    for (const uint64_t seed : factorySeeds(fixed)) {
        SCOPED_TRACE(factorySeedTrace(seed));
        const bool failedBefore = ::testing::Test::HasFailure();
        check(seed);
        // One failing study is enough to read; the others would repeat it.
        if (!failedBefore && ::testing::Test::HasFailure()) break;
    }
}

} // namespace vx::test
