// The main() of every test executable: the program's own QApplication on the offscreen
// platform, and settings and user files in a private folder so a test run
// never touches the user's own.
//
// Numbers must read and write the same in every locale. Qt's default locale
// is the C locale and the C library follows the environment, as QApplication
// makes it, unless VARIDEX_TEST_LOCALE names a locale, such as the
// decimal-comma de_DE.UTF-8: then both the C library and Qt follow that one,
// as they follow a user's, and a run where it cannot be set fails rather
// than passing in another locale unnoticed.

// The companions (the simulator, the gauge library) link nothing of the
// program, so their tests run in a plain QApplication.
#ifdef VX_TEST_PLAIN_APPLICATION
#include <QApplication>
using TestApplication = QApplication;
#else
#include "frame/guardedapplication.h"
using TestApplication = vx::GuardedApplication;
#endif

#include "support/dialogdriver.h"

#include <QLocale>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace {
// A dialog watch a test left waiting ends with that test.
class EndDialogWatches : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { vx::test::stopDialogWatches(); }
};
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());

    const QByteArray locale = qgetenv("VARIDEX_TEST_LOCALE");
    if (locale.isEmpty()) {
        QLocale::setDefault(QLocale::c());
    } else {
        qputenv("LC_ALL", locale);
    }
    // QApplication sets the C library's locale from the environment.
    TestApplication app(argc, argv);
    if (!locale.isEmpty()) {
        const char* active = std::setlocale(LC_NUMERIC, nullptr);
        if (!active || locale != active) {
            std::fprintf(stderr, "the locale %s is not available (LOCPATH=%s); active: %s\n",
                         locale.constData(), qgetenv("LOCPATH").constData(),
                         active ? active : "none");
            return 2;
        }
        std::printf("Running in the locale %s: decimal point \"%s\", Qt's \"%s\"\n",
                    locale.constData(), std::localeconv()->decimal_point,
                    qPrintable(QLocale().decimalPoint()));
    }
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndDialogWatches);
    return RUN_ALL_TESTS();
}
