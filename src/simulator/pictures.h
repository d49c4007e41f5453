#pragma once
// The simulator's pictures, drawn in code: the background tile of each
// window, the two pictures of a factor switch and the program's icon.

#include <QIcon>
#include <QPixmap>

class QWidget;

namespace mockmill::pictures {

enum class Tile { Main, Classic, Settings, About };

QPixmap tile(Tile which);
// Tiles the picture over the widget's area from its top left corner, at
// every multiple of the picture's width and height.
void tileBackground(QWidget* w, Tile which);

// The pictures "switchoff" and "switchon", 40 by 63 pixels.
QPixmap switchPicture(bool on);

QIcon appIcon();
// The icon as a picture of the given size.
QPixmap iconPicture(int size);

} // namespace mockmill::pictures
