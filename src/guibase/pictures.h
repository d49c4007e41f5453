#pragma once
// The pictures of the toolbar and the problem tree, drawn here so that they
// need no image files and scale to any screen.

#include <QIcon>
#include <QString>
#include <QStringList>

namespace vx {

// The picture of a toolbar button by its key ("New", "Open", ...), and of a
// tree node by its picture key ("problem", "factor", ...). An unknown key
// gives a null icon.
QIcon toolPicture(const QString& key);
QIcon treePicture(const QString& key);

// The pictures of toolbar buttons, in the order of their keys, as
// toolPicture gives them, but drawn at once on another core at the sides a
// toolbar showing them at that size will paint: a window's first picture
// then need not wait for them.
QList<QIcon> toolPictures(const QStringList& keys, const QSize& shown);

// The picture keys of the tree, in the order the tree control holds them.
QStringList treePictureKeys();

} // namespace vx
