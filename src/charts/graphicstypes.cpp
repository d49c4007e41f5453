/*
 * Ties each graphics type to its extension and its save dialog entry through one table, which the
 * filter, the choice of type and the file name all read.
 */
#include "charts/graphicstypes.h"

#include "platform/filenames.h"

#include <QStringList>
#include <array>

namespace vx {

namespace {

struct TypeRow {
    GraphicsType type;
    const char* extension;
    const char* description;
};

// The order here is the order of the dialog's entries. Extensions stay upper case, since they are
// compared exactly with what GetFExt returns.
constexpr std::array<TypeRow, 4> Types = {{
    {GraphicsType::Bitmap, "BMP", "Bitmap"},
    {GraphicsType::Jpeg, "JPG", "JPEG"},
    {GraphicsType::Wmf, "WMF", "Metafile"},
    {GraphicsType::Emf, "EMF", "Enhanced Metafile"},
}};

// "JPEG (*.JPG *.jpg)": both letter cases match.
QString filterEntry(const TypeRow& row) {
    const QString ext = QString::fromLatin1(row.extension);
    return QString::fromLatin1(row.description) + QStringLiteral(" (*.") + ext +
           QStringLiteral(" *.") + ext.toLower() + u')';
}

} // namespace

QString graphicsFilter() {
    QStringList entries;
    for (const TypeRow& row : Types)
        entries << filterEntry(row);
    return entries.join(QStringLiteral(";;"));
}

QString graphicsExtension(GraphicsType type) {
    for (const TypeRow& row : Types)
        if (row.type == type) return QString::fromLatin1(row.extension);
    return {};
}

std::optional<GraphicsType> chosenGraphicsType(const QString& filter, const QString& file) {
    const QString ext = GetFExt(file);
    for (const TypeRow& row : Types)
        if (ext == QLatin1String(row.extension)) return row.type;
    // Matches only a whole entry spelled as graphicsFilter() builds it, so both go through
    // filterEntry: "plot.txt" with the JPEG entry gives Jpeg.
    for (const TypeRow& row : Types)
        if (filter == filterEntry(row)) return row.type;
    if (ext.isEmpty()) return GraphicsType::Bitmap;
    return std::nullopt;
}

QString graphicsFileName(const QString& file, GraphicsType type) {
    const QString ext = graphicsExtension(type);
    if (GetFExt(file) == ext) return file;
    // A foreign extension is kept, not replaced: "plot.txt" as Jpeg becomes "plot.txt.JPG".
    return file + u'.' + ext;
}

} // namespace vx
