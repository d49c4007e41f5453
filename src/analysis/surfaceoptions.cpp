/*
 * Moves the choices for contour, response-surface and multiple-contour plots between a study and
 * plain option structs. ModelFactors supplies the rows, from fills them out of the study, validate
 * checks them, and storeIn writes them back and reports whether the study changed. Validate must
 * have passed before storeIn, which takes each held number without checking it again. The axis
 * keys are written separately by storeAxes. Factor roles live in the model terms or in the study's
 * product factor values, so the plots share them.
 */
#include "analysis/surfaceoptions.h"

#include "model/rterm.h"
#include "model/study.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/texthelpers.h"
#include "stats/regress.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vx {

// Factors with a term of their own come first, in term order, and carry that term. Factors that
// only products or powers name follow with a null term. For terms in factors 1 and 2 plus a
// product of 1 and 3, only 3 is added by the second step.
std::vector<ModelFactor> ModelFactors(const Study& study) {
    std::vector<ModelFactor> out;
    std::vector<std::shared_ptr<Rterm>> terms;
    for (const auto& term : study.REGRESS_Rterms) {
        terms.push_back(term);
        if (term->fValue == NoFactorValue) continue;
        // The clamp comes before the conversion, because a double outside the range of int has no
        // defined result there.
        const double k = num::roundHalfEven(num::leadingNumber(term->sTerm));
        out.push_back({int(std::clamp(k, -1.0, 32767.0)), term});
    }
    for (const Regress::ModelFactor& m : Regress::FactorList(study, terms))
        if (std::none_of(out.begin(), out.end(),
                         [&m](const ModelFactor& own) { return own.factor == m.number; }))
            out.push_back({m.number, nullptr});
    return out;
}

// A factor without a term of its own keeps its value in the study instead.
float FactorSetting(const Study& study, const ModelFactor& m) {
    return m.term ? m.term->fValue : study.productFactorValue(m.factor);
}

// The text must fit a float: 1e39 is refused because the largest float is about 3.4e38, and
// infinities and NaN are refused too.
std::optional<float> HeldValue(const QString& text) {
    const std::optional<double> x = num::userNumber(text);
    if (!x || !std::isfinite(*x) || std::fabs(*x) > std::numeric_limits<float>::max())
        return std::nullopt;
    return float(*x);
}

namespace {

// A held value shown for the user: the shortest text of the single.
QString shownValue(float x) {
    return num::userSingleText(x);
}

QString factorKey(const Study& study, const ModelFactor& m) {
    return study.GetFactorKey(m.factor);
}

// The first marked row in list order becomes f1 and the second f2; further ones are ignored. With
// fewer than two marked, the key not reached keeps its old value.
template <class Row> void storeAxisKeys(Study& study, const std::vector<Row>& rows) {
    int axes = 0;
    for (const Row& row : rows) {
        if (!row.axis) continue;
        ++axes;
        if (axes == 1)
            study.sRSM_f1Key = factorKey(study, row.model);
        else if (axes == 2)
            study.sRSM_f2Key = factorKey(study, row.model);
    }
}

// Sets the field; true when it held something else.
template <class T> bool assign(T& field, const T& value) {
    // Callers combine the results with |=, which does not short-circuit, so every field is written
    // even after a change was found.
    if (field == value) return false;
    field = value;
    return true;
}

// Sets the factor's role; true when it held something else.
bool assignSetting(Study& study, const ModelFactor& m, float value) {
    // The term is shared with the study, so this writes straight into its model.
    if (m.term) return assign(m.term->fValue, value);
    if (study.productFactorValue(m.factor) == value) return false;
    study.productFactorValues[m.factor] = value;
    return true;
}

template <class Row> int countAxes(const std::vector<Row>& rows) {
    return int(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.axis; }));
}

} // namespace

// ---------------------------------------------------------- contour plot

