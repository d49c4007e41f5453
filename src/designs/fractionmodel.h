#pragma once
// The editing state of a two-level fraction cut by hand from its full
// factorial: the runs with their level codes (kept in the fraction or cut),
// the contrast columns with their values, name lists, headings and
// main-effect meanings (live or merged away), the defining relations, the
// resolution, the ignore level of the headings and the de-factored flag.
//
// Collapse halves the fraction on an interaction column: the runs in which
// the column has the picked value go, the column goes, and every pair of
// columns the cut made equal or opposite is merged into the left one, whose
// name list gains the other's words with their signs. Reflect exchanges a
// factor's two levels in every run; the columns whose own word holds the
// factor's letter change sign with it, so that every column stays the
// product of its letters' level columns. Reset brings back every run and
// column (reflections stay).
//
// A name list is the column's own word, then each alias word after a ",",
// signed "-" when the column equals minus that word's product.

#include <QString>
#include <QStringList>
#include <vector>

namespace vx {

class Study;

class FractionModel {
public:
    struct Run {
        std::vector<int> codes; // level code 1 or 2 of each factor (letter) in order
        bool shown = true;      // still in the fraction
    };
    struct Column {
        std::vector<float> values; // one per run of the full factorial
        QString nameList;
        QString heading;  // the words shown, one per line (CR LF)
        QString meaning;  // the main-effect meaning; empty for an interaction
        bool live = true; // neither collapsed on nor merged into another
    };
    struct Relation {
        QString word;
        int value = 0; // the value whose runs were cut
    };

    // Takes the full two-level factorial of the study: its runs in order,
    // its contrasts in order, the factors' abbreviations and level names.
    // Raises when the study holds no such design.
    void load(const Study& study);

    int factors() const { return int(m_abbr.size()); }
    const std::vector<Run>& runs() const { return m_runs; }
    const std::vector<Column>& columns() const { return m_cols; }
    const std::vector<Relation>& relations() const { return m_relations; }
    int remaining() const { return m_remaining; }
    // Smallest word length of the defining relation; 99 before any collapse.
    int resolution() const { return m_resolution; }
    bool collapsed() const { return !m_relations.empty(); }

    // Interactions of more factors than this are left out of the headings.
    int ignoreLevel() const { return m_ignore; }
    void setIgnoreLevel(int level) { m_ignore = level; }
    // The ignore levels offered: 2 to min(k, 5).
    int maxIgnoreLevel() const;

    bool isDefactored() const { return m_defactored; }
    void defactor() { m_defactored = true; }

    // Factor f's heading (abbreviation) and the name of its level in run r
    // (from 1, in the full factorial's order).
    QString factorHeading(int f) const { return m_abbr[size_t(f - 1)]; }
    QString levelName(int f, int run) const;

    // The defining relations: two blanks, the word, "=" and the value each.
    QString relationsText() const;
    // The largest number of lines of a live column's heading.
    int headingLines() const;

    // Column c (from 1) is a live interaction column and the resolution is at
    // least III.
    bool canCollapse(int c) const;
    // The value of column c in run r, rounded to a whole number.
    int basisValue(int c, int run) const;
    // "ABC = 1": what collapsing column c on the value of run r would do.
    QString basisText(int c, int run) const;

    // Cuts the runs in which column c holds `value`, records the relation and
    // merges the columns that became aliases.
    void collapse(int c, int value);
    // Exchanges the levels of factor f (from 1) in every run.
    void reflect(int f);
    // Every run and column back, no relations, resolution 99, not de-factored.
    void reset();

    // Replaces the study's design by the fraction: the remaining runs in
    // order, one contrast per live column (its own word as name, the rest of
    // its name list as aliases, main effects numbered by their letter). The
    // study is left as it was when this raises.
    void writeDesign(Study& study) const;

    // The number of capital letters of a word: ABC and -ABC both have 3.
    static int InteractionOrder(const QString& word);

private:
    void makeHeadings();

    std::vector<QString> m_abbr;
    std::vector<QStringList> m_levelNames; // names of levels 1 and 2 per factor
    std::vector<Run> m_runs;
    std::vector<Column> m_cols;
    std::vector<Relation> m_relations;
    int m_remaining = 0;
    int m_resolution = 99;
    int m_ignore = 3;
    bool m_defactored = false;
};

} // namespace vx
