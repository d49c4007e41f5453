#pragma once
// The kinds of graphics file a chart page is saved as, as the save dialog
// offers them, and which kind and which file name a choice in that dialog
// stands for.

#include <QString>
#include <optional>

namespace vx {

enum class GraphicsType { Bitmap, Jpeg, Wmf, Emf };

// The save dialog's filter: one entry per type, the bitmap first.
QString graphicsFilter();
// The extension of the type, upper case, without the dot: "BMP", "JPG",
// "WMF", "EMF".
QString graphicsExtension(GraphicsType type);

// What the file is written as. An extension typed with the name that is one
// of the types' (any letter case) decides, whatever entry the dialog's list
// shows; otherwise the type chosen in the dialog (its filter entry) does,
// and when the dialog tells none a name without an extension is a bitmap.
// Empty for a name whose extension no type has when no type was chosen.
std::optional<GraphicsType> chosenGraphicsType(const QString& filter, const QString& file);
// The file name for the type: as given when it ends in the type's
// extension (any letter case), otherwise with the extension appended, so
// that the name always tells what the file holds.
QString graphicsFileName(const QString& file, GraphicsType type);

} // namespace vx
