/*
 * Checks the cue card window, first on its own through LoadCard, then as ShowCard opens it from
 * app().CueText. ShowCard keeps the card on show reachable through current(), and a new card
 * replaces the old one. The last test runs the whole path, from CueCards through the shell hook to
 * a modal window, which a timer has to close.
 */
#include "frame/appstate.h"
#include "frame/cuecards.h"
#include "frame/frmcuecard.h"
#include "frame/shellhooks.h"
#include "platform/paths.h"
#include "support/testpaths.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vx;

namespace {

class CueCardWindowTest : public ::testing::Test {
protected:
    void SetUp() override { resetAppState(); }
    void TearDown() override {
        // A test that stops at a failed ASSERT can leave its card open, so it is deleted here
        // before the state is reset.
        if (frmCueCard::current()) delete frmCueCard::current();
        shellHooks() = ShellHooks{};
        paths::setProgramFolder({});
        resetAppState();
    }
};

TEST_F(CueCardWindowTest, TheCardShowsItsTitleAndText) {
    frmCueCard card;
    card.LoadCard(QStringLiteral("Entering data| First line \r\n\r\n Next"));
    // The text splits at the bar: the left part is the title, and the rest loses its leading
    // blank. Without a bar, all of it is text and the title falls back to Cue Card.
    EXPECT_EQ(card.windowTitle(), u"Entering data");
    // One paragraph break; the next paragraph starts at the margin.
    EXPECT_EQ(card.lblCueText->text(), u"First line \n\nNext");
    EXPECT_EQ(card.lblCueText->objectName(), u"lblCueText");
    EXPECT_EQ(card.objectName(), u"frmCueCard");

    frmCueCard untitled;
    untitled.LoadCard(QStringLiteral(" Just text"));
    EXPECT_EQ(untitled.windowTitle(), u"Cue Card");
    EXPECT_EQ(untitled.lblCueText->text(), u"Just text");
}

TEST_F(CueCardWindowTest, TheCardIsLaidOutOnYellowInBlue) {
    for (int step : {0, 1, 2}) {
        SCOPED_TRACE(step);
        settings().CardFontSize = static_cast<int16_t>(step);
        frmCueCard card;
        card.LoadCard(QStringLiteral("Title| ") + QString(40, u'w') + QStringLiteral(" words") +
                      QString(400, u'.'));
        EXPECT_EQ(card.lblCueText->font().pointSize(), 8 + 2 * step);
        const QPalette pal = card.palette();
        EXPECT_EQ(pal.color(QPalette::Window), QColor(255, 255, 192));
        EXPECT_EQ(card.lblCueText->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        // 7515 twips wide inside; the label 120 twips in from the edges, as tall as its text.
        const int dpi = card.logicalDpiX();
        // A twip is 1/1440 inch, so at 96 dpi the width is 7515 x 96 / 1440 = 501 pixels and the
        // margin 8.
        EXPECT_EQ(card.width(), 7515 * dpi / 1440);
        EXPECT_EQ(card.lblCueText->x(), 120 * dpi / 1440);
        EXPECT_EQ(card.lblCueText->height(),
                  card.lblCueText->heightForWidth(card.lblCueText->width()));
        EXPECT_EQ(card.minimumSize(), card.maximumSize()); // fixed size
    }
}

TEST_F(CueCardWindowTest, ShowingACardReplacesTheOneOnShowAndLeavingItClosesIt) {
    app().CueText = QStringLiteral("First| one");
    frmCueCard::ShowCard(0);
    QPointer<frmCueCard> first = frmCueCard::current();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    // The card closes on losing activation, so it must have been active first. The QPointer turns
    // null once the window is deleted, which lets the later waits see that it is gone and not just
    // hidden.
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));

    app().CueText = QStringLiteral("Second| two");
    frmCueCard::ShowCard(0);
    QPointer<frmCueCard> second = frmCueCard::current();
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); })); // closed and gone
    ASSERT_TRUE(second);
    EXPECT_EQ(second->windowTitle(), u"Second");
    ASSERT_TRUE(QTest::qWaitForWindowActive(second));

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }));
}

TEST_F(CueCardWindowTest, TheModalCardComesFromTheCueCardFile) {
    paths::setProgramFolder(vx::test::builtFolder());
    shellHooks().showCueCard = frmCueCard::ShowCard;
    QString title;
    // The timer is queued before CueCards because that call blocks while the modal card is open;
    // it fires inside the card's event loop. If it finds no card, title stays empty and the check
    // below fails.
    QTimer::singleShot(0, [&] {
        if (frmCueCard* c = frmCueCard::current()) {
            title = c->windowTitle();
            c->close();
        }
    });
    CueCards(QStringLiteral("Data"), 1); // returns once the card is closed
    EXPECT_FALSE(title.isEmpty());
    EXPECT_FALSE(title.endsWith(u"(Edited)"));
}

} // namespace
