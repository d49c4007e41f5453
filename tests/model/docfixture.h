/*
 * Builds, in memory, a document with known contents for tests. Response variables and factors go
 * into the document first, under short keys. The studies then refer to them by key, so a key used
 * in a study must match one added earlier. Each study sets its factors, responses, treatments and
 * run count before its data array is set up, and values and flags follow that. The second builder
 * returns a loose study that names the same factor keys but is not attached to a document.
 */
#pragma once
// A document that holds every kind of record the file stores: several
// response variables and factors (numeric and not, a noise factor, the
// selection mark), a randomised study with two replications, a transformed
// response, notes, a centre run and an axial run, analysis settings away from
// their defaults, regression terms, an excluded and an empty cell, a locked
// study with its own copies, and a study without a design.

#include "frame/appstate.h"
#include "model/problem.h"
#include "model/randomgen.h"
#include "model/study.h"
#include "platform/specialvalues.h"

#include <QStringList>

namespace vx::test {

// Calling this also changes application state: the new document replaces the current one, and the
// previous one is not put back here.
inline std::shared_ptr<Problem> makeFixtureDocument() {
    auto p = std::make_shared<Problem>();
    // The document becomes current while still empty, so code that reaches it through app() during
    // the steps below finds this one.
    app().setThisProblem(p);
    p->sName = QStringLiteral("Moulding trial");
    // The accented e exists in Latin-1 but the euro sign does not, so this text comes back intact
    // only if the encoding covers both.
    p->sDesc = QStringLiteral("Shrinkage and gloss, caf\u00e9 line \u20ac");
    auto rv = [&](const char* key, const char* name, const char* abbr, const char* units,
                  float target) {
        auto r = std::make_shared<RespVar>();
        r->sKey = QString::fromLatin1(key);
        r->sName = QString::fromLatin1(name);
        r->sAbbr = QString::fromLatin1(abbr);
        r->sDesc = QStringLiteral("about ") + r->sName;
        r->sUnits = QString::fromLatin1(units);
        r->fTarget = target;
        // The key is held twice, in the object and as the collection key, and the two must agree.
        p->RespVars.add(r, r->sKey);
    };
    rv("v1", "Shrinkage", "Shr", "%", TargetMin);
    rv("v2", "Gloss", "", "GU", 85.5f);
    // The keys skip v3, and f4 further down, so a key's number is not its position: v4 is the
    // third response variable.
    rv("v4", "Cost", "C", "EUR", MissingValue);
    auto factor = [&](const char* key, const char* name, const char* abbr, int flag,
                      QStringList levels) {
        auto f = std::make_shared<Factor>();
        f->sKey = QString::fromLatin1(key);
        f->sName = QString::fromLatin1(name);
        f->sAbbr = QString::fromLatin1(abbr);
        f->sDesc = QStringLiteral("factor ") + f->sName;
        f->iFlag = static_cast<int16_t>(flag);
        // Codes are spread evenly from -1 to +1 in steps of 2 / (n - 1): two levels get -1 and 1,
        // three get -1, 0 and 1. Every list below has at least two levels, so the divisor is never
        // zero.
        float code = -1.0f;
        for (const QString& l : levels) {
            f->Levels.push_back(Level{l, QStringLiteral("level ") + l, code});
            code += 2.0f / float(levels.size() - 1);
        }
        p->Factors.add(f, f->sKey);
    };
    factor("f1", "Temperature", "Temp", 0, {QStringLiteral("180"), QStringLiteral("220")});
    factor("f2", "Pressure", "Pr", FactorUsedMark, {QStringLiteral("40"), QStringLiteral("60")});
    factor("f3", "Resin", "", FactorNonNumeric, {QStringLiteral("A"), QStringLiteral("B"),
                                                 QStringLiteral("C")});
    factor("f5", "Humidity", "Hum", FactorNoise, {QStringLiteral("low"), QStringLiteral("high")});

    auto s = std::make_shared<Study>();
    s->Clear();
    s->sKey = QStringLiteral("s1");
    s->sName = QStringLiteral("Screening");
    s->sDesc = QStringLiteral("2x2 with centre and axial runs");
    s->iReps = 2;
    s->sPartial = QStringLiteral("none");
    s->sMultiChart = QStringLiteral("ANOM1,FX2");
    for (const char* k : {"f1", "f2"})
        s->Factors.add(std::make_shared<Item>(Item{QString::fromLatin1(k)}));
    s->StudyRespVars.add(std::make_shared<StudyRespVar>(
        StudyRespVar{QStringLiteral("v1"), XformBoxCox, 1.5f, 0.5f}));
    s->StudyRespVars.add(std::make_shared<StudyRespVar>(StudyRespVar{QStringLiteral("v2")}));
    s->sDesignName = QStringLiteral("Full factorial 2^2");
    s->iDesFlag = DesTwoLevel;
    // Entries are 1-based level numbers, not settings or codes. The first factor changes fastest,
    // so {2, 1} means f1 at 220 and f2 at 40.
    const int runs[4][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    for (const auto& r : runs) {
        auto t = std::make_shared<Treatment>();
        t->Centralise(2);
        t->SetLevel(1, r[0]);
        t->SetLevel(2, r[1]);
        s->Treatments.add(t);
    }
    s->iNumRuns = 4;
    // These signs must stay in step with the run table above: level 1 is -1 and level 2 is +1. Run
    // 2 therefore has a = 1 and b = -1, and its product in the AB column is -1.
    const float a[4] = {-1, 1, -1, 1}, b[4] = {-1, -1, 1, 1};
    for (int c = 0; c < 3; ++c) {
        auto con = std::make_shared<Contrast>();
        con->sName = c == 0 ? QStringLiteral("A") : c == 1 ? QStringLiteral("B") : QStringLiteral("AB");
        con->InitLevels(4);
        for (int r = 0; r < 4; ++r)
            con->fSetLevel(r + 1, c == 0 ? a[r] : c == 1 ? b[r] : a[r] * b[r]);
        // Only the two single-factor columns are given a meaning, by factor position. AB is
        // instead the pooled one, and the only one with an alias.
        if (c < 2) s->SetContrastMeaning(*con, c + 1);
        con->bPooled = c == 2;
        con->sAliases = c == 2 ? QStringLiteral("-CD") : QString();
        s->Contrasts.add(con);
    }
    s->iSequence = SequenceRandom;
    // One generator with a fixed seed serves all three calls below, each continuing from the state
    // the last one left. Reordering them can change the resulting run order.
    RandomGen gen(7);
    s->SetDataArray();
    s->Randomise(gen);
    s->AddCentrePoints(1, gen);
    s->AddAxialPoints(1.682f, gen);
    // x grows before each store, so the first value is 10.75 and no two cells are equal, which
    // makes swapped indices visible. Response changes fastest, then run, then replication:
    // response 1 of run 2 in replication 1 gets 12.25.
    float x = 10.0f;
    for (int k = 1; k <= s->iReps; ++k)
        for (int i = 1; i <= s->iNumRuns; ++i)
            for (int r = 1; r <= 2; ++r) s->SetData(r, i, k, x += 0.75f);
    // This has to follow the loop above, which would otherwise overwrite the missing value with a
    // number.
    s->SetData(2, 3, 2, MissingValue);
    s->SetFlag(1, 2, 1, DataExcluded);
    s->SetFlag(2, 5, 2, DataExtrapolated);
    s->AddNote(2, 1, QStringLiteral("mould changed"));
    s->AddNote(4, 2, QStringLiteral("operator B"));
    // The asterisk is part of the stored key. Plain v1 is used for other analyses below, so the
    // two spellings must both be kept.
    s->ANOM_sRVkey = QStringLiteral("v1*");
    s->ANOM_fAlpha = 0.05f;
    s->ANOM_sCharts = QStringLiteral("1,2");
    s->ANOM_iSubgrouping = 2;
    s->ANOM_flags = 3;
    s->RESPONSE_sRVkey = QStringLiteral("v2");
    s->RESPONSE_sF1Key = QStringLiteral("f1");
    s->RESPONSE_sF2Key = QStringLiteral("f2");
    s->RESPONSE_iVariable = 1;
    s->RESPONSE_iFlag = 2;
    s->FXPLOT_sRVkey = QStringLiteral("v1");
    s->FXPLOT_sF1Key = QStringLiteral("f2");
    s->FXPLOT_sFilter = QStringLiteral("0;0,1;2");
    s->ANOVA_sRVkey = QStringLiteral("v2");
    s->ANOVA_fAlpha = 0.01f;
    s->ANOVA_iVariable = 2;
    s->ANOVA_flags = 5;
    s->ANOVA_sCharts = QStringLiteral("scree,pareto");
    s->MMP_bStdDevChart = true;
    s->MMP_sRVkey = QStringLiteral("v1");
    s->MMP_flags = 6;
    s->REGRESS_sRVkey = QStringLiteral("v1*");
    s->REGRESS_iFlag = 2;
    s->REGRESS_iModelType = 1;
    s->REGRESS_RES_sCharts = QStringLiteral("normal");
    // All tuples must deduce to the same type, so the numbers need their f suffix; a plain 50.0
    // would stop the list compiling. The values cover the none marker, the free marker and a fixed
    // setting, 50, midway between the levels of f2.
    for (const auto& [term, beta, value] :
         {std::tuple{"0", 12.5f, NoFactorValue}, std::tuple{"1", -0.75f, FreeFactorValue},
          std::tuple{"2", 0.125f, 50.0f}, std::tuple{"1,2", 0.0625f, NoFactorValue}}) {
        s->REGRESS_Rterms.add(
            std::make_shared<Rterm>(Rterm{QString::fromLatin1(term), beta, value}));
    }
    s->REGRESS_RSM_iAlpha = 30;
    s->REGRESS_RSM_iBeta = 20;
    s->REGRESS_RSM_iNetSize = 15;
    s->REGRESS_RSM_flags = 5;
    s->CONTOUR_flags = 2;
    s->CONTOUR_KeyFactor = QStringLiteral("f2");
    s->CONTOUR_KeyValues = QStringLiteral("40|50|60");
    s->CONTOUR_sFilter = QStringLiteral("2;1");
    s->RESIDUAL_sRVkey = QStringLiteral("v2");
    s->RESIDUAL_sCharts = QStringLiteral("run,normal");
    s->RESIDUAL_iModel = 1;
    s->PAIRWISE_sRVkey = QStringLiteral("v1");
    s->PAIRWISE_fAlpha = 0.1f;
    s->PAIRWISE_iAlgorithm = 1;
    s->RUN_flags = 4;
    s->RUN_iScaling = 2;
    p->Studies.add(s, s->sKey);

    // A locked study: its own copies of a factor and a response variable.
    auto locked = std::make_shared<Study>();
    locked->Clear();
    locked->sKey = QStringLiteral("s2");
    locked->sName = QStringLiteral("Resin check");
    locked->iReps = 1;
    locked->iSequence = SequenceByRun;
    locked->Factors.add(std::make_shared<Item>(Item{QStringLiteral("f3")}));
    locked->StudyRespVars.add(std::make_shared<StudyRespVar>(StudyRespVar{QStringLiteral("v4")}));
    locked->sDesignName = QStringLiteral("One factor, 3 levels");
    locked->iNumRuns = 3;
    for (int l = 1; l <= 3; ++l) {
        auto t = std::make_shared<Treatment>();
        t->Centralise(1);
        t->SetLevel(1, l);
        locked->Treatments.add(t);
    }
    locked->SetDataArray();
    // Runs were added in level order and are not randomised, so run i holds level i: 1.25, 2.5 and
    // 3.75.
    for (int i = 1; i <= 3; ++i) locked->SetData(1, i, 1, float(i) * 1.25f);
    // Locking waits until the study is complete and f3 and v4 are in the document, since copies
    // are taken of them.
    locked->LockMe();
    p->Studies.add(locked, locked->sKey);

    // A study without a design yet.
    auto empty = std::make_shared<Study>();
    empty->Clear();
    empty->sKey = QStringLiteral("s3");
    empty->sName = QStringLiteral("Planned");
    empty->StudyRespVars.add(std::make_shared<StudyRespVar>(StudyRespVar{QStringLiteral("v2")}));
    // The data array is set up here too, although no factors, treatments or run count have been
    // given.
    empty->SetDataArray();
    p->Studies.add(empty, empty->sKey);
    return p;
}

// A free-form study over the fixture's factors f1 and f2: one run per bar
// list of settings, the response variables of `responses`, no values yet.
inline std::shared_ptr<Study> makeFreeFormStudy(const QString& key, const QStringList& responses,
                                                const QStringList& runs) {
    // The caller must add the result to a document that has f1, f2 and the given response keys;
    // none of them is checked here.
    auto s = std::make_shared<Study>();
    s->Clear();
    s->sKey = key;
    s->sName = QStringLiteral("Free trial");
    s->iReps = 1;
    s->iDesFlag = DesUnstructured;
    s->sDesignName = QStringLiteral("Free-form");
    for (const char* k : {"f1", "f2"})
        s->Factors.add(std::make_shared<Item>(Item{QString::fromLatin1(k)}));
    for (const QString& v : responses)
        s->StudyRespVars.add(std::make_shared<StudyRespVar>(StudyRespVar{v}));
    for (const QString& run : runs) {
        auto t = std::make_shared<Treatment>();
        // The settings text is stored as given, without the level numbers used by the designed
        // studies above.
        t->sTlist = run;
        s->Treatments.add(t);
    }
    // The count is narrowed to 16 bits, so it holds at most 32767 runs. An empty list gives zero.
    s->iNumRuns = int16_t(runs.size());
    s->SetDataArray();
    return s;
}

} // namespace vx::test
