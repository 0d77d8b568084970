#pragma once
// Where the printed pages put things. Each page is drawn as a picture in the view's own
// logical pixels, so the month view and the small calendars keep their screen layout,
// and that picture is placed on the paper by one uniform scale: lines and text stay
// vectors at the device's resolution.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/julius_day.h"
#include "monthview/grid_geometry.h"
#include "monthview/kvmcal_properties.h"
#include "store/colour_text.h"
#include "store/period_file.h"

namespace velmo {

// The printable area of a page in device units.
struct PageBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// device = offset + logical × scale.
struct Placement {
    double scale = 1;
    double left = 0;
    double top = 0;
};

// The largest uniform scale that fits the logical size into the box, centred in it.
Placement fitInto(Size logical, const PageBox& box);

struct MonthPageLayout {
    Size logical;  // the whole page picture
    Rect title;
    int titleFontHeight = 0;
    Rect view;          // the month view's control, below the title
    int dayHeight = 0;  // LenDayH for the page
    Placement placement;
};

// The month view keeps its cell width and lines; the day rows grow so the page is
// filled, but never shrink below the screen's (the page is then filled across its height
// and centred) nor past what the view's byte-sized row height can hold.
MonthPageLayout monthPageLayout(const KvMCalProperties& properties, int year, int month,
                                const PageBox& page);

inline constexpr int kYearPrintCalendars = 12;

// The twelve months a printed year shows, and the title over them.
struct YearPrintMonths {
    std::string title;
    std::array<Ymd, kYearPrintCalendars> firstDays{};
};

struct YearPageLayout {
    Size logical;
    Rect title;
    int titleFontHeight = 0;
    int columns = 0;  // 4 across a landscape page, 3 across a portrait one
    std::array<Rect, kYearPrintCalendars> calendars{};
    std::array<Rect, kYearPrintCalendars> labels{};  // the month number over each
    int labelFontHeight = 0;
    Placement placement;
};

YearPageLayout yearPageLayout(const PageBox& page);

// "2026年9月（令和8年）"; the era only where the date has one.
std::string monthPrintTitle(int year, int month);

// One period schedule that touches the month, as the list page shows it.
struct PeriodListRow {
    std::string dates;    // "9月2日(月)朝 ～ 9月6日(金)夕"
    std::string summary;  // as stored, as the bar shows it
    Colour colour = 0;
    bool standardColour = true;  // drawn in the view's standard line colour
};

// The drawn period schedules overlapping the month, by start and then end; a record the
// view does not draw (colour "D") or whose dates do not exist is left out.
std::vector<PeriodListRow> periodListRows(const PeriodList& periods, int year, int month);

// The rows that fit on one list page, and how many pages the list takes.
struct PeriodListLayout {
    Size logical;
    Rect title;
    int titleFontHeight = 0;
    int firstRowTop = 0;
    int rowHeight = 0;
    int fontHeight = 0;
    int datesLeft = 0;
    int summaryLeft = 0;
    int rowsPerPage = 0;
    Placement placement;
};
PeriodListLayout periodListLayout(const PageBox& page);
int periodListPageCount(std::size_t rows, const PeriodListLayout& layout);

}  // namespace velmo
