#include "monthview/print_layout.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "calendar/japanese_date_text.h"
#include "monthview/year_calendar_style.h"
#include "store/period_record.h"

namespace velmo {
namespace {

// The title band over a month or a year, as a part of the picture's width.
constexpr double kTitleBandShare = 0.055;
constexpr int kSmallestTitleBand = 28;

// The year page: every small calendar at its screen size, its month number above it.
constexpr int kYearLabelHeight = 26;
constexpr int kYearGapX = 28;
constexpr int kYearGapY = 18;
constexpr int kYearMargin = 8;

// The period list is laid out 1000 logical pixels wide.
constexpr int kListWidth = 1000;
constexpr int kListTitleBand = 56;
constexpr int kListRowHeight = 30;
constexpr int kListFontHeight = 17;
constexpr int kListDatesLeft = 28;
constexpr int kListSummaryLeft = 360;

int titleBand(int width) {
    return std::max(kSmallestTitleBand, static_cast<int>(std::lround(width * kTitleBandShare)));
}

int titleFontOf(int band) {
    return std::max(12, band * 3 / 5);
}

// The logical height that makes a picture of this width fill the box exactly.
int heightFilling(int width, const PageBox& page) {
    if (page.width <= 0)
        return 1;
    return std::max(1, static_cast<int>(std::floor(width * page.height / page.width)));
}

const char* const kPartNames[] = {"朝", "昼", "夕"};

std::string dateText(const Ymd& date) {
    const int weekday = weekdayOf(ymdToJuliusDay(date.year, date.month, date.day));
    return std::to_string(date.month) + "月" + std::to_string(date.day) + "日(" +
           youbiShortName(weekday) + ")";
}

bool realDate(const Ymd& date) {
    try {
        return isValidYmd(date.year, date.month, date.day);
    } catch (const EJuliusError&) {
        return false;
    }
}

}  // namespace

Placement fitInto(Size logical, const PageBox& box) {
    const double width = std::max(logical.width, 1);
    const double height = std::max(logical.height, 1);
    const double scale = std::max(0.0, std::min(box.width / width, box.height / height));
    return {scale, box.left + (box.width - width * scale) / 2,
            box.top + (box.height - height * scale) / 2};
}

MonthPageLayout monthPageLayout(const KvMCalProperties& p, int year, int month,
                                const PageBox& page) {
    MonthPageLayout layout;
    const Size screen = preferredControlSize(p);
    const int width = screen.width;
    const int band = titleBand(width);
    const int weeks = std::max(
        1, rowCount(year, month, firstCellDay(year, month, p.FirstDayOfWeek, p.FirstRowFirstDay),
                    p.AutoResize, p.LastRowLastDay) -
               1);
    const int rowsRoom = heightFilling(width, page) - band - p.LenYoubiH - 3;
    layout.dayHeight = std::clamp(rowsRoom / weeks, static_cast<int>(p.LenDayH), 255);
    const int viewHeight = p.LenYoubiH + weeks * layout.dayHeight + 3;
    layout.logical = {width, band + viewHeight};
    layout.title = {0, 0, width, band};
    layout.titleFontHeight = titleFontOf(band);
    layout.view = {0, band, width, band + viewHeight};
    layout.placement = fitInto(layout.logical, page);
    return layout;
}

YearPageLayout yearPageLayout(const PageBox& page) {
    YearPageLayout layout;
    layout.columns = page.width >= page.height ? 4 : 3;
    const int rows = kYearPrintCalendars / layout.columns;
    const int cellWidth = kYearCalendarSize.width + kYearGapX;
    const int cellHeight = kYearLabelHeight + kYearCalendarSize.height + kYearGapY;
    const int gridWidth = layout.columns * cellWidth - kYearGapX;
    const int width = gridWidth + 2 * kYearMargin;
    const int band = titleBand(width) + kYearGapY;
    const int gridHeight = rows * cellHeight - kYearGapY;
    const int height = std::max(heightFilling(width, page), band + gridHeight + kYearMargin);
    layout.logical = {width, height};
    layout.title = {0, 0, width, band - kYearGapY};
    layout.titleFontHeight = titleFontOf(band - kYearGapY);
    layout.labelFontHeight = kYearLabelHeight * 4 / 5;
    // The grid sits in the middle of the room under the title.
    const int top = band + (height - band - gridHeight) / 2;
    for (int i = 0; i < kYearPrintCalendars; ++i) {
        const int left = kYearMargin + (i % layout.columns) * cellWidth;
        const int labelTop = top + (i / layout.columns) * cellHeight;
        layout.labels[i] = {left, labelTop, left + kYearCalendarSize.width,
                            labelTop + kYearLabelHeight};
        const int calendarTop = labelTop + kYearLabelHeight;
        layout.calendars[i] = {left, calendarTop, left + kYearCalendarSize.width,
                               calendarTop + kYearCalendarSize.height};
    }
    layout.placement = fitInto(layout.logical, page);
    return layout;
}

std::string monthPrintTitle(int year, int month) {
    std::string title = std::to_string(year) + "年" + std::to_string(month) + "月";
    try {
        const std::int32_t first = ymdToJuliusDay(year, month, 1);
        if (!warekiOf(first).eraName.empty())
            title += "（" + warekiYearText(first) + "）";
    } catch (const EJuliusError&) {
        // A year the calendar refuses has no era either.
    }
    return title;
}

std::vector<PeriodListRow> periodListRows(const PeriodList& periods, int year, int month) {
    struct Found {
        std::int32_t start;
        std::int32_t end;
        std::size_t line;
        PeriodListRow row;
    };
    std::vector<Found> found;
    const std::int32_t first = ymdToJuliusDay(year, month, 1);
    const std::int32_t last = ymdToJuliusDay(year, month, daysOfMonth(year, month));
    for (std::size_t i = 1; i < periods.lines.size(); ++i) {
        const PeriodRecord record = parsePeriodRecord(periods.lines[i]);
        if (record.hidden() || !realDate(record.start) || !realDate(record.end))
            continue;
        const std::int32_t start =
            ymdToJuliusDay(record.start.year, record.start.month, record.start.day);
        const std::int32_t end = ymdToJuliusDay(record.end.year, record.end.month, record.end.day);
        if (end < first || start > last || end < start)
            continue;
        PeriodListRow row;
        const std::string startPart = kPartNames[dayPartIndex(record.startPart)];
        const std::string endPart = kPartNames[dayPartIndex(record.endPart)];
        row.dates = dateText(record.start) + startPart + " ～ ";
        row.dates += start == end ? endPart : dateText(record.end) + endPart;
        row.summary = record.summary;  // as the bar shows it
        const auto colour = record.usesStandardColour() ? std::nullopt : record.colour();
        row.standardColour = !colour;
        row.colour = colour.value_or(0);
        found.push_back({start, end, i, std::move(row)});
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.start, a.end) < std::tie(b.start, b.end);
    });
    std::vector<PeriodListRow> rows;
    rows.reserve(found.size());
    for (Found& f : found)
        rows.push_back(std::move(f.row));
    return rows;
}

PeriodListLayout periodListLayout(const PageBox& page) {
    PeriodListLayout layout;
    const int height = std::max(heightFilling(kListWidth, page), kListTitleBand + kListRowHeight);
    layout.logical = {kListWidth, height};
    layout.title = {0, 0, kListWidth, kListTitleBand};
    layout.titleFontHeight = titleFontOf(kListTitleBand * 3 / 4);
    layout.firstRowTop = kListTitleBand;
    layout.rowHeight = kListRowHeight;
    layout.fontHeight = kListFontHeight;
    layout.datesLeft = kListDatesLeft;
    layout.summaryLeft = kListSummaryLeft;
    layout.rowsPerPage = std::max(1, (height - kListTitleBand) / kListRowHeight);
    layout.placement = fitInto(layout.logical, page);
    return layout;
}

int periodListPageCount(std::size_t rows, const PeriodListLayout& layout) {
    const std::size_t perPage = static_cast<std::size_t>(std::max(layout.rowsPerPage, 1));
    return static_cast<int>(std::max<std::size_t>(1, (rows + perPage - 1) / perPage));
}

}  // namespace velmo
