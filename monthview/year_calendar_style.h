#pragma once
// How the year view dresses its twelve small calendars: no cursor, no grid, no rokuyo,
// one face for all days coloured by the kind of day, today in green. The year page and
// the printed year share it, so the paper shows what the page shows.

#include "monthview/small_calendar.h"

namespace velmo {

inline constexpr Colour kYearTodayColour = 0x81FE8A;
// The year page's calendar size, 184 × 125.
inline constexpr Size kYearCalendarSize{184, 125};

// Sets the properties and fonts; the caller relayouts.
void styleYearCalendar(TKvMCalendarModel& model);

}  // namespace velmo
