#pragma once
// The content of TABLES.db: every table as names and numbers, computed from
// the distributions, in the row order the readers expect. The rows and
// columns are chosen from what the program's analyses can ask for, so that
// every request of a valid study lies inside the tables:
//  - subgroup sizes are replicate counts, 2 to 30;
//  - numbers of subgroups and of means go up to the number of runs, a 16-bit
//    count; the ANOM charts also ask for the levels of a factor (2 to 8);
//  - the degrees of freedom of the mean range grow without bound with the
//    number of subgroups (about 17.4 per subgroup of 30);
//  - alpha is 0.01, 0.05 or 0.1; t tail probabilities are alpha / 2 of the
//    pairwise comparisons (0.005, 0.025), the non-linearity test's 0.05,
//    0.025 and 0.005 and the test panel's 0.1;
//  - error degrees of freedom of the pairwise comparisons and the
//    non-linearity test are 16-bit counts.

#include <string>
#include <vector>

namespace maketables {

struct Column {
    std::string name;
    bool whole; // stored as an integer
};

struct Table {
    std::string name;
    std::vector<Column> columns;
    std::vector<std::vector<double>> rows;
    // The columns the readers select and order by; indexed, so that a look-up
    // reads its rows in order instead of sorting them.
    std::vector<std::string> key;
};

// The row after the last regular k of every n in TableB carries this k, above
// any 16-bit count of subgroups.
inline constexpr int ExtrapolationK = 32768;
// Regular rows of TableB run over k = 1 .. LastRegularK.
inline constexpr int LastRegularK = 100;

// The rows and columns chosen (see above).
std::vector<int> subgroupSizes();      // TableB, TableC: n
std::vector<int> anomMeans();          // TableD columns: k
std::vector<int> anomDegrees();        // TableD rows: v
std::vector<int> anomAlphasX100();     // TableD: Alphax100
std::vector<int> fNumerators();        // F tables columns: v1
std::vector<int> fDenominators();      // F tables rows: v2
std::vector<double> tTailProbabilities(); // tPercent columns: p
std::vector<int> tDegrees();           // tPercent rows: v
std::vector<int> duncanMeans();        // Duncan columns: p (13 of them)
std::vector<int> duncanDegrees();      // Duncan rows: f

Table tableB();
Table tableC();
Table tableD();
Table tableF(double alpha, const std::string& name);
Table tPercent();
Table duncan(double alpha, const std::string& name);

// Every table of the file.
std::vector<Table> allTables();

// x rounded to six significant decimal digits, the precision stored.
double roundStored(double x);

} // namespace maketables
