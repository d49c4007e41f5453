// The statistical-tables database opened damaged: every look-up gives a
// value or reports its failure; none may crash, hang or read out of bounds.

#include "fuzzsupport.h"

#include "platform/paths.h"
#include "stats/stattables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        vx::fuzz::installSilentUi();
        vx::paths::setProgramFolder(vx::fuzz::scratchFolder());
        return true;
    }();
    (void)ready;
    if (!vx::fuzz::buildDatabase(data, size, vx::fuzz::scratchFile(QStringLiteral("TABLES.db"))))
        return 0;
    // Each input rewrites the file at one path, faster than its time stamps
    // tell apart.
    vx::ForgetOpenTables();
    float v = 0, d2 = 0, h = 0;
    for (int16_t n : {int16_t(2), int16_t(5), int16_t(25)})
        for (int16_t k : {int16_t(1), int16_t(10), int16_t(400)}) vx::ReadTableB(n, k, v, d2);
    for (const char* c : {"D3", "D4", "x"}) (void)vx::ReadTableC(5, QString::fromLatin1(c));
    for (float alpha : {0.01f, 0.05f, 0.1f}) {
        vx::ReadTableD(alpha, 7.5f, 4, h);
        vx::ReadTableD(alpha, 1000.0f, 60, h);
        (void)vx::ReadTableF(alpha, 3.0f, 12.5f);
        (void)vx::ReadTableF(alpha, 1e6f, 1e6f);
    }
    for (int16_t df : {int16_t(1), int16_t(17), int16_t(32767)}) {
        (void)vx::ReadtPercent(df, 0.025f);
        vx::DuncanRanges r{};
        vx::ReadDuncanRow(df, 0.01f, r);
        vx::ReadDuncanRow(df, 0.05f, r);
    }
    return 0;
}
