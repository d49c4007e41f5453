#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/guardedapplication.h"
#include "frame/helpers.h"
#include "platform/msgbox.h"
#include "platform/vxerror.h"
#include "support/recordingui.h"

#include <QComboBox>
#include <QRadioButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// A widget whose handler of user events fails.
struct FailingWidget : QWidget {
    using QWidget::QWidget;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw VxError::subscript();
        if (e->type() == QEvent::User + 1) throw 42;
        return QWidget::event(e);
    }
};

// A box that, while it is up, lets another failing event through.
struct FailingAgainUi : test::RecordingUi {
    QObject* target = nullptr;
    Answer show(BoxKind kind, const QString& title, const QString& text, int help) override {
        RecordingUi::show(kind, title, text, help);
        QEvent again(QEvent::User);
        QCoreApplication::sendEvent(target, &again);
        return Answer::Ok;
    }
};

} // namespace

TEST(MessageBoxes, AnErrorEscapingAnEventHandlerIsReportedAndGoesNoFurther) {
    ASSERT_NE(dynamic_cast<GuardedApplication*>(QCoreApplication::instance()), nullptr);
    auto& rec = test::installRecorder();
    QWidget window;
    window.setObjectName(QStringLiteral("frmTest"));
    auto* failing = new FailingWidget(&window); // no name: reported under its window's
    for (int type : {int(QEvent::User), int(QEvent::User) + 1}) {
        QEvent e{QEvent::Type(type)};
        EXPECT_FALSE(QCoreApplication::sendEvent(failing, &e));
    }
    ASSERT_EQ(rec.shown.size(), 2u);
    EXPECT_EQ(rec.shown[0].kind, BoxKind::Error);
    EXPECT_EQ(rec.shown[0].text, u"Subscript out of range [frmTest]");
    EXPECT_EQ(rec.shown[1].text, u"Unexpected error [frmTest]");
    // Without a name anywhere up its parents, an object is named by its class.
    QObject plain;
    EXPECT_EQ(GuardedApplication::tagOf(&plain), u"QObject");
    setUi(nullptr);

    // An error while the box of another is up is logged, not boxed.
    auto again = std::make_unique<FailingAgainUi>();
    again->target = failing;
    FailingAgainUi& ui = *again;
    setUi(std::move(again));
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(failing, &e);
    EXPECT_EQ(ui.shown.size(), 1u);
    setUi(nullptr);
}

TEST(MessageBoxes, OkToCancel) {
    resetAppState();
    auto& rec = test::installRecorder();
    settings().ConfirmCancel = 1;
    EXPECT_TRUE(OkToCancel(false));
    EXPECT_TRUE(rec.shown.empty());
    rec.answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(OkToCancel(true));
    EXPECT_TRUE(OkToCancel(true));
    ASSERT_EQ(rec.shown.size(), 2u);
    EXPECT_EQ(rec.shown[0].text, u"Do you wish to CANCEL your changes?");
    settings().ConfirmCancel = 0;
    EXPECT_TRUE(OkToCancel(true));
    EXPECT_EQ(rec.shown.size(), 2u);
    setUi(nullptr);
}

TEST(FormHelpers, CentreSelectAndOptions) {
    QWidget over;
    over.setGeometry(100, 100, 400, 300);
    QWidget form;
    form.resize(100, 50);
    CentreForm(&form, &over);
    // Centred at the size it is shown at, which may come after.
    form.resize(300, 80);
    form.show();
    EXPECT_EQ(form.frameGeometry().center().x() / 10, over.frameGeometry().center().x() / 10);
    EXPECT_EQ(form.frameGeometry().center().y() / 10, over.frameGeometry().center().y() / 10);
    QWidget small;
    small.setGeometry(0, 0, 10, 10);
    QWidget big;
    big.resize(500, 500);
    CentreForm(&big, &small);
    big.show();
    EXPECT_EQ(big.frameGeometry().topLeft(), QPoint(0, 0)); // clamped at the screen's edge

    QComboBox combo;
    combo.addItems({QStringLiteral("a"), QStringLiteral("b")});
    SelectListItem(&combo, QStringLiteral("b"));
    EXPECT_EQ(combo.currentIndex(), 1);
    SelectListItem(&combo, QStringLiteral("B"));
    EXPECT_EQ(combo.currentIndex(), -1);

    QWidget box;
    QList<QAbstractButton*> opts;
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(&box);
        b->setObjectName(QStringLiteral("optMode"));
        b->setProperty("idx", i);
        b->setAutoExclusive(false);
        opts << b;
    }
    EXPECT_EQ(OptionIndex(opts), 3); // none on: one past the highest index
    opts[2]->setChecked(true);
    opts[1]->setChecked(true);
    EXPECT_EQ(OptionIndex(opts), 1);
}
