#pragma once
// The text of the two lunisolar tables the program embeds: "FirstDay,Month" lines with
// CR LF, ascending.
//
// - JDOLDCAL: the months from 1989-12-28 to 2030-12-25. Its older lines mark a leap month
//   as 100 + its number, from 2012 on the plain number repeats. Its last line only ends
//   the month before it.
// - JDOLDCAL_EXT: the months from the one holding 1873-01-01 (Japan's first Gregorian
//   day) up to the one before 1989-12-28, then those after 2030-12-25 up to the one
//   holding 2100-12-31, with one more line that only ends it. Leap months repeat the plain
//   number throughout. Joined with JDOLDCAL, the month beginning 2030-12-25 is JDOLDCAL's
//   last line and the extension's next line ends it, so no month appears twice.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/lunisolar_rules.h"

namespace velmo::lunisolar {

// Leap months of JDOLDCAL beginning before this day (2011-01-01) are written as 100 +
// number. The era has no leap month in 2010 or 2011, so any day between them would do.
inline constexpr std::int32_t kPlainLeapFrom = 2455563;

// The span of JDOLDCAL: the month beginning 1989-12-28 up to the month beginning
// 2030-12-25, the last line serving only as the end of the one before it.
inline constexpr std::int32_t kTableFirstDay = 2447889;
inline constexpr std::int32_t kTableLastDay = 2462861;

// The days the joined tables answer for: 1873-01-01 .. 2100-12-31.
inline constexpr std::int32_t kExtendedFirstDay = 2405160;
inline constexpr std::int32_t kExtendedLastDay = 2488434;

inline int writtenMonth(const LunarMonth& month, std::int32_t plainLeapFrom) {
    return month.leap && month.firstDay < plainLeapFrom ? 100 + month.number : month.number;
}

inline std::string tableText(const std::vector<LunarMonth>& months,
                             std::int32_t plainLeapFrom = kPlainLeapFrom) {
    std::string text;
    for (const LunarMonth& month : months) {
        text += std::to_string(month.firstDay) + "," +
                std::to_string(writtenMonth(month, plainLeapFrom)) + "\r\n";
    }
    return text;
}

inline std::string generateTableText() {
    return tableText(lunarMonthsBetween(kTableFirstDay, kTableLastDay));
}

// The months of the whole span in one pass, from the month holding its first day to the
// month after the one holding its last day (which only ends it).
inline std::vector<LunarMonth> extendedSpanMonths() {
    constexpr std::int32_t kMargin = 31;
    std::vector<LunarMonth> months =
        lunarMonthsBetween(kExtendedFirstDay - kMargin, kExtendedLastDay + kMargin);
    const auto first = std::find_if(months.begin(), months.end(), [](const LunarMonth& month) {
        return month.endDay > kExtendedFirstDay;
    });
    const auto closing = std::find_if(months.begin(), months.end(), [](const LunarMonth& month) {
        return month.firstDay > kExtendedLastDay;
    });
    if (closing == months.end())
        throw std::runtime_error("no month after the span");
    return {first, std::next(closing)};
}

// The extended span less the months JDOLDCAL holds.
inline std::vector<LunarMonth> extensionMonths(const std::vector<LunarMonth>& span) {
    std::vector<LunarMonth> months;
    for (const LunarMonth& month : span) {
        if (month.firstDay < kTableFirstDay || month.firstDay > kTableLastDay)
            months.push_back(month);
    }
    return months;
}

inline std::string generateExtensionText() {
    return tableText(extensionMonths(extendedSpanMonths()),
                     std::numeric_limits<std::int32_t>::min());
}

}  // namespace velmo::lunisolar
