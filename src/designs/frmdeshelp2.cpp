/*
 * Builds a modal window with a read-only purpose: a two-column table of design names and the
 * situations they suit. All the work is in the constructor, which lays out the widgets first and
 * then, inside a guarded block, translates the window, fills the grid from a constant array and
 * sizes it to its text. Texts are measured in pixels while the grid takes twips, so each
 * measurement is converted before it is set. OK merely closes the window and hands nothing back.
 */
#include "designs/frmdeshelp2.h"

#include "frame/formhelpers.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/twips.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace vx {

frmDesHelp2::frmDesHelp2(QWidget* parent) : ModalDialog(QStringLiteral("frmDesHelp2"), 89, parent) {
    setWindowTitle(QStringLiteral("Varidex designs"));
    lbl1 = named(new QLabel(QStringLiteral("Varidex Design Selection Criteria"), this), "lbl1");
    QFont big = lbl1->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    lbl1->setFont(big);
    grd1 = named(new FlexGrid(this), "grd1");
    lbl1->setBuddy(grd1);
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl1);
    layout->addWidget(grd1, 1);
    layout->addLayout(buttons);
    onClick(cmdOK, QStringLiteral("DesHelp2OK"), [this] { accept(); });

    // The table is the program's own and is not translated; nothing here can
    // keep the window from showing.
    Guarded(QStringLiteral("DesHelp2"), [&] {
        translate();
        static const char* const rows[][2] = {
            {"User defined", "Any"},
            {"Unstructured", "Any combination of numeric factors"},
            {"Full factorial", "Any"},
            {"Fractional factorial", "n factors @ 2 levels"},
            {"Randomized block", "1 factor, 1 noise factor"},
            {"Latin square", "1 factor, 2 noise factors"},
            {"Plackett-Burman", "n factors @ 2 levels\r\n2-13 factors @ 3 levels"},
            {"Plackett-Burman hybrid", "n factors @ 2 levels, 1-9 factors @ 4 levels\r\n"
                                       "n factors @ 2 levels, 1 factor @ 5-8 levels"},
            {"Taguchi array", "n factors @ 2 levels\r\n1 factor @ 2 levels, 4-7 factors @ 3 "
                              "levels\r\n2-7 factors @ 3 levels"},
            {"Central composite face", "2-4 factors @ 3 equi-spaced levels"},
            {"Central composite", "2-6 numeric factors @ 2 levels\r\nNote: 5 actual levels are "
                                  "required"},
            {"Box-Behnken", "3-5 factors @ 3 levels"},
        };
        const int n = int(std::size(rows));
        grd1->setRows(n + 1);
        grd1->setCols(2);
        grd1->setFixedRows(1);
        grd1->setFixedCols(0);
        grd1->setColWidth(0, 3000);
        grd1->setColWidth(1, 4605);
        grd1->setColumnCaptions(QStringLiteral("Design name|Situations"));
        const QFontMetrics fm(grd1->font());
        const int dpiX = grd1->logicalDpiX(), dpiY = grd1->logicalDpiY();
        // Row heights are in twips, so the line spacing is converted with the vertical resolution;
        // the column widths further down use the horizontal one.
        const int lineTwips = pixelsToTwips(fm.lineSpacing(), dpiY);
        // Widest text of each column in pixels. It starts from the captions, so a heading longer
        // than its entries still fits.
        int widest[2] = {0, 0};
        for (int c = 0; c < 2; ++c)
            widest[c] = fm.horizontalAdvance(grd1->text(0, c));
        for (int r = 1; r <= n; ++r) {
            // The cell with the most lines decides the row height. For "Plackett-Burman" the name
            // gives 1 part and the situations split at the line break into 2, so the row becomes 2
            // * lineTwips + 90 high.
            int lines = 1;
            for (int c = 0; c < 2; ++c) {
                const QString text = QString::fromLatin1(rows[r - 1][c]);
                grd1->setText(r, c, text);
                const QStringList parts = text.split(QStringLiteral("\r\n"));
                lines = std::max(lines, int(parts.size()));
                // Each line is measured by itself; measuring the unsplit text would make the
                // column as wide as all its lines together.
                for (const QString& p : parts)
                    widest[c] = std::max(widest[c], fm.horizontalAdvance(p));
            }
            grd1->setRowHeight(r, lineTwips * lines + 90);
        }
        // The measured widths, with 16 pixels to spare, replace the starting widths set above.
        for (int c = 0; c < 2; ++c)
            grd1->setColWidth(c, pixelsToTwips(widest[c] + 16, dpiX));
        grd1->setCellAlignment(CellRange(1, 0, n, 1), Qt::AlignLeft | Qt::AlignVCenter);
        // Both columns fit without sideways scrolling: their widths, the frame on both sides and
        // 24 pixels of slack. The least height of 5000 twips is about 333 pixels at 96 dpi.
        grd1->setMinimumSize(twipsToPixels(grd1->colWidth(0) + grd1->colWidth(1), dpiX) +
                                 2 * grd1->frameWidth() + 24,
                             twipsToPixels(5000, dpiY));
        // Centring comes after the grid has its minimum size, because the position depends on how
        // large the window gets.
        if (parentWidget()) CentreForm(this, parentWidget()->window());
    });
}

} // namespace vx
