// Damaged documents: a few hundred mutated copies of the fixture document
// (bytes flipped, counts and lengths overwritten with extremes, pieces cut
// out or repeated) must each load or be refused with an error box, never
// crash, hang or read out of bounds. The same cases run under the address
// and undefined-behaviour sanitizers in a build of their own.

#include "docfixture.h"
#include "frame/appstate.h"
#include "model/problem.h"
#include "support/recordingui.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace vx;

namespace {

QByteArray mutate(const QByteArray& in, std::mt19937& rng) {
    QByteArray b = in;
    std::uniform_int_distribution<int> kind(0, 5);
    auto pos = [&](qsizetype size) {
        return std::uniform_int_distribution<qsizetype>(0, std::max<qsizetype>(0, size - 1))(rng);
    };
    const int edits = 1 + int(rng() % 3);
    for (int e = 0; e < edits && !b.isEmpty(); ++e) {
        const qsizetype at = pos(b.size());
        switch (kind(rng)) {
        case 0: b[at] = char(b[at] ^ (1 << (rng() % 8))); break;
        case 1: // an Int field at its largest, 32767
            b[at] = '\xFF';
            if (at + 1 < b.size()) b[at + 1] = '\x7F';
            break;
        case 2: // an Int field at its smallest, -32768
            b[at] = '\x00';
            if (at + 1 < b.size()) b[at + 1] = '\x80';
            break;
        case 3: b.truncate(at); break;
        case 4: b.remove(at, std::min<qsizetype>(1 + rng() % 16, b.size() - at)); break;
        case 5: b.insert(at, b.mid(pos(b.size()), 1 + rng() % 24)); break;
        }
    }
    return b;
}

} // namespace

TEST(LoadFuzz, MutatedDocumentsLoadOrFailCleanly) {
    resetAppState();
    settings().DefaultReps = 2;
    settings().NumSF = 4;
    auto& rec = test::installRecorder();
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("fixture.VRQ"));
    ASSERT_TRUE(test::makeFixtureDocument()->Save(good));
    QFile gf(good);
    ASSERT_TRUE(gf.open(QIODevice::ReadOnly));
    const QByteArray original = gf.readAll();

    std::mt19937 rng(20261214);
    const QString bad = dir.filePath(QStringLiteral("mutant.VRQ"));
    int loaded = 0, refused = 0;
    for (int n = 0; n < 400; ++n) {
        const QByteArray bytes = mutate(original, rng);
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        rec.shown.clear();
        Problem p;
        if (p.Load(bad)) {
            ++loaded;
            // Whatever loaded saves again.
            EXPECT_TRUE(p.Save(dir.filePath(QStringLiteral("resaved.VRQ")))) << n;
        } else {
            ++refused;
            ASSERT_FALSE(rec.shown.empty()) << n;
            EXPECT_EQ(rec.shown.back().kind, BoxKind::Error) << n;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(loaded + refused, 399);
    setUi(nullptr);
}