QString ContourPreviewKey(bool rainbow, bool target) {
    // The order is 0 for rainbow with target, 1 for rainbow alone, 2 for target alone and 3 for
    // neither.
    return ContourPreviewKeys[(rainbow ? 0 : 2) + (target ? 0 : 1)];
}

// True when the model uses as many factors as the study has, or when the design is unstructured.
bool ContourFilterFixed(const Study& study) {
    return study.Factors.count() == int(ModelFactors(study).size()) ||
           (study.iDesFlag & DesUnstructured);
}

OptionCheck ContourOptions::validate() const {
    if (filtersShown.isEmpty()) return OptionCheck::refused("CONerr1", "Please choose a data filter.");
    return {};
}

int16_t ContourOptions::flags() const {
    return int16_t((rainbow ? ContourRainbow : 0) | (target ? ContourTarget : 0));
}

bool ContourOptions::storeIn(Study& study) const {
    return assign(study.CONTOUR_flags, flags());
}

// ------------------------------------------------------ response surface

RsmOptions RsmOptions::from(const Study& study) {
    RsmOptions o;
    o.alpha = study.REGRESS_RSM_iAlpha;
    o.beta = study.REGRESS_RSM_iBeta;
    o.netSize = study.REGRESS_RSM_iNetSize;
    o.flags = study.REGRESS_RSM_flags;
    for (const ModelFactor& m : ModelFactors(study)) {
        const float setting = FactorSetting(study, m);
        // The free-factor marker means the factor lies on an axis; such a row gets no text, as the
        // marker is not a value to show.
        RsmRow row{m, study.GetFactorName(m.factor), setting == FreeFactorValue, {}};
        if (!row.axis) row.value = shownValue(setting);
        o.rows.push_back(row);
    }
    // Two factors span the net by themselves.
    if (o.rows.size() == 2)
        for (RsmRow& row : o.rows) {
            // This overrides stored held values in the options only; the study keeps them until
            // storeIn.
            row.axis = true;
            row.value.clear();
        }
    return o;
}

void RsmOptions::storeAxes(Study& study) const {
    storeAxisKeys(study, rows);
}

// The first failing rule is the one reported, so a wrong number of axes hides a missing value.
OptionCheck RsmOptions::validate() const {
    if (countAxes(rows) != 2)
        return OptionCheck::refused("RSMerr1", "Please choose exactly two factors for the axes.");
    for (const RsmRow& row : rows)
        if (!row.axis && !HeldValue(row.value))
            return OptionCheck::refused("RSMerr2",
                                        "Please enter a number for every factor that is held fixed.");
    return {};
}

bool RsmOptions::storeIn(Study& study) const {
    // The angles and net size are clamped before they are narrowed, so a large entry ends at the
    // limit and does not wrap around.
    bool changed = assign(study.REGRESS_RSM_iAlpha, int16_t(std::clamp(alpha, RsmMinAngle, RsmMaxAngle)));
    changed |= assign(study.REGRESS_RSM_iBeta, int16_t(std::clamp(beta, RsmMinAngle, RsmMaxAngle)));
    changed |= assign(study.REGRESS_RSM_iNetSize,
                      int16_t(std::clamp(netSize, RsmMinNetSize, RsmMaxNetSize)));
    changed |= assign(study.REGRESS_RSM_flags, flags);
    for (const RsmRow& row : rows) {
        // The value() call throws if the text of a held row is no number, and by then the fields
        // above have already been written.
        changed |= assignSetting(study, row.model,
                                 row.axis ? FreeFactorValue : HeldValue(row.value).value());
        // The terms' roles are shared with the contour plots: a factor on an
        // axis can no longer be the one they step over several charts, which
        // would hold it at each value in turn.
        if (row.axis && !study.CONTOUR_KeyFactor.isEmpty() &&
            study.CONTOUR_KeyFactor == factorKey(study, row.model)) {
            study.CONTOUR_KeyFactor.clear();
            study.CONTOUR_KeyValues.clear();
            changed = true;
        }
    }
    return changed;
}

