#pragma once
// A ViewHost that shows nothing: for tests that drive the dispatcher to open
// a dialog or a window and look only at what that does.

#include "platform/flexgrid.h"
#include "views/dispatcher.h"

namespace vx::test {

struct SilentViewHost : ViewHost {
    void showChartView(const QString&, int) override {}
    FlexGrid& viewGrid() override { return grid; }
    void showGridView(const GridView&) override {}
    FlexGrid grid;
};

} // namespace vx::test
