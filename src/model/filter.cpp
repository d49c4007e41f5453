#include "model/filter.h"

#include "model/study.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/vxerror.h"

namespace vx {

namespace {
int leadingInt(const QString& text) {
    return num::toInt16(num::leadingNumber(text)).value_or(0);
}
} // namespace

Filter::Parsed Filter::parse(const QString& filter) {
    Parsed p;
    const qsizetype sep = filter.indexOf(u';');
    if (sep < 0) {
        p.level = leadingInt(filter);
        return p;
    }
    p.hasFactor = true;
    p.factor = leadingInt(filter.left(sep));
    p.level = leadingInt(filter.mid(sep + 1));
    return p;
}

void Filter::setFilter(const QString& filter) {
    const Parsed p = parse(filter);
    if (p.hasFactor) m_factor = p.factor;
    m_level = p.level;
    ResetCount();
}

void Filter::Init(const Study& study, const QString& filter, int rv, int mode) {
    m_study = &study;
    m_mode = mode;
    m_rv = rv;
    setFilter(filter);
}

void Filter::InitnoRV(const Study& study, const QString& filter, int mode) {
    m_study = &study;
    m_mode = mode;
    setFilter(filter);
}

bool Filter::bRunIsGood(int run) const {
    if (m_factor == 0) return true;
    if (!m_study) throw VxError::invalidCall();
    return m_study->GetTreatmentLevel(m_factor, run) == m_level;
}

int Filter::CountItems() const {
    if (!m_study) return 0;
    int count = 0;
    for (int run = 1; run <= m_study->iNumRuns; ++run) {
        try {
            if (!bRunIsGood(run)) continue;
        } catch (const VxError&) {
            continue;
        }
        int n = 0;
        for (int k = 1; k <= m_study->iReps; ++k) {
            if (m_rv == 0) {
                ++n;
                continue;
            }
            try {
                if (m_study->GetData(m_rv, run, k) > MissingValue) ++n;
            } catch (const VxError&) {
            }
        }
        if (m_mode == 0)
            count += n;
        else if (n >= 2)
            ++count;
    }
    return count;
}

float Filter::GetNextValue() {
    if (!m_study) return MissingValue;
    while (m_cursor <= m_study->iNumRuns) {
        ++m_cursor;
        if (m_cursor > m_study->iNumRuns) break;
        try {
            if (bRunIsGood(m_cursor)) return 0.0f;
        } catch (const VxError&) {
        }
    }
    return MissingValue;
}

} // namespace vx
