#pragma once
// Draws a small month calendar (the year view's, the date dialogs') from its model onto
// any painter whose coordinates are the calendar's logical pixels: the widget's
// off-screen image, a printer, a PDF.

class QPainter;

namespace velmo {

class TKvMCalendarModel;

// Monochrome: black text on light greys; Sundays' and holidays' numbers outlined,
// Saturdays' bold.
void paintSmallCalendar(const TKvMCalendarModel& model, QPainter& painter, bool monochrome = false);

}  // namespace velmo
