#pragma once
// The style controls that both contour set-up dialogs show: the rainbow and
// target-contour boxes and the preview picture img1, which shows the picture
// of the image list iml1 that the two boxes choose. The pictures are drawn
// once per dialog, in the user's chart colours.

#include <QMap>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QLayout;
class QWidget;

namespace vx {

// The image list of the four style pictures, by key.
class ContourPictures {
public:
    // Each picture `size` pixels square.
    explicit ContourPictures(int size);
    // A null picture for a key it does not hold.
    QPixmap picture(const QString& key) const { return m_pictures.value(key); }

private:
    QMap<QString, QPixmap> m_pictures;
};

class ContourStyleControls {
public:
    // The controls are made on the dialog; a click on either box calls
    // onEdit and shows the preview again.
    ContourStyleControls(QWidget* dialog, std::function<void()> onEdit);

    QCheckBox* chkRainbow = nullptr;
    QCheckBox* chkTgtContour = nullptr;
    QLabel* img1 = nullptr;
    ContourPictures iml1;

    // The boxes beside the picture.
    QLayout* layout() const { return m_layout; }
    // Ticks the boxes by the bits of CONTOUR_flags and shows the preview.
    void load(int16_t flags);
    // img1 := the picture the boxes choose.
    void ShowContourPreview();
    bool rainbow() const;
    bool target() const;

private:
    QLayout* m_layout = nullptr;
};

} // namespace vx
