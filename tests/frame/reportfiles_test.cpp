#include "frame/appstate.h"
#include "frame/reportfiles.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vx;

namespace {

TEST(NextReportFile, NumbersTheNameAndWrapsTheDigitsAfter999) {
    const struct {
        const char* file;
        int number;
        const char* expected;
        int next;
    } cases[] = {
        {"/data/VRXREP.TXT", -1, "/data/VRXREP.TXT", -1}, // one fixed name
        {"/data/VRXREP.TXT", 0, "/data/VRXREP.TXT", 0},
        {"/data/VRXREP.TXT", 1, "/data/VRXREP001.TXT", 2},
        {"/data/VRXREP.TXT", 7, "/data/VRXREP007.TXT", 8},
        {"/data/report", 12, "/data/report012", 13}, // no extension, no dot
        {"/data/rep.txt", 5, "/data/rep005.TXT", 6}, // the extension upper-cased
        {"/data/VRXREP.TXT", 999, "/data/VRXREP999.TXT", 1000},
        {"/data/VRXREP.TXT", 1000, "/data/VRXREP000.TXT", 1001},
        {"/data/VRXREP.TXT", 1001, "/data/VRXREP001.TXT", 1002},
        {"rep.txt", 3, "rep003.TXT", 4},
        {"/data/VRXREP.TXT", 32767, "/data/VRXREP767.TXT", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.number));
        resetAppState();
        settings().ReportFile = QString::fromUtf8(c.file);
        settings().ReportNumber = static_cast<int16_t>(c.number);
        EXPECT_EQ(NextReportFile(), QString::fromUtf8(c.expected));
        EXPECT_EQ(settings().ReportNumber, c.next);
    }
    resetAppState();
}

class ExpandHeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        settings().CompanyName = QStringLiteral("Acme|Works");
        auto& p = app().ThisProblem();
        p->sName = QStringLiteral("Pilot");
        p->sPathFileName = QStringLiteral("/data/runs/pilot.VRQ");
        app().CurStudy = std::make_shared<Study>();
        app().CurStudy->sName = QStringLiteral("Trial");
        app().CurStudy->sDesignName = QStringLiteral("Full factorial");
    }
    void TearDown() override { resetAppState(); }
    static QString expand(const QString& text) {
        QString t = text;
        ExpandHeader(t);
        return t;
    }
};

TEST_F(ExpandHeaderTest, EveryMacroInEitherCase) {
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("@"), QStringLiteral("@")},
        {QStringLiteral("x"), QStringLiteral("x")},
        {QStringLiteral("@@"), QStringLiteral("@@")},
        {QStringLiteral("@@@"), QStringLiteral("@@@")},
        {QStringLiteral("@C"), QStringLiteral("Acme|Works")}, // a bar in a value splits nothing
        {QStringLiteral("@c"), QStringLiteral("Acme|Works")},
        {QStringLiteral("@D"), date},
        {QStringLiteral("Date: @d"), QStringLiteral("Date: ") + date},
        {QStringLiteral("@F"), QStringLiteral("pilot.VRQ")},
        {QStringLiteral("@G"), QStringLiteral("Full factorial")},
        {QStringLiteral("@N"), QStringLiteral("/data/runs/pilot.VRQ")},
        {QStringLiteral("@P"), QStringLiteral("Pilot")},
        {QStringLiteral("@p"), QStringLiteral("Pilot")},
        {QStringLiteral("@S"), QStringLiteral("Trial")},
        {QStringLiteral("@P/@S"), QStringLiteral("Pilot/Trial")},
        {QStringLiteral("@@D"), QStringLiteral("@") + date},
        {QStringLiteral("@x"), QStringLiteral("@x")},
        {QStringLiteral("50@"), QStringLiteral("50@")},
        {QStringLiteral("a@b@P"), QStringLiteral("a@bPilot")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(expand(c.text), c.expected);
    }
    static const QRegularExpression version(
        QStringLiteral("^Varidex for Windows Version \\d+\\.\\d+\\.\\d+$"));
    EXPECT_TRUE(version.match(expand(QStringLiteral("@V"))).hasMatch())
        << expand(QStringLiteral("@v")).toStdString();
    EXPECT_EQ(expand(QStringLiteral("@v")), ProductVersionText());
}

TEST_F(ExpandHeaderTest, StudyMacrosWithoutAStudyAddNothing) {
    app().CurStudy.reset();
    EXPECT_EQ(expand(QStringLiteral("[@S][@G]@P")), u"[][]Pilot");
}

} // namespace
