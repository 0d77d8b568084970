#pragma once
// The rules of the Japanese lunisolar calendar as modern almanacs apply them: the Tenpo
// rules with the true sun and moon and Japan Standard Time, in the form Hirayama gave them
// in 1912.
//
// - A month begins on the JST date holding a new moon and lasts until the next one.
// - Principal terms (chuki) are the instants the sun's apparent longitude reaches a
//   multiple of 30 degrees; the one at 270 (winter solstice) names month 11, the one at
//   300 month 12, 330 month 1 and so on.
// - Four of them fix a number: the month holding the winter solstice is 11, the vernal
//   equinox 2, the summer solstice 5, the autumnal equinox 8. Where three months lie
//   between two such months, the first month among them without a principal term is the
//   leap month and repeats the number of the month before it.
// - Where two of the four lie too close together for the months between them (2033: the
//   month of the autumnal equinox is followed directly by the one before the solstice),
//   the winter solstice stands and the other one no longer fixes its month. The months
//   then count on from the solstice and the leap month goes to the first month without a
//   principal term where one is needed. For 2033 this gives the leap 11th month the Japan
//   Calendar Association recommended in 2015. Any other conflict has no settled answer;
//   the generator refuses it instead of guessing.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/lunisolar_astronomy.h"

namespace velmo::lunisolar {

struct PrincipalTerm {
    int month = 0;  // the month number the term names: 11 for the winter solstice
    double jde = 0;
    JstInstant jst{};
};

struct LunarMonth {
    double newMoonJde = 0;
    JstInstant newMoon{};
    std::int32_t firstDay = 0;  // JST date of the new moon
    std::int32_t endDay = 0;    // first day of the next month
    std::vector<PrincipalTerm> terms;
    int number = 0;  // 1..12; 0 outside the numbered span
    bool leap = false;
};

// The longitude (degrees) of the principal term that belongs to a month number.
inline double principalTermLongitude(int month) {
    return normalizedDegrees(30.0 * (month + 10));
}

inline int monthOfPrincipalTerm(double longitude) {
    const int step = static_cast<int>(std::lround(normalizedDegrees(longitude) / 30.0)) % 12;
    return (step + 1) % 12 + 1;  // 0 degrees names month 2
}

// A month whose number one of the four terms fixes.
struct Anchor {
    std::size_t index = 0;
    int number = 0;
};

inline bool fixesItsMonth(const PrincipalTerm& term) {
    return term.month == 11 || term.month == 2 || term.month == 5 || term.month == 8;
}

// Months from one anchor month to the next when no leap month lies between them.
inline std::size_t regularSteps(const Anchor& from, const Anchor& to) {
    return static_cast<std::size_t>((to.number - from.number + 12) % 12);
}

inline std::string dayText(std::int32_t dayNumber) {
    const CivilDate date = civilDateOf(dayNumber);
    return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
           std::to_string(date.day);
}

inline std::vector<Anchor> anchorMonths(const std::vector<LunarMonth>& months) {
    std::vector<Anchor> anchors;
    for (std::size_t i = 0; i < months.size(); ++i) {
        for (const PrincipalTerm& term : months[i].terms) {
            if (fixesItsMonth(term))
                anchors.push_back({i, term.month});
        }
    }
    return anchors;
}

// Drops the anchors that leave too few months before the next one; the winter solstice
// always stays.
inline void dropCrowdedAnchors(std::vector<Anchor>& anchors,
                               const std::vector<LunarMonth>& months) {
    std::size_t a = 0;
    while (a + 1 < anchors.size()) {
        const Anchor& here = anchors[a];
        const Anchor& next = anchors[a + 1];
        if (next.index - here.index >= regularSteps(here, next)) {
            ++a;
            continue;
        }
        if (next.number == 11) {
            anchors.erase(anchors.begin() + static_cast<std::ptrdiff_t>(a));
        } else if (here.number == 11) {
            anchors.erase(anchors.begin() + static_cast<std::ptrdiff_t>(a) + 1);
        } else {
            throw std::runtime_error("the months beginning " +
                                     dayText(months[here.index].firstDay) + " and " +
                                     dayText(months[next.index].firstDay) +
                                     " leave no room for the months between them");
        }
        a = a == 0 ? 0 : a - 1;  // the new neighbours may clash as well
    }
}

inline void numberMonths(std::vector<LunarMonth>& months, const std::vector<Anchor>& anchors) {
    for (std::size_t a = 0; a + 1 < anchors.size(); ++a) {
        const std::size_t from = anchors[a].index;
        const std::size_t to = anchors[a + 1].index;
        const std::size_t steps = regularSteps(anchors[a], anchors[a + 1]);
        std::size_t leap = 0;  // none: an anchor month is never leap
        if (to - from == steps + 1) {
            for (std::size_t i = from + 1; i < to && leap == 0; ++i) {
                if (months[i].terms.empty())
                    leap = i;
            }
            if (leap == 0) {
                throw std::runtime_error(
                    "no month without a principal term after the one beginning " +
                    dayText(months[from].firstDay));
            }
        } else if (to - from != steps || steps == 0) {
            throw std::runtime_error("the months beginning " + dayText(months[from].firstDay) +
                                     " and " + dayText(months[to].firstDay) + " are " +
                                     std::to_string(to - from) + " months apart");
        }
        months[from].number = anchors[a].number;
        for (std::size_t i = from + 1; i <= to; ++i) {
            months[i].leap = (i == leap);
            months[i].number =
                months[i].leap ? months[i - 1].number : months[i - 1].number % 12 + 1;
        }
    }
}

// Every lunar month whose first day lies in firstDay..lastDay, numbered. Throws
// std::runtime_error when the rules give no answer.
inline std::vector<LunarMonth> lunarMonthsBetween(std::int32_t firstDay, std::int32_t lastDay) {
    // Reach far enough on both sides to see an anchor month before and after.
    const int firstK = lunationNear(firstDay) - 15;
    const int lastK = lunationNear(lastDay) + 15;

    std::vector<LunarMonth> months;
    for (int k = firstK; k <= lastK; ++k) {
        LunarMonth month;
        month.newMoonJde = trueNewMoonJde(k);
        month.newMoon = jstOf(month.newMoonJde);
        month.firstDay = month.newMoon.dayNumber;
        months.push_back(month);
    }
    for (std::size_t i = 0; i + 1 < months.size(); ++i)
        months[i].endDay = months[i + 1].firstDay;
    months.pop_back();  // its end is unknown

    // Walk the principal terms across the span, one per 30 degrees.
    const double start = months.front().newMoonJde;
    double longitude = std::ceil(sunApparentLongitude(start) / 30.0) * 30.0;
    double guess = start + signedDegrees(longitude - sunApparentLongitude(start)) / 0.9856;
    auto month = months.begin();
    for (;;) {
        PrincipalTerm term;
        term.month = monthOfPrincipalTerm(longitude);
        term.jde = jdeOfSunLongitude(normalizedDegrees(longitude), guess);
        term.jst = jstOf(term.jde);
        while (month != months.end() && term.jst.dayNumber >= month->endDay)
            ++month;
        if (month == months.end())
            break;
        if (term.jst.dayNumber >= month->firstDay)
            month->terms.push_back(term);
        longitude += 30.0;
        guess = term.jde + 30.44;
    }

    std::vector<Anchor> anchors = anchorMonths(months);
    dropCrowdedAnchors(anchors, months);
    numberMonths(months, anchors);

    std::vector<LunarMonth> result;
    for (const LunarMonth& m : months) {
        if (m.firstDay < firstDay || m.firstDay > lastDay)
            continue;
        if (m.number == 0)
            throw std::runtime_error("the month beginning " + dayText(m.firstDay) +
                                     " lies outside the numbered span");
        result.push_back(m);
    }
    return result;
}

// A month holding a principal term that names another month: legitimate only where the
// rules conflict and one of the four terms no longer fixes its month.
inline bool holdsAnotherMonthsTerm(const LunarMonth& month) {
    return std::any_of(month.terms.begin(), month.terms.end(),
                       [&month](const PrincipalTerm& term) { return term.month != month.number; });
}

}  // namespace velmo::lunisolar
