// The checks of the problem and response-variable editors.

#include "checkfixture.h"

#include "platform/specialvalues.h"
#include "setup/itemchecks.h"

namespace vx::test {
namespace {

using ItemCheckTest = CheckTest;

// The problem name is tested as typed, without trimming: an empty string is refused with the focus
// on txtName, while three spaces pass. CheckRespVar differs here, since it refuses a blank name
// with Ferr1.
TEST_F(ItemCheckTest, ProblemNeedsANameButBlanksAreOne) {
    EXPECT_EQ(CheckProblem({}).message, text("PRBerr1"));
    EXPECT_EQ(CheckProblem({}).focus, QStringLiteral("txtName"));
    EXPECT_TRUE(CheckProblem(QStringLiteral("   ")).passed());
}

TEST_F(ItemCheckTest, TargetsAreNumbersMaxMinOrNothing) {
    addRespVar(QStringLiteral("v1"), QStringLiteral("Yield"));
    const struct {
        const char* typed;
        float value;
    } cases[] = {
        {"max", TargetMax},       {"  MAXimize ", TargetMax}, {"Min", TargetMin},
        {"minimum", TargetMin},   {"", MissingValue},         {"  ", MissingValue},
        {"2.5", 2.5f},            {"-40", -40.0f},            {"1e3", 1000.0f},
    };
    for (const auto& c : cases) {
        // Starts at 0, so numeric rows such as 2.5 and -40 can match only if the check itself
        // writes the target.
        float target = 0.0f;
        const EditorCheck check = CheckRespVar(*app().ThisProblem(), QStringLiteral("v2"),
                                               QStringLiteral("Purity"),
                                               QString::fromLatin1(c.typed), &target);
        EXPECT_TRUE(check.passed()) << c.typed;
        // Exact comparison works because 2.5, -40 and 1000 have exact float forms, and the special
        // values must come back unaltered.
        EXPECT_EQ(target, c.value) << c.typed;
    }
}

// A bad name does not end the check. The target is still read, and its fault replaces both message
// and focus: "Yield" with 5 gives WIZerr8 on txtName, but "Yield" with x gives WIZerr9 on
// txtTarget.
TEST_F(ItemCheckTest, EachRefusalHasItsMessageAndFocusAndTheLastOneStands) {
    addRespVar(QStringLiteral("v1"), QStringLiteral("Yield"));
    const Problem& p = *app().ThisProblem();
    const struct {
        const char* key;
        const char* name;
        const char* target;
        const char* message;
        const char* focus;
    } cases[] = {
        {"v2", "  ", "", "Ferr1", "txtName"},
        {"v2", "Yield", "5", "WIZerr8", "txtName"},
        {"v2", "Purity", "high", "WIZerr9", "txtTarget"},
        // A blank name and a bad target: only the target's message.
        {"v2", "", "high", "WIZerr9", "txtTarget"},
        {"v2", "Yield", "x", "WIZerr9", "txtTarget"},
    };
    for (const auto& c : cases) {
        float target = 0.0f;
        const EditorCheck check = CheckRespVar(p, QString::fromLatin1(c.key), QString::fromLatin1(c.name),
                                               QString::fromLatin1(c.target), &target);
        EXPECT_EQ(check.message, text(c.message)) << c.name << "/" << c.target;
        EXPECT_EQ(check.focus, QString::fromLatin1(c.focus)) << c.name << "/" << c.target;
    }
}

// Case and outer blanks count when names are compared, and the entry with the key being edited is
// left out. So "Yield" passes for v1, its owner, but would be refused for v2.
TEST_F(ItemCheckTest, NamesCompareExactlyAndNeverWithTheEditedItself) {
    addRespVar(QStringLiteral("v1"), QStringLiteral("Yield"));
    const Problem& p = *app().ThisProblem();
    float target = 0.0f;
    for (const char* name : {"Yield ", "yield", " Yield"})
        EXPECT_TRUE(CheckRespVar(p, QStringLiteral("v2"), QString::fromLatin1(name), {}, &target).passed())
            << name;
    // Its own name, while editing it.
    EXPECT_TRUE(CheckRespVar(p, QStringLiteral("v1"), QStringLiteral("Yield"), {}, &target).passed());
}

} // namespace
} // namespace vx::test
