#pragma once
#include <QString>

namespace vx {

class Study;

// One effect column of a design.
class Contrast {
public:
    QString sName;     // contrast letters, one per factor involved ("A", "AB")
    QString sMain;     // level pattern of its main factor ("1v2", "12v3")
    int16_t iMain = 0; // study factor whose main effect it follows; 0 for none
    QString sLevels;   // the coefficient of every run, two characters per run
    QString sAliases;  // alias words joined by ","; a word may start with "-"
    bool bPooled = false;
    // Working values of the analyses; not saved.
    float fCSS = 0.0f;
    float fChat = 0.0f;
    float fCSum = 0.0f;

    // Empties the saved fields; the working values stay.
    void Clear();
    // Every coefficient of `runs` runs 0.
    void InitLevels(int runs);
    // Stores the run's coefficient, first padding earlier runs with 0. A value
    // the two-character coding cannot hold (whole values beyond 99 in size,
    // fractions below 0.1 or beyond 8.191 in size) would read back as another
    // number, so it is refused with an error and nothing changes.
    void fSetLevel(int run, float value);
    // The run's coefficient; 0 for a run beyond the stored ones.
    float fGetLevel(int run) const;
    // sMain in level names of the contrast's main factor, read through the
    // study that owns the contrast (its locked copies when it is locked):
    // "Low v High", "Low, Mid v High". Failures leave pieces out.
    QString GetMainInteraction(const Study& owner) const;
    // sName := contrast letter i ("" beyond the 52 letters).
    void SetName(int i);
    QString GetName(int i) const;
};

} // namespace vx