// ---------------------------------------------------- multiple contours

MultiConOptions MultiConOptions::from(const Study& study) {
    // Every factor except the stepped one starts as an axis. A model of four factors with one
    // stepped thus opens with three axes, which validate refuses until one is unmarked.
    MultiConOptions o;
    o.rainbow = study.CONTOUR_flags & ContourRainbow;
    o.target = study.CONTOUR_flags & ContourTarget;
    const int stepped =
        study.CONTOUR_KeyFactor.isEmpty() ? -1 : study.GetFactorNum(study.CONTOUR_KeyFactor);
    const std::vector<ModelFactor> factors = ModelFactors(study);
    for (const ModelFactor& m : factors) {
        MultiConRow row{m, study.GetFactorName(m.factor), false, false, {}};
        // With two factors there is nothing left to step: both are the axes.
        if (m.factor == stepped && factors.size() != 2) {
            row.stepped = true;
            QString list = study.CONTOUR_KeyValues;
            // Takes at most MultiConValues entries; the rest of a longer list is not shown.
            for (int c = 0; c < MultiConValues && !list.isEmpty(); ++c)
                row.values[size_t(c)] = num::userText(PopBarItem(list));
        } else {
            row.axis = true;
        }
        o.rows.push_back(row);
    }
    return o;
}

// Gives -1 when no row is stepped, and the last one if several are.
int MultiConOptions::steppedRow() const {
    int found = -1;
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].stepped) found = int(r);
    return found;
}

void MultiConOptions::storeAxes(Study& study) const {
    storeAxisKeys(study, rows);
}

// Later checks replace earlier results, so the last failing rule is reported: with a missing
// number and three axes, the message is the one about axes.
OptionCheck MultiConOptions::validate() const {
    OptionCheck check;
    for (const MultiConRow& row : rows)
        if (!row.axis && !HeldValue(row.values[0]))
            check = OptionCheck::refused(
                "MCONerr1", "Please enter a number for every factor that is not an axis.");
    if (countAxes(rows) != 2)
        check = OptionCheck::refused("MCONerr2", "Please choose exactly two factors as the axes.");
    // Starts at the second value, since the first is already required above for any row off the
    // axes. Blanks are allowed here.
    if (const int r = steppedRow(); r >= 0)
        for (int c = 1; c < MultiConValues; ++c) {
            const QString& v = rows[size_t(r)].values[size_t(c)];
            if (!v.trimmed().isEmpty() && !HeldValue(v))
                check = OptionCheck::refused(
                    "MCONerr3", "Every further value of the stepped factor must be a number.");
        }
    return check;
}

bool MultiConOptions::storeIn(Study& study) const {
    QString key, values;
    if (const int r = steppedRow(); r >= 0) {
        const MultiConRow& row = rows[size_t(r)];
        key = factorKey(study, row.model);
        // Entries that HeldValue refuses are left out, so the stored list has no gaps.
        for (const QString& v : row.values)
            if (const std::optional<float> x = HeldValue(v)) AddBarItem(values, num::singleText(*x));
    }
    // Without a stepped row both texts are empty, which clears any stepping stored earlier.
    bool changed = assign(study.CONTOUR_KeyFactor, key);
    changed |= assign(study.CONTOUR_KeyValues, values);
    // The stepped factor is also held at its first value in the model itself.
    for (const MultiConRow& row : rows)
        changed |= assignSetting(study, row.model,
                                 row.axis ? FreeFactorValue : HeldValue(row.values[0]).value());
    changed |= assign(study.CONTOUR_flags,
                      int16_t((rainbow ? ContourRainbow : 0) | (target ? ContourTarget : 0)));
    // Storing these options puts the contour data filter back to all data, and that alone can
    // count as a change.
    changed |= assign(study.CONTOUR_sFilter, QString::fromLatin1(AllDataFilter));
    return changed;
}

} // namespace vx
