#pragma once
// Small shared routines: values and their texts, number formats, paths,
// lists held in one text, and the recent-document list.

#include <QString>

namespace vx {

// The value of a typed number or target. Trims the caller's text in place.
// "MAX..." gives TargetMax, "MIN..." TargetMin, empty MissingValue, a
// number its value, anything else InvalidValue.
float TextToValue(QString& text);
inline float TextToValue(const QString& text) {
    QString t = text;
    return TextToValue(t);
}
// The text shown for a value: "MAXimize", "MINimize", "" (missing), "!"
// (invalid), "0" below 1e-5 in size, else the general decimal text.
QString ValueToText(float x);
// The value when the text is a number, else 0.
float TextToSingle(const QString& text);

QString FormatFixed(int n, float x);
QString FormatPValue(int n, float p);
QString FormatSF(float x); // NumSF significant figures
QString FormatSFn(int n, float x);

// Paths use "/".
QString GetFPath(const QString& path); // up to and including the last "/"
QString GetFName(const QString& path); // after the last "/"; empty when none
QString GetFExt(const QString& path);  // extension in upper case, no dot
QString JoinPath(const QString& folder, const QString& name);
bool FileExists(const QString& path);

// Lists in one text: "," and "|" separated, items not trimmed.
QString PopCommaItem(QString& list);
QString PopBarItem(QString& list);
void AddCommaItem(QString& list, const QString& item);
void AddBarItem(QString& list, const QString& item);

QString Capitalise(const QString& text);
QString StripStar(const QString& text);
QString ResolutionText(int r);

template <class T> T MinOf(const T& a, const T& b) { return a < b ? a : b; }
template <class T> T MaxOf(const T& a, const T& b) { return a > b ? a : b; }

// Puts the file at the top of the RecentFiles setting (exact comparison).
void AddToRecentList(const QString& file);

} // namespace vx
