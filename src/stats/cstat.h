#pragma once
// Cstat: what the curvature test of a design with centre points needs of one
// response: counts, averages and raw sums of squares of the observations of
// the base design and of the centre runs, the pooled run variance of the base
// design and the variance of the centre points. A run is a centre run when
// every study factor stands at its centre (level code 0) in it; an axial run
// belongs to neither group, and every other run to the base design.
//
// Each observation is read as the run statistics read it (the decimal its
// shortest text names, Statistics::decimalDouble). Sums are kept in double
// precision and the centre-point variance is taken about the centre mean,
// so that values with a large mean and a small spread keep their variance. The two means are double precision, since the
// curvature is their difference and a single holds a mean near 5,000,000
// only to the nearest 0.5; the other fields are single precision.

#include <QString>

namespace vx {

class Statistics;
class Study;

class Cstat {
public:
    float fFnum = 0;  // good observations of base-design runs
    double fFmean = 0; // their average (0 when there are none)
    float fFsum2 = 0; // sum of their squares
    // The pooled run variance of the base design: the mean of the squared run
    // standard deviations over the base-design runs that have one.
    float fFvar = 0;
    float fFruns = 0; // base-design runs, with or without data
    float fCnum = 0;  // good centre-point observations
    double fCmean = 0; // their average (0 when there are none)
    float fCsum2 = 0; // sum of their squares
    float fCvar = 0;  // their variance (divisor n - 1); 0 below two
    QString sErrMsg;  // "" after a clean computation

    // Response variable rv of the stored data (Study::GetData), with the run
    // deviations of a Statistics::Compute of the same study. False, with
    // sErrMsg "Data is missing from the base design", when a base-design
    // observation is missing; every field is still computed from the data
    // present.
    bool Compute(const Study& study, int rv, const Statistics& stats);
    // The same for the response column the study is configured to deliver
    // (Study::ConfigureRV, transformed values for a "*" key), with the run
    // deviations of a Statistics::ComputeRV of it: the scale the analyses of
    // that column use.
    bool ComputeRV(const Study& study, const Statistics& stats);

private:
    template <class Get, class Sig> bool compute(const Study& study, Get get, Sig sig);
};

} // namespace vx
