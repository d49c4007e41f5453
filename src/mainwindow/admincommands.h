#pragma once
// The administrator's upkeep of the language dictionary and the cue cards.

class QWidget;

namespace vx {

class LanguageDictionary;

// "Build dictionary" (true): a new catalogue !VRXlang.db of the captions of
// every registered window. "Update dictionary" (false): the catalogue in use
// copied to VRXlang.db with the rows of the controls it lacks. Both are
// written to the user's data folder; the message at the end names the file
// and the rows written.
void ManageDictionary(bool build);
// Records the captions of one window's controls (menu items included).
void MakeDictionary(QWidget* form, LanguageDictionary& dictionary);
// Computes every cue card's checksum afresh in the cue-card file.
void AdminResetCueCards();

} // namespace vx
