#include "views/contourview.h"

#include "analysis/contourplot.h"
#include "analysisdialogs/frmconprog.h"
#include "guibase/mainwindowlink.h"

namespace vx {

void ShowContourCharts(const QString& keyValues) {
    const DocumentHold hold;
    ContourProgressWindow window;
    SetupContourPlot(keyValues, &window);
}

} // namespace vx
