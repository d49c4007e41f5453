#pragma once
// The text reports of CurStudy: written to the next numbered report file and
// opened in the text editor of the TextEd setting.

namespace vx {

// The statistics report; a study without data is told so, and no file is
// written (the report number stays).
void ShowStats();
// The data-collection worksheet; a free-form study gets none.
void ShowWorksheet();

} // namespace vx
