#include "guibase/pictures.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <functional>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// A drawn picture with all of its sizes drawn, held as plain pixmaps: what
// Qt's own icon engine makes of them is the yardstick.
QIcon everySize(const QIcon& lazy) {
    QIcon plain;
    for (int side : {16, 24, 32}) plain.addPixmap(lazy.pixmap(QSize(side, side)));
    return plain;
}

QImage painted(const QIcon& icon, int side, QIcon::Mode mode) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    icon.paint(&p, QRect(0, 0, side, side), Qt::AlignCenter, mode);
    return image;
}

} // namespace

// The drawn pictures draw only the size they are first asked for, and
// answer size questions without drawing; pixmaps, painted pictures and
// sizes must all be those of the same pictures drawn at every size, for
// every size a view or toolbar may ask, in every mode. Each check starts
// from a fresh picture, which has drawn nothing yet.
TEST(Pictures, DrawnOneSizeAtATimeTheyLookAsIfDrawnAtEverySize) {
    // Each picture beside the picture whose every size, drawn on this thread
    // when asked, is its yardstick; the toolbar's pictures drawn ahead on
    // another core (among them those that write text) as a toolbar of
    // 20-pixel pictures has them drawn.
    const auto ahead = [](const char* key) {
        return [key] {
            const QStringList keys{QStringLiteral("New"), QString::fromLatin1(key)};
            return toolPictures(keys, QSize(20, 20)).at(1);
        };
    };
    const auto tool = [](const char* key) {
        return [key] { return toolPicture(QString::fromLatin1(key)); };
    };
    const std::pair<std::function<QIcon()>, std::function<QIcon()>> pictures[] = {
        {tool("Open"), tool("Open")},
        {[] { return treePicture(treePictureKeys().first()); },
         [] { return treePicture(treePictureKeys().first()); }},
        {ahead("CueCard"), tool("CueCard")},
        {ahead("AddLabel"), tool("AddLabel")},
        {ahead("Print"), tool("Print")},
    };
    const QSize asked[] = {{8, 8}, {16, 16}, {20, 20}, {24, 24}, {31, 31}, {32, 32},
                           {48, 48}, {64, 32}, {16, 40}, {0, 0}, {-1, -1}};
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    for (const auto& [fresh, yardstick] : pictures) {
        ASSERT_FALSE(fresh().isNull());
        const QIcon plain = everySize(yardstick());
        for (const QIcon::Mode mode : modes) {
            for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << ", state " << state);
                EXPECT_EQ(fresh().availableSizes(mode, state), plain.availableSizes(mode, state));
                for (const QSize& size : asked) {
                    SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
                    EXPECT_EQ(fresh().actualSize(size, mode, state), plain.actualSize(size, mode, state));
                    EXPECT_EQ(fresh().pixmap(size, mode, state).toImage(),
                              plain.pixmap(size, mode, state).toImage());
                }
            }
            for (int side : {12, 16, 20, 28, 40}) {
                SCOPED_TRACE(testing::Message() << "painted at " << side << ", mode " << mode);
                EXPECT_EQ(painted(fresh(), side, mode), painted(plain, side, mode));
            }
        }
    }
}
