#pragma once
// The input-process-output diagram of a study: its factors as inputs (with
// their numbers of levels) into a process box that holds the study's name
// and description, its response variables as outputs.

namespace vx {

class ChartPage;
class Study;

// Adds the diagram to the page. An error ends the call with the error box
// (tag "SetupIPO"); the points added before it stay.
void SetupIPO(ChartPage& page, const Study& study);
// The same for CurStudy on the main window's page.
void SetupIPO();

} // namespace vx
