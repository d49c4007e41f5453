/*
 * Draws the contour preview pictures once into a map and lets two check boxes choose which of them
 * is shown. The constructor makes the pictures and the controls, load() sets the boxes from stored
 * flags, and a click runs the caller's onEdit before the preview changes. The boxes themselves
 * hold the state: rainbow() and target() read them afresh each time.
 */
#include "analysisdialogs/contourstyle.h"

#include "analysis/chartsettings.h"
#include "analysis/surfaceoptions.h"
#include "analysis/surfacepreviews.h"
#include "charts/imagecanvas.h"
#include "frame/formhelpers.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace vx {

namespace {

// 1440 twips are one inch, so at 96 dots per inch the picture is 96 pixels square.
constexpr int PictureTwips = 1440;

int screenDpi(const QWidget* w) {
    const QScreen* s = w ? w->screen() : nullptr;
    return s ? int(s->logicalDotsPerInch()) : 96;
}

} // namespace

// The chart style is read once, before the loop, so a later change of the settings does not reach
// pictures already made.
ContourPictures::ContourPictures(int size) {
    const ChartStyle style = chartStyleFromSettings();
    for (const QString& key : ContourPreviewKeys) {
        QImage image(size, size, QImage::Format_RGB32);
        {
            // The key itself carries the style: one that begins with "conFilled" and ends with
            // "Tgt" is drawn with both switches on. The inner block destroys the canvas before the
            // image is copied into a pixmap.
            ImageCanvas canvas(image);
            DrawContourPreview(canvas, style, size, key.startsWith(QLatin1String("conFilled")),
                               key.endsWith(QLatin1String("Tgt")));
        }
        m_pictures.insert(key, QPixmap::fromImage(image));
    }
}

// The click handlers hold this object's address, so it must stay where it is for as long as the
// boxes can be clicked. onEdit must be callable, since it is called without a test for an empty
// function.
ContourStyleControls::ContourStyleControls(QWidget* dialog, std::function<void()> onEdit)
    : iml1(twipsToPixels(PictureTwips, screenDpi(dialog))) {
    chkRainbow = named(new QCheckBox(QStringLiteral(" Use rainbow colours"), dialog), "chkRainbow");
    chkTgtContour =
        named(new QCheckBox(QStringLiteral(" Show target contour"), dialog), "chkTgtContour");
    img1 = named(new QLabel(dialog), "img1");
    const int side = twipsToPixels(PictureTwips, screenDpi(dialog));
    img1->setFixedSize(side, side);
    img1->setFrameShape(QFrame::StyledPanel);
    // clicked comes from the user and not from setChecked(), so load() can set the boxes without
    // calling onEdit.
    for (QCheckBox* box : {chkRainbow, chkTgtContour})
        QObject::connect(box, &QCheckBox::clicked, dialog, [this, onEdit] {
            onEdit();
            ShowContourPreview();
        });
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(chkRainbow);
    boxes->addWidget(chkTgtContour);
    boxes->addStretch();
    auto* row = new QHBoxLayout;
    row->addLayout(boxes, 1);
    row->addWidget(img1);
    // The row is not yet installed anywhere; the dialog has to add layout() to its own layout.
    m_layout = row;
}

// Setting the boxes sends no clicked signal, so the preview has to be brought up to date here.
// Bits other than the two tested are ignored.
void ContourStyleControls::load(int16_t flags) {
    chkRainbow->setChecked(flags & ContourRainbow);
    chkTgtContour->setChecked(flags & ContourTarget);
    ShowContourPreview();
}

void ContourStyleControls::ShowContourPreview() {
    img1->setPixmap(iml1.picture(ContourPreviewKey(rainbow(), target())));
}

bool ContourStyleControls::rainbow() const {
    return chkRainbow->isChecked();
}

bool ContourStyleControls::target() const {
    return chkTgtContour->isChecked();
}

} // namespace vx
