#include "model/analysissettings.h"

#include "model/fileio.h"
#include "platform/specialvalues.h"

namespace vx {

void AnalysisSettings::ZapAnalysisByRV(const QString& key) {
    for (QString* s : {&ANOM_sRVkey, &ANOVA_sRVkey, &FXPLOT_sRVkey, &RESPONSE_sRVkey, &MMP_sRVkey,
                       &REGRESS_sRVkey, &RESIDUAL_sRVkey, &PAIRWISE_sRVkey})
        if (*s == key) s->clear();
}

float AnalysisSettings::productFactorValue(int k) const {
    const auto it = productFactorValues.find(k);
    return it == productFactorValues.end() ? FreeFactorValue : it->second;
}

namespace {

// The settings in the order of the document file, which is not their order
// of declaration and carries the regression terms among them. The writer and
// the reader both walk this one list, so they cannot disagree.
template <class Settings, class Visitor> void inFileOrder(Settings& s, Visitor& v) {
    v.text(s.ANOM_sRVkey);
    v.single(s.ANOM_fAlpha);
    v.text(s.ANOM_sCharts);
    v.integer(s.ANOM_iSubgrouping);
    v.integer(s.ANOM_flags);
    v.text(s.RESPONSE_sRVkey);
    v.text(s.RESPONSE_sF1Key);
    v.text(s.RESPONSE_sF2Key);
    v.text(s.RESPONSE_sF3Key);
    v.integer(s.RESPONSE_iVariable);
    v.integer(s.RESPONSE_iFlag);
    v.text(s.FXPLOT_sRVkey);
    v.text(s.FXPLOT_sF1Key);
    v.text(s.FXPLOT_sF2Key);
    v.text(s.FXPLOT_sFilter);
    v.text(s.ANOVA_sRVkey);
    v.single(s.ANOVA_fAlpha);
    v.integer(s.ANOVA_iVariable);
    v.integer(s.ANOVA_flags);
    v.text(s.ANOVA_sCharts);
    v.boolean(s.MMP_bStdDevChart);
    v.text(s.MMP_sRVkey);
    v.integer(s.MMP_flags);
    v.text(s.REGRESS_sRVkey);
    v.integer(s.REGRESS_iFlag);
    v.integer(s.REGRESS_iModelType);
    v.text(s.REGRESS_RES_sCharts);
    v.terms(s.REGRESS_Rterms);
    v.integer(s.REGRESS_RSM_iAlpha);
    v.integer(s.REGRESS_RSM_iBeta);
    v.integer(s.REGRESS_RSM_iNetSize);
    v.integer(s.REGRESS_RSM_flags);
    v.integer(s.CONTOUR_flags);
    v.text(s.CONTOUR_KeyFactor);
    v.text(s.CONTOUR_KeyValues);
    v.text(s.CONTOUR_sFilter);
    v.text(s.RESIDUAL_sRVkey);
    v.text(s.RESIDUAL_sCharts);
    v.integer(s.RESIDUAL_iModel);
    v.text(s.PAIRWISE_sRVkey);
    v.single(s.PAIRWISE_fAlpha);
    v.integer(s.PAIRWISE_iAlgorithm);
    v.integer(s.RUN_flags);
    v.integer(s.RUN_iScaling);
}

// Stops writing at the first value that fails.
class Writer {
public:
    explicit Writer(FileIO& io) : m_io(io) {}
    void text(const QString& s) { ok = ok && m_io.PutString(s); }
    void single(float v) { ok = ok && m_io.PutFloat(v); }
    void integer(int16_t v) { ok = ok && m_io.PutInt(v); }
    void boolean(bool v) { ok = ok && m_io.PutBool(v); }
    void terms(const RtermList& list) {
        ok = ok && list.count() <= 32767;
        integer(static_cast<int16_t>(list.count()));
        for (const auto& t : list) {
            single(t->fBeta);
            single(t->fValue);
            text(t->sTerm);
        }
    }
    bool ok = true;

private:
    FileIO& m_io;
};

// Texts are taken as they are read; only the count of terms is checked.
class Reader {
public:
    explicit Reader(FileIO& io) : m_io(io) {}
    void text(QString& s) { s = m_io.GetString(); }
    void single(float& v) { v = m_io.GetFloat(); }
    void integer(int16_t& v) { v = m_io.GetInt(); }
    void boolean(bool& v) { v = m_io.GetBool(); }
    void terms(RtermList& list) {
        // A term takes at least 4 + 4 + 2 bytes.
        const qsizetype most = m_io.remaining() / 10;
        const int n = m_io.GetInt();
        if (n < 0 || n > most) {
            ok = false;
            return;
        }
        for (int j = 0; j < n && !m_io.overrun(); ++j) {
            auto t = std::make_shared<Rterm>();
            single(t->fBeta);
            single(t->fValue);
            text(t->sTerm);
            list.add(t);
        }
    }
    bool ok = true;

private:
    FileIO& m_io;
};

} // namespace

bool AnalysisSettings::writeTo(FileIO& io) const {
    Writer w(io);
    inFileOrder(*this, w);
    return w.ok;
}

bool AnalysisSettings::readFrom(FileIO& io) {
    Reader r(io);
    inFileOrder(*this, r);
    return r.ok;
}

} // namespace vx
