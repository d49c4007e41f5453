#pragma once
// The "Press trial" document of the window tests, built in code: response
// variables, factors of two numeric levels (10 and 20) named "Factor 1",
// "Factor 2", ..., and studies of two-level designs laid out run by run.
// Each step is a call of its own, so that a test builds just the document it
// needs and keeps its particular settings beside the test.

#include "model/problem.h"
#include "model/study.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vx::test {

struct PressResponse {
    PressResponse(QString name, float target = 0.0f, QString abbr = {})
        : name(std::move(name)), target(target), abbr(std::move(abbr)) {}
    QString name;
    float target;
    QString abbr;
};

// A new open document (set as the application's problem) named "Press trial"
// with the responses v1, v2, ... and the factors f1 ... fn; abbreviations
// "F1", "F2", ... when asked.
std::shared_ptr<Problem> PressTrial(const std::vector<PressResponse>& responses, int factors,
                                    bool factorAbbreviations = false);

struct PressStudy {
    QString key;
    QString name;
    QString design;   // the design's caption
    int factors = 2;  // the study's factors: f1 ... fn
    int runs = 4;
    int reps = 1;
    int responses = 1; // the study's responses: v1 ... vn
    // The level (1 or 2) of factor f (from 0) in run r (from 0); by default
    // the standard order of the full factorial (bit f of r).
    std::function<int(int run, int factor)> level = nullptr;
};

// A study of the document with its treatments and an empty data array, in
// standard run order, added to the document's studies.
std::shared_ptr<Study> AddPressStudy(Problem& problem, const PressStudy& spec);

// The contrasts of every interaction word of the study's factors ("A", "B",
// "AB", "C", ... in standard order), each entry the product of the signs of
// its factors' levels; a single letter means its factor.
void AddInteractionContrasts(Study& study);

// Every observation of the first response: value(run from 0, replication
// from 1).
void FillFirstResponse(Study& study, const std::function<float(int run, int rep)>& value);

// The pair of studies of the analysis-view tests, each with the first
// response filled by `value`: s1 "Replicated", the 2^3 in standard order
// with three replications, and s2 "Screening", eight runs of five
// two-level factors with two replications. Needs five factors.
std::pair<std::shared_ptr<Study>, std::shared_ptr<Study>>
AddReplicatedAndScreeningStudies(Problem& problem,
                                 const std::function<float(int run, int rep)>& value);

} // namespace vx::test
