#pragma once
// The external text editor that shows the print log and the text reports
// (the TextEd setting): a path, or a program name looked up on the PATH.

#include <QString>

namespace vx {

// The editor's program file, or empty when `textEd` names none that exists.
QString EditorProgram(const QString& textEd);

// The start-up warning about the editor setting: empty when the editor is
// there, else why the text reports cannot be viewed.
QString TextEditorWarning(const QString& textEd);

// Starts the editor on `file` without waiting for it. The file goes to the
// editor as one argument, never through a shell, so blanks in the path and
// characters in the setting cannot turn into further arguments or commands.
// False, after the error box with the tag, when it could not be started.
bool StartTextEditor(const QString& textEd, const QString& file, const QString& tag);

} // namespace vx
