// libFuzzer entry: every input is a document file handed to Problem::Load.
// Build with -DVARIDEX_FUZZ=ON and clang (see README), then run
//   build-fuzz/tests/fuzz_load -max_total_time=60 tests/data/fuzz/

#include "frame/appstate.h"
#include "model/problem.h"
#include "platform/ui.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {

class SilentUi : public vx::Ui {
public:
    vx::Answer show(vx::BoxKind, const QString&, const QString&, int) override {
        return vx::Answer::Ok;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    static const QString file = dir.filePath(QStringLiteral("input.VRQ"));
    static bool ready = [] {
        vx::setUi(std::make_unique<SilentUi>());
        vx::settings().DefaultReps = 2;
        return true;
    }();
    (void)ready;
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    f.close();
    vx::Problem p;
    if (p.Load(file)) p.Save(dir.filePath(QStringLiteral("out.VRQ")));
    return 0;
}
