#pragma once
// Small routines on texts: lists held in one text, a capital first letter,
// the transformed mark and the numerals of a design's resolution.

#include <QString>

namespace vx {

// Lists in one text: "," and "|" separated, items not trimmed.
QString PopCommaItem(QString& list);
QString PopBarItem(QString& list);
void AddCommaItem(QString& list, const QString& item);
void AddBarItem(QString& list, const QString& item);

QString Capitalise(const QString& text);
// The text without one trailing "*" (the mark of a transformed column).
QString StripStar(const QString& text);
// The text up to its first line break (CR, LF or a Unicode line or paragraph
// separator): what a name or level keeps of pasted lines.
QString FirstLine(const QString& text);
// "III", "IV", ... for resolutions 0 to 9 ("" for 0), else "Full".
QString ResolutionText(int r);

} // namespace vx
