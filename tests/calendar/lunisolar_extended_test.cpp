#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calendar/lunisolar.h"
#include "tests/calendar/lunisolar_test_support.h"
#include "tools/lunisolar_tables.h"

namespace velmo {
namespace {

using lunisolar::dayNumberOf;
using lunisolar_test::dateName;
using lunisolar_test::day;

// Whether the month holding a day repeats the number of the month before it.
bool inLeapMonth(const std::vector<TJDOldMonth>& table, std::int32_t dayNumber) {
    const auto next = std::upper_bound(
        table.begin(), table.end(), dayNumber,
        [](std::int32_t d, const TJDOldMonth& month) { return d < month.firstDay; });
    if (next - table.begin() < 2)
        return false;
    const TJDOldMonth& month = *std::prev(next);
    const TJDOldMonth& before = *std::prev(next, 2);
    return month.month > 100 || month.month == before.month;
}

// ---------------------------------------------------------------------------------------
// The joined table.

TEST(LunisolarJoinedTable, AnswersFrom1873To2100WithoutAGapAtEitherSeam) {
    const std::vector<TJDOldMonth>& table = lunisolarTable();
    EXPECT_EQ(table.front(), (TJDOldMonth{day(1872, 12, 30), 12}));
    EXPECT_EQ(table.back(), (TJDOldMonth{day(2101, 1, 29), 1}));
    for (std::size_t i = 1; i < table.size(); ++i) {
        const int length = table[i].firstDay - table[i - 1].firstDay;
        ASSERT_TRUE(length == 29 || length == 30) << dateName(table[i].firstDay);
    }
    const lunisolar_test::LookupCase cases[] = {
        {day(1872, 12, 29), {0, 0}, "不明"},  {day(1873, 1, 1), {12, 3}, "友引"},
        {day(1989, 11, 28), {11, 1}, "大安"}, {day(1989, 12, 27), {11, 30}, "仏滅"},
        {day(1989, 12, 28), {12, 1}, "赤口"}, {day(2030, 12, 24), {11, 30}, "仏滅"},
        {day(2030, 12, 25), {12, 1}, "赤口"}, {day(2031, 1, 22), {12, 29}, "仏滅"},
        {day(2031, 1, 23), {1, 1}, "先勝"},   {day(2100, 12, 31), {12, 1}, "赤口"},
        {day(2101, 1, 28), {12, 29}, "仏滅"}, {day(2101, 1, 29), {0, 0}, "不明"},
    };
    lunisolar_test::expectLookups(table, cases);
}

TEST(LunisolarJoinedTable, HoldsJdoldcalUnchangedAndWritesItsOwnLeapMonthsPlainly) {
    const std::vector<TJDOldMonth> jdoldcal = parseLunisolarTable(jdoldcalResource());
    const std::vector<TJDOldMonth>& table = lunisolarTable();
    const auto middle = std::find(table.begin(), table.end(), jdoldcal.front());
    ASSERT_NE(middle, table.end());
    ASSERT_LE(jdoldcal.size(), static_cast<std::size_t>(table.end() - middle));
    EXPECT_TRUE(std::equal(jdoldcal.begin(), jdoldcal.end(), middle));
    EXPECT_EQ(table.size(), jdoldcal.size() + parseLunisolarTable(jdoldcalExtResource()).size());
    const auto plain = [](const TJDOldMonth& month) { return month.month <= 12; };
    EXPECT_TRUE(std::all_of(table.begin(), middle, plain));
    EXPECT_TRUE(
        std::all_of(middle + static_cast<std::ptrdiff_t>(jdoldcal.size()), table.end(), plain));
}

TEST(LunisolarJoinedTable, KnownDates) {
    // The sources are listed with these dates in docs/lunisolar.md.
    struct Case {
        std::int32_t day;
        OldDate date;
        bool leap;
    };
    const Case cases[] = {
        {day(1873, 1, 1), {12, 3}, false},  // the first Gregorian day, Meiji 5/12/3
        {day(1873, 1, 29), {1, 1}, false},   {day(1873, 7, 24), {6, 1}, true},
        {day(1984, 11, 23), {10, 1}, true},  {day(1985, 2, 20), {1, 1}, false},
        {day(1997, 2, 8), {1, 1}, false},    {day(2024, 2, 10), {1, 1}, false},
        {day(2025, 1, 29), {1, 1}, false},   {day(2026, 2, 17), {1, 1}, false},
        {day(2031, 1, 23), {1, 1}, false},   {day(2033, 8, 25), {8, 1}, false},
        {day(2033, 9, 23), {9, 1}, false},   {day(2033, 10, 23), {10, 1}, false},
        {day(2033, 11, 22), {11, 1}, false}, {day(2033, 12, 22), {11, 1}, true},
        {day(2034, 1, 20), {12, 1}, false},  {day(2034, 2, 19), {1, 1}, false},
    };
    const std::vector<TJDOldMonth>& table = lunisolarTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(dateName(c.day));
        EXPECT_EQ(oldCalendarOf(c.day), c.date);
        EXPECT_EQ(inLeapMonth(table, c.day), c.leap);
    }
}

TEST(LunisolarJoinedTable, JoinRefusesOverlapsAndGaps) {
    const std::vector<TJDOldMonth> early = {{100, 11}, {130, 12}};
    const std::vector<TJDOldMonth> late = {{159, 1}, {189, 2}};
    EXPECT_EQ(joinLunisolarTables(late, early),
              (std::vector<TJDOldMonth>{{100, 11}, {130, 12}, {159, 1}, {189, 2}}));
    EXPECT_THROW(joinLunisolarTables(early, {{130, 12}, {159, 1}}), ELunisolarTableError);
    EXPECT_THROW(joinLunisolarTables(early, {{191, 2}}), ELunisolarTableError);
    try {
        parseLunisolarTable("2405158,12\r\n2405188,x\r\n", "JDOLDCAL_EXT");
        FAIL() << "no exception";
    } catch (const ELunisolarTableError& error) {
        EXPECT_NE(std::string(error.what()).find("JDOLDCAL_EXT line 2"), std::string::npos)
            << error.what();
    }
}

// ---------------------------------------------------------------------------------------
// The generator over the whole span.

TEST(LunisolarExtendedGenerator, ReproducesTheEmbeddedExtension) {
    EXPECT_TRUE(lunisolar::generateExtensionText() == jdoldcalExtResource())
        << "run gen_lunisolar_table --extended";
}

TEST(LunisolarExtendedGenerator, OnePassOverTheSpanAgreesWithJdoldcal) {
    using namespace lunisolar;
    std::vector<LunarMonth> inside;
    for (const LunarMonth& month : extendedSpanMonths()) {
        if (month.firstDay >= kTableFirstDay && month.firstDay <= kTableLastDay)
            inside.push_back(month);
    }
    EXPECT_TRUE(tableText(inside) == jdoldcalResource());
}

TEST(LunisolarExtendedGenerator, FourTermsFixTheirMonthsSaveTheEquinoxOf2033) {
    using namespace lunisolar;
    int leapMonths = 0;
    for (const LunarMonth& month : extendedSpanMonths()) {
        SCOPED_TRACE(dateName(month.firstDay));
        if (month.leap) {
            ++leapMonths;
            EXPECT_TRUE(month.terms.empty());
        }
        for (const PrincipalTerm& term : month.terms) {
            const bool dropped = term.month == 8 && month.firstDay == day(2033, 9, 23);
            if (fixesItsMonth(term)) {
                EXPECT_EQ(month.number == term.month, !dropped);
            }
        }
    }
    // Seven leap months in nineteen years, near enough.
    EXPECT_NEAR(leapMonths, 228.0 * 7 / 19, 1.0);
}

TEST(LunisolarExtendedGenerator, CrowdedAnchorsGiveWayToTheWinterSolstice) {
    using namespace lunisolar;
    const std::vector<LunarMonth> months(12);
    // As in 2033: three months from the summer solstice to the autumnal equinox with a
    // leap month among them, then only one before the winter solstice.
    std::vector<Anchor> anchors = {{0, 5}, {4, 8}, {6, 11}, {10, 2}};
    dropCrowdedAnchors(anchors, months);
    ASSERT_EQ(anchors.size(), 3u);
    EXPECT_EQ(anchors[1].number, 11);
    anchors = {{0, 11}, {2, 2}, {6, 5}};
    dropCrowdedAnchors(anchors, months);
    ASSERT_EQ(anchors.size(), 2u);
    EXPECT_EQ(anchors[1].number, 5);
    anchors = {{0, 2}, {2, 5}};
    EXPECT_THROW(dropCrowdedAnchors(anchors, months), std::runtime_error);
}

TEST(LunisolarExtendedGenerator, NewMoonsMatchPublishedJstInstants) {
    using namespace lunisolar;
    // NAOJ 暦要項, rounded to the minute; the forecast TT - UT of 2025-26 is some 6 s off.
    struct Instant {
        CivilDate date;
        int minuteOfDay;
    };
    const Instant instants[] = {
        {{1997, 2, 8}, 6}, {{2025, 1, 29}, 21 * 60 + 36}, {{2026, 2, 17}, 21 * 60 + 1}};
    for (const Instant& instant : instants) {
        const std::int32_t dayNumber =
            dayNumberOf(instant.date.year, instant.date.month, instant.date.day);
        const JstInstant jst = jstOf(trueNewMoonJde(lunationNear(dayNumber)));
        EXPECT_EQ(jst.dayNumber, dayNumber) << dateName(dayNumber);
        EXPECT_NEAR(jst.secondsOfDay / 60.0, instant.minuteOfDay, 1.0) << dateName(dayNumber);
    }
}

TEST(LunisolarExtendedGenerator, DeltaTFollowsTheObservedValuesAndHasNoSteps) {
    using lunisolar::deltaTSeconds;
    const auto at = [](double year) { return 2451544.5 + (year - 2000.0) * 365.2425; };
    // Observed TT - UT (s), as the Astronomical Almanac tabulates it.
    const std::pair<double, double> observed[] = {{1900, -2.7}, {1920, 21.2}, {1950, 29.1},
                                                  {1970, 40.2}, {1990, 56.9}, {2000, 63.8}};
    for (const auto& [year, seconds] : observed)
        EXPECT_NEAR(deltaTSeconds(at(year)), seconds, 0.8) << year;
    for (const double boundary : {1900.0, 1920.0, 1941.0, 1961.0, 1986.0, 2005.0, 2050.0}) {
        EXPECT_NEAR(deltaTSeconds(at(boundary - 1e-6)), deltaTSeconds(at(boundary)), 0.5)
            << boundary;
    }
    EXPECT_GT(deltaTSeconds(at(2100)), deltaTSeconds(at(2050)));
}

}  // namespace
}  // namespace velmo
