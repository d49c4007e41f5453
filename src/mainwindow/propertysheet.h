#pragma once
// The property sheets of the problem, the current factor, response variable
// and study: labelled lines, the screen's and the printed alike. A sheet
// with a description ends in a line of text without a label.

#include <QString>
#include <vector>

namespace vx {

struct SheetLine {
    QString label; // with its ": ", or blanks for an indented line
    QString value;
    bool text = false; // the description: a text of its own below the lines
};

// The sheet of the view "Problem", "Factor", "RespVar" or "Study"; empty for
// another view or when there is no such current item. The printed sheet
// gives the description's label a blank value.
std::vector<SheetLine> propertySheet(const QString& view, bool printed);

} // namespace vx
