/*
 * Sets up the response surface plot: sliders for the angles and net size, boxes for the drawing
 * style, and a grid that assigns each model factor to an axis or a held value. The constructor
 * builds the controls, connects them and only then loads the stored options, so the load passes
 * through the slider handlers as well. m_rows keeps the factor rows as loaded, and the grid shows
 * row r of it at grid row r + 1. options() copies m_rows and overlays the ticks and values from
 * the grid. OK closes any open cell edit, stores the axes and then submits the whole set.
 */
#include "analysisdialogs/frmrsm.h"

#include "analysis/chartsettings.h"
#include "analysis/surfacepreviews.h"
#include "charts/imagecanvas.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "model/analysiscodes.h"
#include "model/study.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

namespace vx {

namespace {

constexpr int HelpTopic = 123;

// The grid is as wide as its columns, with room for the scroll bar.
void fitGridWidth(FlexGrid* grid, int dpi) {
    // Both frame edges plus 20 pixels, then the columns. With the starting widths at 96 dpi, where
    // a pixel is 15 twips, 240 + 1605 + 0 + 960 twips come to 16 + 107 + 0 + 64 = 187 pixels. The
    // width is fixed, so this must run again whenever a column is widened.
    int width = 2 * grid->frameWidth() + 20;
    for (int c = 0; c < grid->cols(); ++c)
        width += twipsToPixels(grid->colWidth(c), dpi);
    grid->setFixedWidth(width);
}
// At 96 dpi this makes the preview 120 pixels square.
constexpr int PictureTwips = 1800;
constexpr int VisibleRows = 7; // the heading and six factors

QSlider* slider(QWidget* parent, const char* name, int low, int high) {
    auto* s = named(new QSlider(Qt::Horizontal, parent), name);
    s->setRange(low, high);
    s->setPageStep(5);
    return s;
}

} // namespace

frmRSM::frmRSM(QWidget* parent)
    : AnalysisDialog(QStringLiteral("frmRSM"), HelpTopic, AnalysisResponseSurface, false, parent,
                     ResponseRow::None, false) {
    setWindowTitle(QStringLiteral("Response Surface Setup"));
    const int dpi = screen() ? int(screen()->logicalDotsPerInch()) : 96;

    lbl1 = named(new QLabel(QStringLiteral("x-Axis angle"), this), "lbl1");
    sldAlpha = slider(this, "sldAlpha", RsmMinAngle, RsmMaxAngle);
    lbl2 = named(new QLabel(QStringLiteral("y-Axis angle"), this), "lbl2");
    sldBeta = slider(this, "sldBeta", RsmMinAngle, RsmMaxAngle);
    lbl3 = named(new QLabel(QStringLiteral("Net size"), this), "lbl3");
    sldNetsize = slider(this, "sldNetsize", RsmMinNetSize, RsmMaxNetSize);
    lbl1->setBuddy(sldAlpha);
    lbl2->setBuddy(sldBeta);
    lbl3->setBuddy(sldNetsize);
    pic1 = named(new QLabel(this), "pic1");
    const int side = twipsToPixels(PictureTwips, dpi);
    pic1->setFixedSize(side, side);
    chkShade = named(new QCheckBox(QStringLiteral(" Shade the \"walls\""), this), "chkShade");
    chkFilled = named(new QCheckBox(QStringLiteral(" Draw the net filled"), this), "chkFilled");
    chkRainbow = named(new QCheckBox(QStringLiteral(" Use rainbow colors"), this), "chkRainbow");
    chkHideNet = named(new QCheckBox(QStringLiteral(" Don't show the net"), this), "chkHideNet");
    lbl4 = named(new QLabel(QStringLiteral("Since your regression equation involves more than 2 "
                                           "factors, you must select just TWO from the list as "
                                           "variables and give actual (uncoded) values for the "
                                           "remainder."),
                            this),
                 "lbl4");
    lbl4->setWordWrap(true);

    grdSelFac = named(new FlexGrid(this), "grdSelFac");
    grdSelFac->setCols(4);
    grdSelFac->setRows(VisibleRows);
    grdSelFac->setFixedRows(1);
    // The third column, ColFactor, has no width: it carries the factor number without showing it.
    const int widths[] = {240, 1605, 0, 960};
    for (int c = 0; c < 4; ++c)
        grdSelFac->setColWidth(c, widths[c]);
    grdSelFac->setColAlignment(ColAxis, Qt::AlignCenter);
    grdSelFac->setColAlignment(ColValue, Qt::AlignRight | Qt::AlignVCenter);
    grdSelFac->setEditable(true);
    {
        // The height is fixed at seven rows, so a model with more than six factors has to be
        // scrolled. The width is only provisional, as the load widens columns and fits it again.
        const int frame = 2 * grdSelFac->frameWidth();
        grdSelFac->setFixedHeight(VisibleRows * twipsToPixels(grdSelFac->rowHeight(0), dpi) + frame);
        fitGridWidth(grdSelFac, dpi);
    }
    lbl4->setBuddy(grdSelFac);

    auto* sliders = new QVBoxLayout;
    for (auto [label, s] : {std::pair{lbl1, sldAlpha}, std::pair{lbl2, sldBeta},
                            std::pair{lbl3, sldNetsize}}) {
        sliders->addWidget(label);
        sliders->addWidget(s);
    }
    sliders->addStretch();
    auto* boxes = new QVBoxLayout;
    for (QCheckBox* b : {chkShade, chkFilled, chkRainbow, chkHideNet})
        boxes->addWidget(b);
    boxes->addStretch();
    auto* upper = new QHBoxLayout;
    upper->addLayout(sliders, 1);
    upper->addWidget(pic1, 0, Qt::AlignTop);
    upper->addLayout(boxes);
    auto* lower = new QHBoxLayout;
    lower->addWidget(lbl4, 1, Qt::AlignTop);
    lower->addWidget(grdSelFac);
    body()->addLayout(upper);
    body()->addLayout(lower);

    // Every edit marks the dialog changed; the angles turn the box.
    for (QSlider* s : {sldAlpha, sldBeta})
        connect(s, &QSlider::valueChanged, this, [this] {
            // The setValue calls of the load also arrive here whenever they move a slider, so the
            // preview can be drawn and markChanged called before endLoad.
            DrawPreview();
            markChanged();
        });
    // The net size is not passed to DrawRsmPreview, so there is nothing to redraw.
    connect(sldNetsize, &QSlider::valueChanged, this, [this] { markChanged(); });
    // The boxes depend on each other only as the user clicks them: stored
    // flags show as they are.
    connect(chkShade, &QCheckBox::clicked, this, [this] {
        markChanged();
        DrawPreview();
    });
    connect(chkFilled, &QCheckBox::clicked, this, [this](bool on) {
        markChanged();
        // Rainbow colours and the hidden net go only with a filled net, so unticking the fill
        // clears both. setChecked does not emit clicked, so the two handlers cannot set each other
        // off.
        if (!on) {
            chkRainbow->setChecked(false);
            chkHideNet->setChecked(false);
        }
    });
    for (QCheckBox* b : {chkRainbow, chkHideNet})
        connect(b, &QCheckBox::clicked, this, [this](bool on) {
            markChanged();
            // Ticking either box brings the fill with it; unticking one leaves the fill alone.
            if (on) chkFilled->setChecked(true);
        });
    // Refuses edits of the heading, of the padding rows below the last factor, and of the two
    // descriptive columns. With three factors the grid still has seven rows, and rows 4 to 6 are
    // refused because they exceed m_rows.size().
    connect(grdSelFac, &FlexGrid::beforeEdit, this, [this](int row, int col, bool* cancel) {
        *cancel = row < 1 || row > int(m_rows.size()) || col == ColName || col == ColFactor;
    });
    connect(grdSelFac, &FlexGrid::afterEdit, this, [this](int row, int col) {
        ignoringErrors([&] { afterEdit(row, col); });
    });

    // The load sequence.
    Guarded(QStringLiteral("LoadRSM"), [this] {
        const RsmOptions o = RsmOptions::from(study());
        loadHeading("RSMcap", "Response surface:", {});
        // A slider holds values to its range, so a stored angle or net size outside the limits
        // shows as the nearest limit, and options() then returns that limit.
        sldAlpha->setValue(o.alpha);
        sldBeta->setValue(o.beta);
        sldNetsize->setValue(o.netSize);
        chkShade->setChecked(o.flags & RsmShade);
        chkFilled->setChecked(o.flags & RsmFilled);
        chkRainbow->setChecked(o.flags & RsmRainbow);
        chkHideNet->setChecked(o.flags & RsmHideNet);

        // The rows are kept whole because each carries model data that the grid shows only in
        // part; options() needs it to return complete rows.
        m_rows = o.rows;
        const int n = int(m_rows.size());
        grdSelFac->clear();
        // One row more than the factors for the heading, but never fewer than the visible seven:
        // three factors give 7 rows, eight give 9.
        grdSelFac->setRows(std::max(VisibleRows, n + 1));
        grdSelFac->setText(0, ColName, uiText("Factor", "Factor"));
        grdSelFac->setText(0, ColValue, uiText("Value", "Value"));
        for (int r = 1; r <= n; ++r) {
            const RsmRow& row = m_rows[size_t(r - 1)];
            grdSelFac->setText(r, ColName, row.name);
            grdSelFac->setText(r, ColFactor, QString::number(row.model.factor));
            grdSelFac->setCellChecked(CellRange(r, ColAxis),
                                      row.axis ? CheckState::Checked : CheckState::Unchecked);
            grdSelFac->setText(r, ColValue, row.value);
        }
        // A long factor name or held value widens its column rather than
        // being cut.
        grdSelFac->widenColToText(ColName);
        grdSelFac->widenColToText(ColValue);
        // The columns may just have grown, so the fixed width set earlier no longer fits. This
        // also has to come before the label's width is worked out and the window is resized.
        fitGridWidth(grdSelFac, screen() ? int(screen()->logicalDotsPerInch()) : 96);
        // The words beside the grid wrap into its height: they take the
        // width that holds all their lines there, however wide long names
        // made the grid.
        int words = lbl4->fontMetrics().averageCharWidth() * 12;
        // Widens in steps of 8 pixels until the wrapped text is no taller than the grid, whose
        // minimum height equals its fixed height. The test against 640 ends the search if the text
        // never fits: with an average character of 7 pixels it starts at 84 and stops at 644 at
        // the latest.
        while (lbl4->heightForWidth(words) > grdSelFac->minimumHeight() && words < 640)
            words += 8;
        lbl4->setMinimumWidth(words);
        if (n >= 1) grdSelFac->select(1, ColAxis);
        // Two factors span the net by themselves: nothing to choose.
        m_short = n == 2;
        // The grid is hidden, not left empty: options() still reads the two ticks and values from
        // it in the short form.
        lbl4->setVisible(!m_short);
        grdSelFac->setVisible(!m_short);
        adjustSize();
    });
    // Needed even after the handlers above: a slider already at its stored value emits nothing,
    // and setting the shade box by code does not emit clicked.
    DrawPreview();
    endLoad();
}

void frmRSM::DrawPreview() {
    const int width = pic1->width();
    if (width <= 0) return;
    QImage image(width, width, QImage::Format_RGB32);
    {
        // The inner block ends the canvas's life before the image is turned into a pixmap, so
        // nothing is still drawing on the image when it is read.
        ImageCanvas canvas(image);
        DrawRsmPreview(canvas, chartStyleFromSettings(), width, sldAlpha->value(),
                       sldBeta->value(), chkShade->isChecked());
    }
    pic1->setPixmap(QPixmap::fromImage(image));
}

void frmRSM::afterEdit(int row, int col) {
    // A factor either spans the net or is held, and the latest edit wins. Ticking a row that holds
    // 80 clears the 80; typing 80 into a ticked row removes the tick. Clearing a value does not
    // tick the row, so a row can end up with neither.
    markChanged();
    if (col == ColAxis && grdSelFac->cellChecked(row, ColAxis) == CheckState::Checked)
        grdSelFac->setText(row, ColValue, QString());
    if (col == ColValue && !grdSelFac->text(row, ColValue).isEmpty())
        grdSelFac->setCellChecked(CellRange(row, ColAxis), CheckState::Unchecked);
}

RsmOptions frmRSM::options() const {
    RsmOptions o;
    o.alpha = sldAlpha->value();
    o.beta = sldBeta->value();
    o.netSize = sldNetsize->value();
    o.flags = int16_t((chkShade->isChecked() ? RsmShade : 0) |
                      (chkFilled->isChecked() ? RsmFilled : 0) |
                      (chkRainbow->isChecked() ? RsmRainbow : 0) |
                      (chkHideNet->isChecked() ? RsmHideNet : 0));
    o.rows = m_rows;
    // Row 0 is the heading, so grid row r belongs to rows[r - 1]. Only the tick and the value text
    // come from the grid; name and model stay as loaded.
    for (int r = 1; r <= int(o.rows.size()); ++r) {
        RsmRow& row = o.rows[size_t(r - 1)];
        row.axis = grdSelFac->cellChecked(r, ColAxis) == CheckState::Checked;
        row.value = grdSelFac->text(r, ColValue);
    }
    return o;
}

void frmRSM::cmdOK_Click() {
    Guarded(QStringLiteral("SetupRSMOK"), [this] {
        // Must come first: options() reads the cells, and text still in an open cell editor would
        // otherwise not be in them.
        grdSelFac->finishEdit();
        const RsmOptions o = options();
        o.storeAxes(study());
        acceptOptions(o);
    });
}

} // namespace vx
