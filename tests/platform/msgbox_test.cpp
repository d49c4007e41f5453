#include "platform/msgbox.h"
#include "platform/vxerror.h"
#include "support/recordingui.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(MessageBoxes, KindsTitlesAndAnswers) {
    auto& rec = test::installRecorder();
    InfoBox(QStringLiteral("i"));
    ErrorBox(QStringLiteral("e"));
    rec.answers = {Answer::Yes, Answer::No, Answer::Yes, Answer::Yes};
    EXPECT_EQ(AskYesNo(QStringLiteral("q")), vbYes);
    EXPECT_EQ(AskYesNo(QStringLiteral("q")), vbNo);
    EXPECT_TRUE(WarnYesNo(QStringLiteral("w")));
    EXPECT_TRUE(AskYesNoHelp(QStringLiteral("h"), 18));
    EXPECT_EQ(AskYesNoCancel(QStringLiteral("save?")), Answer::Cancel); // the default

    ASSERT_EQ(rec.shown.size(), 7u);
    const QString product = QStringLiteral("Varidex for Windows");
    EXPECT_EQ(rec.shown[0].kind, BoxKind::Info);
    EXPECT_EQ(rec.shown[0].title, product);
    EXPECT_EQ(rec.shown[1].kind, BoxKind::Error);
    EXPECT_EQ(rec.shown[4].title, product + QStringLiteral(" - Warning!"));
    EXPECT_EQ(rec.shown[5].title, u"Varidex");
    EXPECT_EQ(rec.shown[5].helpContext, 18);
    EXPECT_EQ(rec.shown[6].kind, BoxKind::YesNoCancel);
    setUi(nullptr);
}

TEST(MessageBoxes, ErrorReportsAndGuard) {
    auto& rec = test::installRecorder();
    ReportError(QStringLiteral("Disk full"), QStringLiteral("SaveLogic"));
    const bool ok = Guarded(QStringLiteral("ReadINI"), [] { throw VxError::subscript(); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(Guarded(QStringLiteral("x"), [] {}));
    ASSERT_EQ(rec.shown.size(), 2u);
    EXPECT_EQ(rec.shown[0].text, u"Disk full [SaveLogic]");
    EXPECT_EQ(rec.shown[1].text, u"Subscript out of range [ReadINI]");
    setUi(nullptr);
}
