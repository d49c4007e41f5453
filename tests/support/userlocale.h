#pragma once
// The user's number format in tests. The suites run once in C and once in a
// decimal-comma locale (VARIDEX_TEST_LOCALE); expected texts are written
// with "." and passed through shownNumber(), so one table serves both runs.
// A test that must see one format whatever the run sets it for its scope.

#include <QLocale>
#include <QString>
#include <QStringList>

namespace vx::test {

inline bool runInDecimalCommaLocale() { return !qEnvironmentVariableIsEmpty("VARIDEX_TEST_LOCALE"); }

// A number text as this run shows it: "." becomes "," in the decimal-comma run.
inline QString shownNumber(QString stored) {
    if (runInDecimalCommaLocale()) stored.replace(u'.', u',');
    return stored;
}

inline QStringList shownNumbers(QStringList stored) {
    for (QString& s : stored) s = shownNumber(s);
    return stored;
}

inline QLocale german() { return QLocale(QLocale::German, QLocale::Germany); }

// The user's locale for a scope: german() (decimal comma, "." groups) or C.
class ScopedUserLocale {
public:
    explicit ScopedUserLocale(const QLocale& locale) : m_old(QLocale()) {
        QLocale::setDefault(locale);
    }
    ~ScopedUserLocale() { QLocale::setDefault(m_old); }
    ScopedUserLocale(const ScopedUserLocale&) = delete;
    ScopedUserLocale& operator=(const ScopedUserLocale&) = delete;

private:
    QLocale m_old;
};

} // namespace vx::test
