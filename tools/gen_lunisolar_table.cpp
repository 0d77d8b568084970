// Generates the lunisolar tables the program embeds from true new moons and principal
// terms computed in Japan Standard Time.
//
//   gen_lunisolar_table > resources/JDOLDCAL.txt
//   gen_lunisolar_table --extended > resources/JDOLDCAL_EXT.txt
//   gen_lunisolar_table --report     (1873-2100: instants near a JST midnight, months
//                                     holding another month's principal term)
//
// The output is written byte for byte (CR LF line ends); a test recomputes both files and
// compares them with the committed ones.

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tools/lunisolar_tables.h"

namespace {

using namespace velmo::lunisolar;

// Closer than this to midnight, the day of an instant deserves a second look.
constexpr double kBorderlineSeconds = 600.0;

std::string dateText(std::int32_t dayNumber) {
    const CivilDate date = civilDateOf(dayNumber);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

std::string timeText(const JstInstant& instant) {
    const long total = std::lround(instant.secondsOfDay);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s %02ld:%02ld:%02ld JST",
                  dateText(instant.dayNumber).c_str(), total / 3600, total / 60 % 60, total % 60);
    return buffer;
}

std::string monthText(const LunarMonth& month) {
    return (month.leap ? "leap " : "") + std::to_string(month.number) + " beginning " +
           dateText(month.firstDay);
}

// Whether a principal term lies near the midnight that opens or closes its month.
double termMarginAtBoundary(const LunarMonth& month, const PrincipalTerm& term) {
    double margin = kSecondsPerDay;
    if (term.jst.dayNumber == month.firstDay)
        margin = term.jst.secondsOfDay;
    if (term.jst.dayNumber + 1 == month.endDay)
        margin = std::fmin(margin, kSecondsPerDay - term.jst.secondsOfDay);
    return margin;
}

// New moons near midnight decide a first day; a principal term near midnight matters only
// when a month boundary lies at that midnight.
void report(const std::vector<LunarMonth>& months) {
    std::printf("new moons within %.0f s of a JST midnight:\n", kBorderlineSeconds);
    double closestMoon = kSecondsPerDay;
    for (const LunarMonth& month : months) {
        const double margin = secondsFromMidnight(month.newMoon);
        closestMoon = std::fmin(closestMoon, margin);
        if (margin < kBorderlineSeconds) {
            std::printf("  %s  month %s (%.0f s from midnight)\n", timeText(month.newMoon).c_str(),
                        monthText(month).c_str(), margin);
        }
    }
    std::printf("principal terms within %.0f s of a JST midnight that is a month boundary:\n",
                kBorderlineSeconds);
    double closestTerm = kSecondsPerDay;
    for (const LunarMonth& month : months) {
        for (const PrincipalTerm& term : month.terms) {
            const double margin = termMarginAtBoundary(month, term);
            closestTerm = std::fmin(closestTerm, margin);
            if (margin < kBorderlineSeconds) {
                std::printf("  %s  term of month %d in month %s (%.0f s from midnight)\n",
                            timeText(term.jst).c_str(), term.month, monthText(month).c_str(),
                            margin);
            }
        }
    }
    std::printf("closest new moon: %.0f s; closest principal term at a boundary: %.0f s\n",
                closestMoon, closestTerm);
    std::printf("months holding the principal term of another month:\n");
    for (const LunarMonth& month : months) {
        if (!holdsAnotherMonthsTerm(month))
            continue;
        std::printf("  month %s holds", monthText(month).c_str());
        for (const PrincipalTerm& term : month.terms)
            std::printf(" %d (%s)", term.month, timeText(term.jst).c_str());
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string option = argc > 1 ? argv[1] : "";
        if (option == "--report") {
            report(extendedSpanMonths());
            return 0;
        }
        std::string text;
        if (option == "--extended") {
            text = generateExtensionText();
        } else if (option.empty()) {
            text = generateTableText();
        } else {
            std::fprintf(stderr, "usage: gen_lunisolar_table [--extended | --report]\n");
            return 2;
        }
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gen_lunisolar_table: %s\n", error.what());
        return 1;
    }
}
