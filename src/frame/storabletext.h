#pragma once
// Texts that go into the document (names, levels, units, descriptions,
// notes): the document file keeps one windows-1252 byte per character, so a
// character without such a byte ("Δ", "Ł") would be saved as "?". Each box
// and grid that takes such a text refuses it where it is typed or pasted,
// and says which characters the document cannot hold; the box keeps what it
// had.

#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;

namespace vx {

class FlexGrid;
class TextBox;

// The message naming the characters (from the catalogue).
QString UnstorableText(const QStringList& characters);
// True when the document can hold the text; otherwise false, after saying
// so. The message comes once the event at hand is handled (a box asks in
// the middle of its own edit), one for the refusals of that event.
bool StorableOrSaid(const QString& text);

// A one-line box of document text: one line (keepOneLine), and only
// characters the document can hold.
void keepStorableLine(QLineEdit* box);
// A multi-line box of document text.
void keepStorable(TextBox* box);
// The cells of a grid that hold document text: every cell, or those for
// which `cell` is true.
void keepStorable(FlexGrid* grid, std::function<bool(int row, int col)> cell = {});

} // namespace vx
