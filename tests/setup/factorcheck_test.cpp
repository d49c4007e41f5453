// The check of the factor editor: names, levels, their normalisation and
// order.

#include "checkfixture.h"

#include "setup/factorcheck.h"

namespace vx::test {
namespace {

using FactorCheckTest = CheckTest;

FactorForm formOf(const char* name, std::initializer_list<const char*> levels,
                  bool nonNumeric = false) {
    FactorForm f;
    f.name = QString::fromLatin1(name);
    f.nonNumeric = nonNumeric;
    int i = 0;
    for (const char* l : levels) {
        f.rows[i].value = QString::fromLatin1(l);
        f.rows[i].desc = QStringLiteral("d") + QString::number(i + 1);
        ++i;
    }
    return f;
}

FactorCheck validate(Factor& f, const FactorForm& form, int usedLevels = 0, bool sort = true) {
    return ValidateFactor(f, form, *app().ThisProblem(), QStringLiteral("f9"), sort, usedLevels);
}

TEST_F(FactorCheckTest, RefusalsTheirMessagesAndFocus) {
    addFactor(QStringLiteral("f1"), QStringLiteral("Temp"), {"1", "2"});
    const struct {
        FactorForm form;
        QString message;
        const char* focus;
    } cases[] = {
        {formOf("  ", {"1", "2"}), text("Ferr1"), "txtName"},
        {formOf(" Temp ", {"1", "2"}), text("WIZerr3"), "txtName"},
        {formOf("Speed", {"10"}), text("WIZerr4"), "grdLevels"},
        {formOf("Speed", {}), text("WIZerr4"), "grdLevels"},
        // Both become "1".
        {formOf("Speed", {"1.0", "1"}), text("WIZerr5"), "grdLevels"},
        {formOf("Speed", {"1", "high"}), text("Ferr5"), "grdLevels"},
        // Seven characters, though its value reads as "1000".
        {formOf("Speed", {"1000.00", "2"}), FormatPercentS(text("Ferr4"), QStringLiteral("6")),
         "grdLevels"},
        {formOf("Speed", {"Lowest", "Highest"}, true),
         FormatPercentS(text("Ferr4"), QStringLiteral("6")), "grdLevels"},
        // The last level message stands.
        {formOf("Speed", {"1234567", "x"}), text("Ferr5"), "grdLevels"},
    };
    for (const auto& c : cases) {
        Factor f;
        const FactorCheck check = validate(f, c.form);
        EXPECT_EQ(check.message, c.message) << c.form.name.toStdString();
        EXPECT_EQ(check.focus, QString::fromLatin1(c.focus)) << c.form.name.toStdString();
    }
    EXPECT_TRUE(text("Ferr4").contains(QStringLiteral("%s")));
    EXPECT_FALSE(FormatPercentS(text("Ferr4"), QStringLiteral("6")).contains(QStringLiteral("%s")));
}

TEST_F(FactorCheckTest, AcceptedFactorIsRebuiltFromTheForm) {
    addFactor(QStringLiteral("f1"), QStringLiteral("Temp"), {"1", "2"});
    FactorForm form = formOf("  temp ", {" 10.0", ".5", "20"});
    form.abbr = QStringLiteral(" T ");
    form.desc = QStringLiteral(" oven ");
    form.noise = true;
    form.rows[0].coding = QStringLiteral("1");
    Factor f;
    f.Levels.push_back(Level{QStringLiteral("old"), {}, 0.0f});
    const FactorCheck check = validate(f, form, 0, false);
    ASSERT_TRUE(check.passed()) << check.message.toStdString();
    EXPECT_FALSE(check.askDeleteStudies);
    // "temp" differs from "Temp"; names and descriptions of the factor are trimmed.
    EXPECT_EQ(f.sName, QStringLiteral("temp"));
    EXPECT_EQ(f.sAbbr, QStringLiteral("T"));
    EXPECT_EQ(f.sDesc, QStringLiteral("oven"));
    EXPECT_EQ(f.iFlag, FactorNoise);
    EXPECT_EQ(levelNames(f), (QStringList{"10", "0.5", "20"}));
    EXPECT_EQ(f.level(1).fCode, 1.0f);
    EXPECT_EQ(f.level(2).sDesc, QStringLiteral("d2"));
}

TEST_F(FactorCheckTest, EightLevelsAndCaseSensitiveNames) {
    Factor f;
    EXPECT_TRUE(validate(f, formOf("Grade", {"1", "2", "3", "4", "5", "6", "7", "8"})).passed());
    EXPECT_EQ(f.levelCount(), 8);
    EXPECT_TRUE(validate(f, formOf("Resin", {"Temp", "temp", "high"}, true)).passed());
    EXPECT_EQ(f.iFlag, FactorNonNumeric);
    EXPECT_EQ(levelNames(f), (QStringList{"Temp", "temp", "high"}));
}

TEST_F(FactorCheckTest, SortingKeepsTheLevelsOfAFactorThatStudiesUse) {
    const auto form = formOf("Speed", {"20", "10", "15"});
    Factor f;
    // Not used: sorted, descriptions move with their levels.
    ASSERT_TRUE(validate(f, form).passed());
    EXPECT_EQ(levelNames(f), (QStringList{"10", "15", "20"}));
    EXPECT_EQ(f.level(1).sDesc, QStringLiteral("d2"));
    // Used with three levels: the studies' runs name the levels by position.
    const FactorCheck kept = validate(f, form, 3);
    ASSERT_TRUE(kept.passed());
    EXPECT_FALSE(kept.askDeleteStudies);
    EXPECT_EQ(levelNames(f), (QStringList{"20", "10", "15"}));
    // Used with two: the studies go (after the question), so the order may change.
    const FactorCheck changed = validate(f, form, 2);
    ASSERT_TRUE(changed.passed());
    EXPECT_TRUE(changed.askDeleteStudies);
    EXPECT_EQ(levelNames(f), (QStringList{"10", "15", "20"}));
    // A discrete factor keeps the order typed.
    ASSERT_TRUE(validate(f, formOf("Line", {"3", "1"}, true)).passed());
    EXPECT_EQ(levelNames(f), (QStringList{"3", "1"}));
}

TEST_F(FactorCheckTest, CodingColumnFollowsTheLevels) {
    const auto codings = LevelCodings(formOf("Speed", {"10", "20", "30"}));
    EXPECT_EQ(codings[0], QStringLiteral("-1"));
    EXPECT_EQ(codings[1], QStringLiteral("0"));
    EXPECT_EQ(codings[2], QStringLiteral("1"));
    EXPECT_TRUE(codings[3].isEmpty());
    EXPECT_TRUE(LevelCodings(formOf("Speed", {"10", "fast"}))[0].isEmpty());
    EXPECT_TRUE(LevelCodings(formOf("Speed", {"10", "20"}, true))[0].isEmpty());
}

} // namespace
} // namespace vx::test
