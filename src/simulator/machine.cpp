/*
 * Works out what a run shows: a formula turns the switch states into a response, a noise factor
 * scales it, and the floor of the product is the whole number that DisplayText turns into three
 * characters. The functions keep no state and draw no random numbers themselves, so equal
 * arguments give equal results.
 */
#include "simulator/machine.h"

#include <cmath>

namespace mockmill {

float MachineResponse(int machine, const Switches& sw) {
    const double s1 = sw[0], s2 = sw[1], s3 = sw[2], s4 = sw[3], s5 = sw[4], s6 = sw[5];
    const auto sq = [](double x) { return x * x; };
    double r = 0;
    // No denominator below can reach zero for switch states 0 and 1.
    switch (machine) {
    case 1:
        // Only whether switches 3 and 6 differ counts: alike gives 800 - 60 / 0.37, about 637.8,
        // unlike 800 - 60 / 1.37, about 756.2.
        r = 800 - 60 / (sq(s3 - s6) + 0.37);
        break;
    case 2:
        r = (6 * s6 + 4 * s2 - 2 * s4 + s5 - s1 + 8) * 35;
        break;
    case 3:
        r = ((s2 + 0.1) * 33 * (s5 + 0.1) + 45) * 11;
        break;
    case 4:
        r = (52 * s2 + 87 - 30 * s4) * 5;
        break;
    case 5:
        r = (1 / ((1.18 - s5) * (s4 + 0.18)) + 25) * 9;
        break;
    case 6:
        r = (24 * sq(s3 - 0.9 * s5) + 17 * s4 + 15 - 8 * s2) * 13;
        break;
    case 7:
        r = (7 * s6 + 17 + 6 * s1 - 4 * s5) * 21;
        break;
    case 8:
        r = (0.4 / ((1.4 - s3) * (s1 + 0.3)) + s4) * 88;
        break;
    case 9:
        r = (1 / ((1.3 - s2) * (1.2 - s5)) + 6 * s1) * 17 + 125;
        break;
    case 10:
        r = 30 / (sq(s2 - s5) + 0.25) + 500;
        break;
    case 11:
        r = (5 * s3 + 8 + 2 * s6 - 4 * s1) * 55;
        break;
    case 12:
        r = 23 * s3 + 317 - 15 * s6 + 19 * s6 * (1 - s3);
        break;
    default:
        r = 0;
        break;
    }
    return static_cast<float>(r);
}

int RandomMachine(double r) {
    // For r = 0.5 this is floor(7.0) = 7.
    const int m = static_cast<int>(std::floor(r * MachineCount + 1));
    // A source that reaches 1 itself must not name a thirteenth machine.
    return m < 1 ? 1 : (m > MachineCount ? MachineCount : m);
}

float NoiseFactor(double r) {
    return static_cast<float>((100 - 20 * r) / 100);
}

int16_t RunResult(float response, float noise) {
    // Rounding to float before the floor can decide the result: 280 times the float nearest 0.9
    // becomes 252 here, while in double it falls just short and would give 251.
    const float product = response * noise;
    return static_cast<int16_t>(std::floor(product));
}

QString DisplayText(int value) {
    // 7 becomes 1007 and shows as 007; 1234 becomes 2234 and shows as 234.
    return QString::number(value + 1000).right(3);
}

QString AnimationText(double r) {
    return DisplayText(static_cast<int>(std::floor(r * 999 + 1)));
}

QString ClassicResults(const std::vector<std::array<int16_t, ClassicRuns>>& results) {
    QString text;
    for (int run = 0; run < ClassicRuns; ++run) {
        if (run > 0) text += QStringLiteral("\r\n");
        for (std::size_t rep = 0; rep < results.size(); ++rep) {
            if (rep > 0) text += u'\t';
            // The array is indexed by replication first but written by run, so each line collects
            // one run across all replications.
            text += QString::number(results[rep][run]);
        }
    }
    return text;
}

} // namespace mockmill
