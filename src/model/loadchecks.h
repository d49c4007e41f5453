#pragma once
// What a loaded document must agree with itself on before any view reads
// it. The program always writes its studies this way; a file that says
// otherwise was damaged or made elsewhere, and the views would fail on it
// one by one ("Subscript out of range" in the grid, in the study sheet...).

#include <QString>

namespace vx {

class Problem;
class Study;

// What contradicts itself in the study read into `problem` (whose factors
// and response variables are read already), in a few words for the load's
// message; empty when nothing does.
QString StudyContradiction(const Study& study, const Problem& problem);

// Whether a factor whose first two levels are named so has settings between
// and beyond its levels, which centre and axial runs are computed from: both
// names are numbers.
bool LevelsHaveValues(const QString& first, const QString& second);

// "the study "name"" (or its key when it has no name), as the load's messages say it.
QString StudyNamed(const Study& study);
// That replication `rep` of the study carries out at `position` a run the
// study does not have.
QString RunOrderOutOfRange(const Study& study, int rep, int position, int run);

} // namespace vx
