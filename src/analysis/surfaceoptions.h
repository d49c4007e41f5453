#pragma once
// The settings of the fitted surface's pictures as their set-up dialogs edit
// them, without a window: the contour plot of a two-factor model, the
// response-surface net and the contour plots of a model of more factors.
// Each dialog shows one row per factor of the model (ModelFactors), also one
// that only products and powers name; a row is an axis of the picture or
// holds its factor at a value the user typed, and the contour plots may step
// one factor over several values, one chart each.
//
// Values typed and shown are in the user's number format; what reaches the
// study (Rterm.fValue, the stepped values) is a number or stored text with
// ".". Each row keeps the very term it came from, so OK writes the held
// value into that term and never into a product that happens to start with
// the same factor; a row without a term writes it where the study keeps it.

#include "analysis/analysisoptions.h"
#include "analysis/contourplot.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vx {

class Rterm;
class Study;

// A factor of the model: its study-factor number and its single-factor
// term, whose fValue keeps the factor's role (FreeFactorValue for an axis,
// else the held value); no term for a factor that only products and powers
// name (D x D without D), whose role the study keeps
// (AnalysisSettings::productFactorValues).
struct ModelFactor {
    int factor = 0;
    std::shared_ptr<Rterm> term;
};
// The single-factor terms (fValue not NoFactorValue; the factor the number
// at the start of sTerm) in term order, then the factors that only products
// and powers name, in the order of Regress::GetFactorList.
std::vector<ModelFactor> ModelFactors(const Study& study);
// The factor's role: its term's fValue, or the one the study keeps.
float FactorSetting(const Study& study, const ModelFactor& m);

// A held value as the user typed it: a number in the user's format that a
// single-precision value can hold; empty text or anything else is none.
std::optional<float> HeldValue(const QString& text);

// ---------------------------------------------------------- contour plot

// The key of the style preview: "conFilledTgt", "conFilled", "conEmptyTgt"
// or "conEmpty".
QString ContourPreviewKey(bool rainbow, bool target);
inline const QStringList ContourPreviewKeys{QStringLiteral("conFilledTgt"),
                                            QStringLiteral("conFilled"),
                                            QStringLiteral("conEmptyTgt"),
                                            QStringLiteral("conEmpty")};

// No factor is left to filter the plot's data by: every study factor is in
// the model, or the design's runs hold free-form values.
bool ContourFilterFixed(const Study& study);

// The two-factor contour plot. The filters are chosen apart and written at
// once; OK only checks that some are shown.
struct ContourOptions {
    bool rainbow = true;
    bool target = false;
    QString filtersShown; // the chosen filters in words

    // No filter shown: "CONerr1".
    OptionCheck validate() const;
    int16_t flags() const;
    // True when the study held other flags.
    bool storeIn(Study& study) const;
};

// ------------------------------------------------------ response surface

inline constexpr int RsmMinAngle = 5, RsmMaxAngle = 85;
inline constexpr int RsmMinNetSize = 10, RsmMaxNetSize = 40;

// REGRESS_RSM_flags bits.
enum RsmFlag : int16_t {
    RsmShade = 1,
    RsmFilled = 2,
    RsmRainbow = 4,
    RsmHideNet = 8,
};

struct RsmRow {
    ModelFactor model;
    QString name;
    bool axis = false;
    QString value; // user text; empty for an axis
};

struct RsmOptions {
    int alpha = 40, beta = 25, netSize = 10;
    int16_t flags = RsmShade | RsmFilled;
    std::vector<RsmRow> rows;

    // The study's settings, and one row per factor of the model: an axis
    // when its role is FreeFactorValue, else its held value as text. A
    // model of two factors has both as axes.
    static RsmOptions from(const Study& study);
    // The factors of the first two axis rows go to sRSM_f1Key and
    // sRSM_f2Key, whatever the check then says.
    void storeAxes(Study& study) const;
    // Not exactly two axes "RSMerr1"; else a held value that is no number
    // "RSMerr2".
    OptionCheck validate() const;
    // Angles, net size, flags, and each row's role: FreeFactorValue for an
    // axis, else the held value; an axis that the contour plots step
    // (CONTOUR_KeyFactor) is stepped no more. True when the study held
    // anything else.
    bool storeIn(Study& study) const;
};

// ---------------------------------------------------- multiple contours

inline constexpr int MultiConValues = 6; // values of the stepped factor

struct MultiConRow {
    ModelFactor model;
    QString name;
    bool stepped = false;
    bool axis = false;
    // The held value (the stepped factor's first value) and the stepped
    // factor's further values, as the user typed them.
    std::array<QString, MultiConValues> values;
};

struct MultiConOptions {
    bool rainbow = true;
    bool target = false;
    std::vector<MultiConRow> rows;

    // One row per factor of the model. The stepped factor (CONTOUR_KeyFactor)
    // is stepped with its values of CONTOUR_KeyValues, at most six; every
    // other factor is offered as an axis, no held value shown. A model of
    // two factors has both as axes.
    static MultiConOptions from(const Study& study);
    // The factors of the first two axis rows go to sRSM_f1Key and
    // sRSM_f2Key, whatever the check then says.
    void storeAxes(Study& study) const;
    // Every check runs and the last that fails decides: a row neither an
    // axis nor held at a number "MCONerr1", not exactly two axes
    // "MCONerr2", a further value of the stepped factor (the last stepped
    // row) that is no number "MCONerr3".
    OptionCheck validate() const;
    // The stepped factor and its values (stored text joined by "|"; none
    // without a stepped row), each row's role FreeFactorValue for an axis,
    // else its held value, the flags, and the filter of all data. True when the
    // study held anything else.
    bool storeIn(Study& study) const;
    // The last stepped row; -1 when none.
    int steppedRow() const;
};

} // namespace vx
