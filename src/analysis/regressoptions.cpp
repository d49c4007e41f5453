/*
 * Models are handled here as text codes: a term's factor numbers joined by commas, with "0" for
 * the constant. RegressCandidates grows those codes order by order, LinkedTicks splits them to
 * find related rows, and NewModelTerm turns one into a term object. For a chosen model the steps
 * run validate, makeTerms, a fit by the caller, then storeIn, which compares the study with the
 * new model before overwriting it.
 */
#include "analysis/regressoptions.h"

#include "model/factor.h"
#include "model/rterm.h"
#include "model/study.h"
#include "platform/specialvalues.h"
#include "platform/vxerror.h"
#include "stats/regress.h"

namespace vx {

namespace {

// The candidate table stops at its 101st entry, as an index past its end.
void addCandidate(std::vector<RegressCandidate>& table, RegressCandidate c) {
    // The constant counts towards the limit. A full cubic model of 6 factors has 84 entries and
    // fits; one of 7 would have 120 and raises the error here.
    if (int(table.size()) >= RegressMaxCandidates) throw VxError::subscript();
    table.push_back(std::move(c));
}

// The new factor goes at the end, so the caller must pass one no smaller than the last factor.
// Codes then stay in ascending order and each product has one spelling: "1,2", not "2,1".
RegressCandidate grown(const Study& study, const RegressCandidate& from, int factor) {
    return {from.text + QStringLiteral(" x ") + study.GetFactorAbbr(factor),
            from.code + u',' + QString::number(factor), factor};
}

} // namespace

std::vector<RegressCandidate> RegressCandidates(const Study& study, int modelType) {
    std::vector<int> numeric;
    for (int i = 1; i <= study.Factors.count(); ++i)
        if (!(study.GetPFactorFlag(study.GetFactorKey(i)) & FactorNonNumeric)) numeric.push_back(i);

    std::vector<RegressCandidate> t;
    addCandidate(t, {QStringLiteral("Constant"), QStringLiteral("0"), 0});
    for (int i : numeric)
        addCandidate(t, {study.GetFactorAbbr(i), QString::number(i), i});
    // Taken before any product is added, so the loops below extend linear terms only, although the
    // table grows while they run.
    const size_t linearEnd = t.size(); // entries 1 .. linearEnd - 1 are linear
    if (modelType >= RegressInteractions)
        for (int i : numeric)
            for (size_t j = 1; j < linearEnd; ++j)
                if (t[j].lastFactor < i) addCandidate(t, grown(study, t[j], i));
    if (modelType >= RegressQuadratic)
        for (int i : numeric)
            for (size_t j = 1; j < linearEnd; ++j)
                if (t[j].lastFactor == i) addCandidate(t, grown(study, t[j], i));
    if (modelType >= RegressCubic) {
        // Freezes the end of the second-order terms; otherwise the loop would go on to extend the
        // cubic terms it has just added. With "at most", "1,2" grows by 2 to "1,2,2" but not by 1,
        // since "1,1" grown by 2 already gives "1,1,2".
        const size_t secondEnd = t.size();
        for (int i : numeric)
            for (size_t j = linearEnd; j < secondEnd; ++j)
                if (t[j].lastFactor <= i) addCandidate(t, grown(study, t[j], i));
    }
    return t;
}

// Rows count from 1 while the list counts from 0; a row outside the list changes nothing. A row
// can be returned twice: ticking "1,1" names the row of "1" once per factor.
std::vector<int> LinkedTicks(const QStringList& codes, int row, bool ticked) {
    std::vector<int> rows;
    if (row < 1 || row > codes.size()) return rows;
    const QString& c = codes[row - 1];
    const QStringList own = c.split(u',');
    if (ticked && own.size() > 1) {
        for (const QString& f : own)
            for (int r = 1; r <= codes.size(); ++r)
                if (r != row && codes[r - 1] == f) rows.push_back(r);
    } else if (!ticked && own.size() == 1 && c != u"0") {
        // Comparing split parts keeps factor 1 apart from factor 12, which a plain text search
        // would confuse.
        for (int r = 1; r <= codes.size(); ++r)
            if (r != row && codes[r - 1].split(u',').contains(c)) rows.push_back(r);
    }
    return rows;
}

std::shared_ptr<Rterm> NewModelTerm(const QString& code) {
    auto t = std::make_shared<Rterm>();
    t->sTerm = code;
    t->fBeta = 0.0f;
    t->fValue = !code.contains(u',') && code != u"0" ? FreeFactorValue : NoFactorValue;
    return t;
}

OptionCheck RegressOptions::validate() const {
    if (rvKey.isEmpty()) return OptionCheck::refused("REGerr1", "Please choose a response variable.");
    // The search starts behind entry i, so a hit is at least 1 and -1 means none.
    for (int i = 0; i < texts.size(); ++i)
        if (texts.indexOf(texts[i], i + 1) > 0)
            return {QStringLiteral("DuplicateKey"), VxError::duplicateKey().description()};
    if (codes.size() < 2)
        return OptionCheck::refused("REGerr2",
                                    "The model needs at least one term besides the constant.");
    return {};
}

std::vector<std::shared_ptr<Rterm>> RegressOptions::makeTerms() const {
    std::vector<std::shared_ptr<Rterm>> terms;
    for (const QString& code : codes)
        terms.push_back(NewModelTerm(code));
    return terms;
}

bool RegressOptions::storeIn(Study& s, const std::vector<std::shared_ptr<Rterm>>& terms) const {
    const auto bits = int16_t(flag & (RegressRunSD | RegressCoded));
    // The comparison has to precede the writes below. Contour settings that are not empty count as
    // a difference because they are about to be cleared.
    bool same = s.REGRESS_sRVkey == rvKey && s.REGRESS_iFlag == bits &&
                s.REGRESS_iModelType == modelType && s.CONTOUR_KeyFactor.isEmpty() &&
                s.CONTOUR_KeyValues.isEmpty() && s.CONTOUR_sFilter.isEmpty() &&
                s.REGRESS_Rterms.count() == int(terms.size());
    // The equal counts checked above keep the index into terms in range.
    for (int i = 1; same && i <= s.REGRESS_Rterms.count(); ++i) {
        const Rterm& was = *s.REGRESS_Rterms.item(i);
        const Rterm& now = *terms[size_t(i - 1)];
        same = was.sTerm == now.sTerm && was.fBeta == now.fBeta && was.fValue == now.fValue;
    }
    s.REGRESS_sRVkey = rvKey;
    s.REGRESS_iFlag = bits;
    s.REGRESS_iModelType = modelType;
    s.REGRESS_Rterms.clear();
    for (const auto& t : terms)
        s.REGRESS_Rterms.add(t);
    // Every factor of the new model starts free, also one that only a
    // product or a power names.
    s.productFactorValues.clear();
    // The contour settings name factors and values of the model they were
    // made for.
    s.CONTOUR_KeyFactor.clear();
    s.CONTOUR_KeyValues.clear();
    s.CONTOUR_sFilter.clear();
    return !same;
}

} // namespace vx
