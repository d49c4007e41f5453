#pragma once
// One row of the design selection table: a design that suits the study's
// factors, with the kind of builder that makes it (sTag) and what the choice
// writes into the study (name, bits, parameter).

#include <QString>
#include <QStringView>
#include <cstdint>

namespace vx {

// The design kinds of Design::sTag; any other text is the RecipeID of a
// recipe of the designs database.
namespace designkind {
inline constexpr QStringView User = u"USER";
inline constexpr QStringView Single = u"SINGLE";
inline constexpr QStringView Block1 = u"BLOCK1";
inline constexpr QStringView Block2 = u"BLOCK2";
inline constexpr QStringView Unstructured = u"UNSTRUCTURED";
inline constexpr QStringView TwoKP = u"2KP";
inline constexpr QStringView TwoFract = u"2FRACT";
inline constexpr QStringView FullyX = u"FULLYX";
} // namespace designkind

struct Design {
    QString sName;          // shown as "Design Name"; the end of the study's design name
    QString sRuns;          // the run count as shown; " -" while it is open
    int16_t iFlag = 0;      // design bits the choice copies into the study
    int16_t idbFlags = 0;   // Flags of the database situation (recipe rows)
    int16_t iResolution = 0; // resolution of a 2^(k-p) fraction
    QString sInteractions;  // always empty
    QString sTag;           // the design kind
    QString sTag2;          // its parameter; the study's sDesignParam
    bool bShowRuns = false; // the run count goes in front of the study's design name
};

} // namespace vx
