#pragma once
// The cells of a grid whose text is wider than the cell shows: each as
// "row,col: text". A cell merged with its neighbours is measured against
// their width together; a hidden column shows nothing and is left out.

#include "platform/flexgrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>

namespace vx::test {

inline QStringList cutTexts(const FlexGrid& g) {
    QFont bold = g.font();
    bold.setBold(true);
    QStringList cut;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            const QString text = g.text(r, c);
            if (text.isEmpty() || g.colWidth(c) == 0) continue;
            const CellRange m = g.mergedRange(r, c).normalized();
            if (m.col1 != c || m.row1 != r) continue;
            int width = 0;
            for (int k = m.col1; k <= m.col2; ++k) width += g.horizontalHeader()->sectionSize(k);
            const QFontMetrics fm(g.cellBold(r, c) ? bold : g.font());
            // The text's room: the cell less its margins, three pixels on
            // the left and four on the right, with the grid line.
            if (fm.horizontalAdvance(text) > width - 7)
                cut << QStringLiteral("%1,%2: %3").arg(r).arg(c).arg(text);
        }
    return cut;
}

} // namespace vx::test
