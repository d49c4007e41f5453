#pragma once
// Cue cards: short help texts in the file CueCards.TXT beside the program.
//
// The file is 8-bit text (windows-1252) with CR LF line ends: cards, then a
// last line "!EOF". A card is a header line "!" & topic & "," & checksum,
// then its text lines up to the next line that starts with "!". The cards
// the card window shows have a title line first; the design wizard's advice
// cards have none. The checksum (four hexadecimal digits) marks a card that
// was changed by hand after its checksum was last computed.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace vx {

inline constexpr const char* CueCardFileName = "CueCards.TXT";
inline constexpr int MaxCueCards = 50;

// The checksum of one line as stored: the sum over its characters of
// (code in the 8-bit code page - 31) x position from 1. Raises an overflow
// error when one product leaves the 16-bit range.
int32_t LineChecksum(const QString& line);
// The value stored after the header's first comma, as 0..65535 when it has
// up to four hexadecimal digits (five to eight digits read as a 32-bit value).
int32_t StoredChecksum(const QString& header);
// The four upper-case hexadecimal digits that a card with this sum stores.
QString ChecksumText(int32_t sum);
// The file's lines with every card's checksum computed afresh.
QStringList SealCueCards(const QStringList& lines);
// The administrator's reset of a whole file: the lines up to the first
// "!EOF" sealed, then "!EOF" (added when the file lacks it). Raises an error,
// before anything is written, for more than MaxCueCards cards or a line
// whose checksum overflows.
QStringList ResetCueCardLines(const QStringList& lines);
// Resets the cue-card file at `path` in place; the file is replaced in one
// step, so a failure at any point leaves it as it was. Raises the error.
void ResetCueCardFile(const QString& path);

// Reads the card of `topic` (exact comparison) into CueText, its title
// marked " (Edited)" when its checksum does not match, and shows the card
// window: style 0 modeless, 1 modal. An unknown topic shows nothing.
void CueCards(const QString& topic, int style);
// The body of the design-wizard advice card of `topic`, with "*" in front
// when the card was edited; empty for an unknown topic.
QString DesWizText(const QString& topic);
// A card body as a label shows it: line breaks as LF, and without the blank
// that joins each stored line, so that no paragraph starts indented.
QString CardDisplayText(QString body);

// The lines of a cue-card file (windows-1252, CR LF or LF line ends).
QStringList ReadCueCardLines(const QString& path);

} // namespace vx
