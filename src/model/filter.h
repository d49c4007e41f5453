#pragma once
// A data filter: the runs of a study in which one study factor is at one
// level. Its text is "f;l" (study-factor number, level code; level 0 is the
// centre of a centre run); "0;0" passes every run.

#include <QString>

namespace vx {

class Study;

class Filter {
public:
    struct Parsed {
        bool hasFactor = false; // the text has a ";"
        int factor = 0;         // the number before the ";"
        int level = 0;          // the number after it, or the whole text without one
    };
    // Each number is read from the start of its text (blanks skipped, up to
    // the first character that cannot continue it; none reads as 0), rounded
    // half to even.
    static Parsed parse(const QString& filter);

    // Binds the study (not owned; it must outlive the filter's use), stores
    // mode and response column, parses the filter and starts from run 1. A
    // text without ";" keeps the earlier factor.
    void Init(const Study& study, const QString& filter, int rv, int mode);
    // The same, keeping the response column.
    void InitnoRV(const Study& study, const QString& filter, int mode);

    // Whether the run passes. Raises for a run or factor the study lacks,
    // unless the filter passes everything.
    bool bRunIsGood(int run) const;
    // Mode 0: the values of response column rv in passing runs. Other modes:
    // the passing runs with at least two values. Response column 0 reads no
    // values: every replication counts as one.
    int CountItems() const;
    int CountItemsnoRV() const { return CountItems(); }
    void ResetCount() { m_cursor = 0; }
    // 0 for the next passing run, MissingValue once none is left.
    float GetNextValue();

private:
    void setFilter(const QString& filter);

    const Study* m_study = nullptr;
    int m_mode = 0;
    int m_rv = 0;
    int m_factor = 0;
    int m_level = 0;
    int m_cursor = 0;
};

} // namespace vx
