#pragma once
// Names of the numbered text reports, and the "@" macros of page headers.

#include <QString>

namespace vx {

// The path of the next text report: the ReportFile setting itself while
// ReportNumber is below 1, else its name with a three-digit number added
// before the extension (VRXREP007.TXT), and ReportNumber advanced.
QString NextReportFile();

// Replaces the macros of one part of a page-header line in place: @C company,
// @D date, @F file name, @G design, @N full path, @P problem, @S study,
// @V program and version (either letter case). Any other "@" stays.
void ExpandHeader(QString& text);

// "Varidex for Windows Version 3.0.21": the product title and the version.
QString ProductVersionText();
// The three numbers of the program's version joined by "." ("3.0.21").
QString ProductVersionNumber();

} // namespace vx
