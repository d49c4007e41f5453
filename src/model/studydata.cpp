// Study: the data array, run order, response columns and transforms, notes.

#include "model/study.h"

#include "platform/specialvalues.h"
#include "platform/texthelpers.h"
#include "platform/vxerror.h"

#include <cmath>

namespace vx {

void Study::SetDataArray() {
    m_cells.dimension(StudyRespVars.count(), iNumRuns, iReps);
}

void Study::SetDataArrayPreserve() {
    if (m_cells.exists() &&
        (m_cells.rvCount() != StudyRespVars.count() || m_cells.runCount() != iNumRuns))
        throw VxError::subscript();
    if (!m_cells.exists()) {
        m_cells.dimension(StudyRespVars.count(), iNumRuns, 0);
    }
    m_cells.resizeReps(iReps);
}

bool Study::DoesArrayExist() const {
    return m_cells.exists() && m_cells.rvCount() >= 1;
}

bool Study::IsArrayEmpty() const {
    for (int k = 1; k <= m_cells.repCount(); ++k)
        for (int i = 1; i <= m_cells.runCount(); ++i)
            for (int r = 1; r <= m_cells.rvCount(); ++r)
                if (m_cells.cell(r, i, k).value > MissingValue) return false;
    return true;
}

bool Study::IsArrayFull() const {
    // Without an array nothing has been entered, unless there is nothing to enter.
    if (!m_cells.exists()) return StudyRespVars.isEmpty();
    for (int k = 1; k <= m_cells.repCount(); ++k)
        for (int i = 1; i <= m_cells.runCount(); ++i)
            for (int r = 1; r <= m_cells.rvCount(); ++r)
                if (m_cells.cell(r, i, k).value == MissingValue) return false;
    return true;
}

float Study::GetData(int r, int i, int k) const {
    const DataCell& c = m_cells.cell(r, i, k);
    return (c.flags & DataExcluded) ? MissingValue : c.value;
}

void Study::SetData(int r, int i, int k, float value) {
    m_cells.cell(r, i, k).value = value;
    if (value == MissingValue) bDataFull = false;
}

void Study::enterMeasurement(int r, int i, int k, float value) {
    DataCell& c = m_cells.cell(r, i, k);
    if (c.flags & DataExcluded) {
        if (value == MissingValue) {
            bDataFull = false;
            return;
        }
        c.flags &= uint8_t(~DataExcluded);
    }
    SetData(r, i, k, value);
}

uint8_t Study::GetFlag(int r, int i, int k) const {
    return m_cells.cell(r, i, k).flags;
}

void Study::SetFlag(int r, int i, int k, int flags) {
    DataCell& c = m_cells.cell(r, i, k);
    if (flags < 0 || flags > 255) throw VxError(ErrOverflow, QStringLiteral("Overflow"));
    c.flags = static_cast<uint8_t>(flags);
}

int Study::GetSeq(int p, int k) const {
    return m_cells.cell(1, p, k).seq;
}

void Study::SetSeq(int p, int k, int run) {
    DataCell& c = m_cells.cell(1, p, k);
    if (run < -32768 || run > 32767) throw VxError(ErrOverflow, QStringLiteral("Overflow"));
    c.seq = static_cast<int16_t>(run);
}

namespace {

// A forward Fisher-Yates shuffle of positions from..n of one replication:
// one draw for each position but the last, each choosing a partner from that
// position to the end.
void shufflePositions(Study& s, int k, int from, int n, RandomGen& gen) {
    for (int i = from; i < n; ++i) {
        const double u = gen.uniform();
        int j = static_cast<int>(std::floor((n - i + 1) * u + 1.0)) + i - 1;
        if (j > n) j = n; // only if the generator broke its promise of u < 1
        if (j < i) j = i;
        const int a = s.GetSeq(i, k);
        const int b = s.GetSeq(j, k);
        s.SetSeq(i, k, b);
        s.SetSeq(j, k, a);
    }
}

} // namespace

void Study::Randomise(RandomGen& gen) {
    if (!DoesArrayExist()) return;
    const int n = std::min<int>(iNumRuns, m_cells.runCount());
    const int reps = std::min<int>(iReps, m_cells.repCount());
    for (int k = 1; k <= reps; ++k) {
        for (int p = 1; p <= n; ++p)
            SetSeq(p, k, p);
        shufflePositions(*this, k, 1, n, gen);
    }
}

void Study::UnRandomise() {
    if (!DoesArrayExist()) return;
    const int n = std::min<int>(iNumRuns, m_cells.runCount());
    const int reps = std::min<int>(iReps, m_cells.repCount());
    for (int k = 1; k <= reps; ++k)
        for (int p = 1; p <= n; ++p)
            SetSeq(p, k, p);
}

void Study::extendDataArray(int added, RandomGen& gen) {
    const int oldRuns = iNumRuns;
    const bool hadData = !IsArrayEmpty();
    const DataArray old = m_cells;
    iNumRuns = static_cast<int16_t>(iNumRuns + added);
    SetDataArray();
    if (!old.exists()) {
        if (iSequence == SequenceRandom) Randomise(gen);
        return;
    }

    // Every old cell keeps its value, flags and run-order entry; only the new
    // runs start empty.
    const int nRV = std::min(old.rvCount(), m_cells.rvCount());
    const int nRuns = std::min({old.runCount(), oldRuns, m_cells.runCount()});
    const int nReps = std::min(old.repCount(), m_cells.repCount());
    for (int k = 1; k <= nReps; ++k)
        for (int i = 1; i <= nRuns; ++i)
            for (int r = 1; r <= nRV; ++r)
                m_cells.cell(r, i, k) = old.cell(r, i, k);

    if (iSequence != SequenceRandom || !DoesArrayExist()) return;
    if (!hadData) {
        // Nothing has been carried out yet: the whole design gets a new order.
        Randomise(gen);
        return;
    }
    // Runs already carried out keep their places; the new runs follow them
    // in random order.
    for (int k = 1; k <= m_cells.repCount(); ++k)
        shufflePositions(*this, k, nRuns + 1, m_cells.runCount(), gen);
}

int Study::CountRVs() const {
    int n = StudyRespVars.count();
    for (const auto& srv : StudyRespVars)
        if (srv->iType > 0) ++n;
    return n;
}

void Study::ConfigureRV(const QString& key) {
    const bool xformed = key.endsWith(TransformedMark);
    const QString pure = xformed ? key.left(key.size() - 1) : key;
    QString name = GetPRVName(pure);
    QString abbr = GetPRVAbbr(pure);
    if (xformed) {
        name += TransformedMark;
        if (!abbr.isEmpty()) abbr += TransformedMark;
    }
    int pos = StudyRespVars.count() + 1;
    for (int r = 1; r <= StudyRespVars.count(); ++r)
        if (StudyRespVars.item(r)->sKey == pure) {
            pos = r;
            break;
        }
    m_rvXformed = xformed;
    m_rvKey = pure;
    m_rvName = name;
    m_rvAbbr = abbr;
    m_rvPos = pos;
}

float Study::GetDataRV(int i, int k) const {
    if (m_rvPos < 1 || m_rvPos > StudyRespVars.count()) throw VxError::subscript();
    return m_rvXformed ? GetDataXformed(m_rvPos, i, k) : GetData(m_rvPos, i, k);
}

QString Study::GetRVname() const {
    return m_rvName;
}

QString Study::GetRVname2() const {
    return m_rvAbbr.isEmpty() ? m_rvName : m_rvAbbr;
}

float Study::GetDataXformed(int r, int i, int k) const {
    float v = GetData(r, i, k);
    TransformByRV(v, r);
    return v;
}

std::optional<double> StudyRespVar::Transformed(float value) const {
    if (iType != XformLog10 && iType != XformBoxCox) return value;
    // A missing value, -999999872, is not positive after any shift below it.
    const double t = double(value) + double(fParam1);
    if (!(t > 0.0)) return std::nullopt;
    const double lambda = fParam2;
    if (iType == XformLog10 || lambda == 0.0) return std::log10(t);
    return (std::pow(t, lambda) - 1.0) / lambda;
}

void Study::TransformByRV(float& value, int r) const {
    const StudyRespVar& srv = *StudyRespVars.item(r);
    if (srv.iType != XformLog10 && srv.iType != XformBoxCox) return;
    const std::optional<double> t = srv.Transformed(value);
    value = t ? static_cast<float>(*t) : MissingValue;
}

int Study::GetRVnum(const QString& key) const {
    const QString pure = StripStar(key);
    for (int r = 1; r <= StudyRespVars.count(); ++r)
        if (StudyRespVars.item(r)->sKey == pure) return r;
    return -1;
}

bool Study::hasRVColumn(const QString& key) const {
    const bool marked = key.endsWith(TransformedMark);
    const QString pure = marked ? key.chopped(1) : key;
    for (const auto& srv : StudyRespVars)
        if (srv->sKey == pure) return !marked || srv->iType > XformNone;
    return false;
}

int Study::GetFactorNum(const QString& key) const {
    for (int i = 1; i <= Factors.count(); ++i)
        if (Factors.item(i)->sText == key) return i;
    return Factors.count() + 1;
}

int Study::CountDiscrete() const {
    int n = 0;
    for (const auto& f : Factors)
        if (GetPFactorFlag(f->sText) & FactorNonNumeric) ++n;
    return n;
}

int Study::CountREFactors() const {
    int n = 0;
    for (const auto& t : REGRESS_Rterms)
        if (t->fValue != NoFactorValue) ++n;
    return n;
}

void Study::ZapNotes() {
    Notes.clear();
}

void Study::AddNote(int run, int rep, const QString& text) {
    auto note = std::make_shared<Note>();
    note->iRun = static_cast<int16_t>(run);
    note->iRep = static_cast<int16_t>(rep);
    note->sText = text;
    Notes.add(note);
}

} // namespace vx
