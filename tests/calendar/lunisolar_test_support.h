#pragma once
// What the lunisolar tests share: day numbers from civil dates, readable dates in traces
// and the check of a list of look-ups against a table.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/lunisolar.h"
#include "tools/lunisolar_astronomy.h"

namespace velmo {

inline void PrintTo(const OldDate& date, std::ostream* out) {
    *out << date.month << "/" << date.day;
}

namespace lunisolar_test {

inline std::int32_t day(int year, int month, int dayOfMonth) {
    return lunisolar::dayNumberOf(year, month, dayOfMonth);
}

inline std::string dateName(std::int32_t dayNumber) {
    const lunisolar::CivilDate civil = lunisolar::civilDateOf(dayNumber);
    return std::to_string(civil.year) + "-" + std::to_string(civil.month) + "-" +
           std::to_string(civil.day);
}

struct LookupCase {
    std::int32_t day;
    OldDate date;
    std::string_view rokuyo;
};

inline void expectLookups(const std::vector<TJDOldMonth>& table,
                          std::span<const LookupCase> cases) {
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(dateName(c.day));
        EXPECT_EQ(oldCalendarOf(table, c.day), c.date);
        EXPECT_EQ(rokuyoName(rokuyoOf(table, c.day)), c.rokuyo);
    }
}

}  // namespace lunisolar_test
}  // namespace velmo
