// Must not compile: a QTest check in a GoogleTest body (see noqtestchecks.h).
// The test qtest_checks_do_not_compile builds it and expects the error.

#include <gtest/gtest.h>

TEST(QTestCheckFixture, WaitsWithAQTestMacro) {
    int calls = 0;
    QTRY_COMPARE (++calls, 2);
}
