// What the data grid shows of stored values and what it stores of entries:
// a stored single shows whole, in a text that reads back as that single; an
// entry typed, pasted or read from the gauge is the single nearest to what
// was typed, the same on every path, and its column widens to show it.

#include "datagridfixture.h"

#include "platform/valuetext.h"
#include "support/factorystudy.h"
#include "support/gridtexts.h"
#include "support/userlocale.h"

#include <QClipboard>
#include <QGuiApplication>

#include <bit>
#include <charconv>
#include <cstring>
#include <cmath>

using namespace vx;
using namespace vx::test;

namespace {

uint32_t singleBits(float x) { return std::bit_cast<uint32_t>(x); }

// The single nearest to a number's text, worked independently of the
// program's readers: the C++ library's correctly rounded double (whatever the
// locale), rounded once to a single.
float nearestSingle(const char* text) {
    double x = 0;
    std::from_chars(text, text + std::strlen(text), x);
    return float(x);
}

} // namespace

// Singles that seven figures cannot tell apart show as themselves, in the
// grid and on the clipboard, and each text reads back as its own single.
TEST_F(DataGridTest, StoredValuesShowWhole) {
    study->SetData(1, 1, 1, 5000006.5f);
    study->SetData(1, 2, 1, 5000005.5f);
    study->SetData(2, 1, 1, 1000009.5f);
    study->SetData(2, 2, 1, 4e-6f);
    show(GridGroupedByResponse);
    EXPECT_EQ(grid->text(2, 3), shownNumber("5000006.5"));
    EXPECT_EQ(grid->text(3, 3), shownNumber("5000005.5"));
    EXPECT_EQ(grid->text(2, 7), shownNumber("1000009.5"));
    EXPECT_EQ(grid->text(3, 7), shownNumber("4E-06"));
    EXPECT_TRUE(cutTexts(*grid).isEmpty()) << cutTexts(*grid).join(u'\n').toStdString();
    dg->EditCopy();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(
        shownNumber("5000006.5\t12\t1000009.5\t102\r\n5000005.5\t22\t4E-06\t202\r\n")))
        << QGuiApplication::clipboard()->text().toStdString();
}

// Typed, pasted or read from the gauge, a number is stored as the single
// nearest to it (read as a double once, rounded to a single once), shown in a
// text that reads back as that single, and never cut: its column and its
// transformed partner's widen to it, in an empty grid too.
TEST_F(DataGridTest, EveryEntryPathStoresTheSingleNearestWhatWasTyped) {
    // Typed, and the shortest text that reads back as the single stored.
    const std::pair<const char*, const char*> entries[] = {
        {"123456.789", "123456.79"},      {"16777217", "16777216"}, {"-0.000123456", "-0.000123456"},
        {"12.34568", "12.34568"},         {"12345.68", "12345.68"}, {"999999424", "999999424"},
        {"4999999.5", "4999999.5"},       {"0.1", "0.1"}};
    enum class Path { Typed, Pasted, Gauge };
    const std::pair<Path, const char*> paths[] = {
        {Path::Typed, "typed"}, {Path::Pasted, "pasted"}, {Path::Gauge, "gauge"}};
    for (const auto& [path, pathName] : paths)
        for (const bool empty : {false, true}) {
            SCOPED_TRACE(std::string(pathName) + (empty ? ", empty grid" : ""));
            if (empty)
                for (int i = 1; i <= 4; ++i)
                    for (int k = 1; k <= 2; ++k)
                        for (int r = 1; r <= 2; ++r) study->SetData(r, i, k, MissingValue);
            show(GridGroupedByResponse);
            int n = 0;
            for (const auto& [typed, shown] : entries) {
                SCOPED_TRACE(typed);
                // Y of runs 1 to 4 and Z of runs 1 to 4, replication 1.
                const int row = 2 + n % 4, col = n < 4 ? 3 : 7;
                ++n;
                const QString text = shownNumber(QString::fromLatin1(typed));
                switch (path) {
                case Path::Typed: typeInto(row, col, text); break;
                case Path::Pasted:
                    QGuiApplication::clipboard()->setText(text);
                    grid->moveTo(row, col);
                    dg->EditPasteToCursor();
                    break;
                case Path::Gauge: // a gauge writes "."
                    focusGrid();
                    grid->moveTo(row, col);
                    dg->gaugeReading(QString::fromLatin1(typed));
                    ASSERT_TRUE(grid->finishEdit());
                    break;
                }
                const float want = nearestSingle(typed);
                EXPECT_EQ(grid->text(row, col), shownNumber(QString::fromLatin1(shown)));
                focusOther();
                EXPECT_EQ(singleBits(study->GetData(n <= 4 ? 1 : 2, row - 1, 1)), singleBits(want))
                    << study->GetData(n <= 4 ? 1 : 2, row - 1, 1);
            }
            EXPECT_TRUE(cutTexts(*grid).isEmpty()) << cutTexts(*grid).join(u'\n').toStdString();
        }
}

// A free-form study's settings typed in the grid are stored as the texts of
// the singles nearest to them, as its measurements are.
TEST_F(DataGridTest, FreeFormSettingsAreStoredAsTheSinglesTyped) {
    showEmptyFreeForm();
    typeInto(2, 1, shownNumber("123456.789"));
    typeInto(2, 2, QStringLiteral("16777217"));
    typeInto(2, 3, QStringLiteral("5"));
    EXPECT_EQ(grid->text(2, 1), shownNumber("123456.79"));
    focusOther();
    ASSERT_EQ(study->iNumRuns, 1);
    EXPECT_EQ(study->Treatments.item(1)->sTlist, QStringLiteral("123456.79|16777216"));
    EXPECT_EQ(singleBits(TextToValue(QStringLiteral("123456.79"))), singleBits(nearestSingle("123456.789")));
}

// A grid's own texts, copied and pasted back over it, change no stored
// value: every text the grid shows reads back as the single it stands for,
// in studies drawn from the factory generator, in every layout.
TEST_F(DataGridTest, AGridsOwnTextsPastedBackChangeNoStoredValue) {
    forEachFactorySeed({1, 2, 3, 5, 8, 13, 21, 34}, [&](uint64_t seed) {
        const FactoryStudy f = makeFactoryStudy(seed);
        f.install();
        app().CurView = QStringLiteral("Data");
        const Study& s = *f.study;
        for (int mode : {GridSectionsBeneath, GridGroupedByResponse, GridSectionsRight}) {
            SCOPED_TRACE(mode);
            settings().GridMode = int16_t(mode);
            dg->FixUpDataGrid();
            dg->LoadDataGrid();
            const DataArray before = s.dataArray();
            dg->EditCopy();
            dg->EditPaste();
            const DataArray& after = s.dataArray();
            for (int k = 1; k <= s.iReps; ++k)
                for (int i = 1; i <= s.iNumRuns; ++i)
                    for (int r = 1; r <= s.StudyRespVars.count(); ++r)
                        ASSERT_EQ(singleBits(after.cell(r, i, k).value),
                                  singleBits(before.cell(r, i, k).value))
                            << f.describe() << ": response " << r << " run " << i << " rep " << k
                            << " " << before.cell(r, i, k).value << " became "
                            << after.cell(r, i, k).value;
        }
        EXPECT_TRUE(rec->shown.empty()) << rec->shown.front().text.toStdString();
        rec->shown.clear();
    });
}
