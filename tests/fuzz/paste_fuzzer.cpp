// Clipboard text pasted into the data grid: the whole paste, from splitting
// the text into lines and fields through the questions about a clipboard
// that does not fit to the checks of each value, over a study of two
// factors, two response variables (one transformed), four runs and two
// replications. The first byte chooses the grid's arrangement, whether the
// paste goes to the cursor, and where the cursor stands; the rest is the
// clipboard's text.

#include "fuzzsupport.h"

#include "frame/appstate.h"
#include "mainwindow/datagrid.h"
#include "model/problem.h"
#include "platform/flexgrid.h"

#include <QApplication>
#include <QClipboard>

namespace {

std::shared_ptr<vx::Study> makeStudy(vx::Problem& p) {
    for (int f = 1; f <= 2; ++f) {
        auto fac = std::make_shared<vx::Factor>();
        fac->sKey = QStringLiteral("f%1").arg(f);
        fac->sName = QStringLiteral("Factor %1").arg(f);
        fac->Levels = {vx::Level{QStringLiteral("Lo"), {}, -1}, vx::Level{QStringLiteral("Hi"), {}, 1}};
        p.Factors.add(fac, fac->sKey);
    }
    for (int r = 1; r <= 2; ++r) {
        auto rv = std::make_shared<vx::RespVar>();
        rv->Clear();
        rv->sKey = QStringLiteral("v%1").arg(r);
        rv->sName = QStringLiteral("Response %1").arg(r);
        p.RespVars.add(rv, rv->sKey);
    }
    auto s = std::make_shared<vx::Study>();
    s->Clear();
    s->sKey = QStringLiteral("s1");
    for (int f = 1; f <= 2; ++f)
        s->Factors.add(std::make_shared<vx::Item>(vx::Item{QStringLiteral("f%1").arg(f)}));
    for (int r = 1; r <= 2; ++r)
        s->StudyRespVars.add(
            std::make_shared<vx::StudyRespVar>(vx::StudyRespVar{QStringLiteral("v%1").arg(r)}));
    s->StudyRespVars.item(1)->iType = vx::XformLog10;
    s->sDesignName = QStringLiteral("2^2");
    s->iNumRuns = 4;
    s->iReps = 2;
    for (int i = 0; i < 4; ++i) {
        auto t = std::make_shared<vx::Treatment>();
        t->Centralise(2);
        t->SetLevel(1, 1 + (i & 1));
        t->SetLevel(2, 1 + (i >> 1));
        s->Treatments.add(t);
    }
    s->SetDataArray();
    p.Studies.add(s, s->sKey);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "paste_fuzzer";
    static char* argv[] = {name, nullptr};
    static QApplication* qapp = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)qapp;
    vx::fuzz::installSilentUi();
    if (size < 1) return 0;

    vx::resetAppState();
    auto problem = std::make_shared<vx::Problem>();
    vx::app().setThisProblem(problem);
    const auto study = makeStudy(*problem);
    vx::app().CurStudy = study;
    vx::app().CurView = QStringLiteral("Data");
    vx::settings().AllowMissing = int16_t(data[0] & 1);
    vx::settings().GridMode = int16_t((data[0] >> 1) % 3);

    // One grid for every input, as the main window keeps one for every study
    // it shows: laying it out again is the program's own reset, and making a
    // grid widget took most of each input's time.
    static vx::FlexGrid* const shared = new vx::FlexGrid;
    vx::FlexGrid& grid = *shared;
    vx::DataGrid dg(&grid);
    dg.FixUpDataGrid();
    dg.LoadDataGrid();
    const bool toCursor = data[0] & 8;
    if (toCursor && grid.rows() > 0 && grid.cols() > 0)
        grid.select(int(data[0] >> 4) % grid.rows(), int(data[0] >> 4) % grid.cols());
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    if (toCursor)
        dg.EditPasteToCursor();
    else
        dg.EditPaste();
    dg.release();
    return 0;
}
