#include "monthview/print_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/navigation/year_months.h"
#include "monthview/print_copy.h"
#include "monthview/year_calendar_style.h"

namespace velmo {
namespace {

// A4 in points, as a PDF writer at 72 dpi reports its printable area.
constexpr PageBox kA4Landscape{0, 0, 842, 595};
constexpr PageBox kA4Portrait{0, 0, 595, 842};

double aspect(Size size) {
    return static_cast<double>(size.width) / size.height;
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST(PrintPlacement, APictureIsScaledUniformlyAndCentredInTheBox) {
    const Placement wide = fitInto({200, 100}, {10, 20, 400, 400});
    EXPECT_DOUBLE_EQ(wide.scale, 2.0);
    EXPECT_DOUBLE_EQ(wide.left, 10);
    EXPECT_DOUBLE_EQ(wide.top, 20 + 100);  // 200 high in a box of 400
    const Placement tall = fitInto({100, 400}, {0, 0, 400, 400});
    EXPECT_DOUBLE_EQ(tall.scale, 1.0);
    EXPECT_DOUBLE_EQ(tall.left, 150);
    // A degenerate picture never divides by zero.
    EXPECT_GE(fitInto({0, 0}, kA4Landscape).scale, 0.0);
}

TEST(MonthPrintLayout, TheMonthFillsThePageAndItsRowsGrowOnTallPaper) {
    KvMCalProperties p;  // 7 × 128 + 3 wide, rows of 95
    for (const PageBox& page : {kA4Landscape, kA4Portrait}) {
        const MonthPageLayout layout = monthPageLayout(p, 2024, 9, page);
        SCOPED_TRACE(page.width);
        EXPECT_EQ(layout.logical.width, 7 * p.LenDayW + 3);
        const double across = layout.logical.width * layout.placement.scale;
        const double down = layout.logical.height * layout.placement.scale;
        EXPECT_LE(across, page.width + 0.5);
        EXPECT_LE(down, page.height + 0.5);
        EXPECT_TRUE(std::abs(across - page.width) < 0.5 || std::abs(down - page.height) < 0.5);
        EXPECT_GE(layout.dayHeight, p.LenDayH);
        EXPECT_EQ(layout.view.top, layout.title.bottom);
        EXPECT_EQ(layout.view.bottom, layout.logical.height);
        EXPECT_GT(layout.titleFontHeight, 0);
        EXPECT_LT(layout.titleFontHeight, layout.title.height());
    }
    // Upright paper is filled both ways by taller rows.
    const MonthPageLayout portrait = monthPageLayout(p, 2024, 9, kA4Portrait);
    EXPECT_GT(portrait.dayHeight, p.LenDayH);
    EXPECT_NEAR(aspect(portrait.logical), kA4Portrait.width / kA4Portrait.height, 0.01);
}

TEST(MonthPrintLayout, RowsNeverShrinkBelowTheScreensNorGrowPastAByte) {
    KvMCalProperties p;
    p.LenDayH = 200;  // taller than a landscape page can give
    const MonthPageLayout squeezed = monthPageLayout(p, 2024, 9, kA4Landscape);
    EXPECT_EQ(squeezed.dayHeight, 200);
    // Then the page is filled down and centred across.
    EXPECT_NEAR(squeezed.logical.height * squeezed.placement.scale, kA4Landscape.height, 0.5);
    EXPECT_GT(squeezed.placement.left, 0);

    p.LenDayH = 95;
    p.LenDayW = 40;  // a narrow view on a very tall page
    EXPECT_EQ(monthPageLayout(p, 2024, 9, {0, 0, 100, 5000}).dayHeight, 255);
}

TEST(YearPrintLayout, FourAcrossOnLandscapeThreeOnPortraitNoneOverlapping) {
    for (const PageBox& page : {kA4Landscape, kA4Portrait}) {
        const YearPageLayout layout = yearPageLayout(page);
        SCOPED_TRACE(page.width);
        EXPECT_EQ(layout.columns, page.width > page.height ? 4 : 3);
        const Rect whole{0, 0, layout.logical.width, layout.logical.height};
        for (int i = 0; i < kYearPrintCalendars; ++i) {
            const Rect& calendar = layout.calendars[i];
            EXPECT_EQ(calendar.width(), kYearCalendarSize.width);
            EXPECT_EQ(calendar.height(), kYearCalendarSize.height);
            EXPECT_TRUE(inside(calendar, whole));
            EXPECT_LE(layout.labels[i].bottom, calendar.top);
            EXPECT_GE(calendar.top, layout.title.bottom);
            for (int j = i + 1; j < kYearPrintCalendars; ++j) {
                const Rect& other = layout.calendars[j];
                const bool apart = calendar.right <= other.left || other.right <= calendar.left ||
                                   calendar.bottom <= other.top || other.bottom <= calendar.top;
                EXPECT_TRUE(apart) << i << " and " << j;
            }
        }
        // Reading order: left to right, then down.
        EXPECT_LT(layout.calendars[0].left, layout.calendars[1].left);
        EXPECT_LT(layout.calendars[0].top, layout.calendars[layout.columns].top);
        EXPECT_NEAR(aspect(layout.logical), page.width / page.height, 0.01);
    }
}

TEST(YearPrintMonths, TheYearPageStartDecidesTheTwelveMonthsAndTheTitle) {
    const YearPrintMonths standard = yearPrintMonths(YearStart::Standard, 1, 2026, 9);
    EXPECT_EQ(standard.title, "2026年");
    EXPECT_EQ(standard.firstDays.front(), (Ymd{2026, 1, 1}));
    EXPECT_EQ(standard.firstDays.back(), (Ymd{2026, 12, 1}));

    // February 2027 belongs to the fiscal year that began in April 2026.
    const YearPrintMonths fiscal = yearPrintMonths(YearStart::FiscalYear, 1, 2027, 2);
    EXPECT_EQ(fiscal.title, "2026年4月 ～ 2027年3月");
    EXPECT_EQ(fiscal.firstDays[0], (Ymd{2026, 4, 1}));
    EXPECT_EQ(fiscal.firstDays[9], (Ymd{2027, 1, 1}));
    EXPECT_EQ(fiscal.firstDays[11], (Ymd{2027, 3, 1}));
}

TEST(MonthPrintTitle, CarriesTheEraOfTheMonthsFirstDay) {
    EXPECT_EQ(monthPrintTitle(2024, 9), "2024年9月（令和6年）");
    EXPECT_EQ(monthPrintTitle(2019, 4), "2019年4月（平成31年）");
    EXPECT_EQ(monthPrintTitle(2019, 5), "2019年5月（令和1年）");
    EXPECT_EQ(monthPrintTitle(1850, 1), "1850年1月");
}

const char* const kHeader = "***** FromTo予定 [Data\\Files1\\]";

TEST(PeriodListRows, ThePeriodsTouchingTheMonthInDateOrderWithoutHiddenOnes) {
    PeriodList periods;
    periods.lines = {
        kHeader,
        "2024, 9,25,M,2024,10, 2,E,2024, 9,27,3,clTeal,システム移行,PC,,,,,",
        "2024, 8,28,A,2024, 9, 3,M,2024, 8,29,1,clGreen,夏季休暇,PC,,,,,",
        "2024, 9,12,M,2024, 9,12,E,2024, 9,12,1,,当日のみ,PC,,,,,",
        "2024, 9,26,M,2024, 9,27,E,2024, 9,26,1,D,見せない期間,PC,,,,,",
        "2024,10, 5,M,2024,10, 6,E,2024,10, 5,1,clRed,翌月,PC,,,,,",
        "2024, 9, 4,A,2024, 9, 6,E,2024, 9, 5,2,clBlue,大阪出張，東京,PC,,,,,",
        "2024, 2,30,M,2024, 9, 6,E,2024, 9, 5,2,clBlue,ない日,PC,,,,,",
    };
    const std::vector<PeriodListRow> rows = periodListRows(periods, 2024, 9);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].summary, "夏季休暇");
    EXPECT_EQ(rows[0].dates, "8月28日(水)昼 ～ 9月3日(火)朝");
    EXPECT_EQ(rows[1].summary, "大阪出張，東京");
    EXPECT_FALSE(rows[1].standardColour);
    EXPECT_EQ(rows[1].colour, 0xFF0000u);  // clBlue as 0x00BBGGRR
    EXPECT_EQ(rows[2].dates, "9月12日(木)朝 ～ 夕");
    EXPECT_TRUE(rows[2].standardColour);
    EXPECT_EQ(rows[3].summary, "システム移行");
}

TEST(PeriodListRows, ALongListContinuesOnFurtherPages) {
    const PeriodListLayout layout = periodListLayout(kA4Portrait);
    ASSERT_GT(layout.rowsPerPage, 10);
    EXPECT_EQ(periodListPageCount(0, layout), 1);  // the page that says there are none
    EXPECT_EQ(periodListPageCount(static_cast<std::size_t>(layout.rowsPerPage), layout), 1);
    EXPECT_EQ(periodListPageCount(static_cast<std::size_t>(layout.rowsPerPage) + 1, layout), 2);
    EXPECT_LE(layout.firstRowTop + layout.rowsPerPage * layout.rowHeight, layout.logical.height);
}

// A model as the window holds one, with what only the screen shows switched on.
class PrintCopyTest : public ::testing::Test {
protected:
    PrintCopyTest() : shown(ymdToJuliusDay(2024, 9, 10)) {
        shown.monthSlots()[1] = {2024, 9, {"10,1,,会議,clRed,,,,,"}, 1, false, {}};
        shown.state().CurrentSlot = 1;
        shown.periods().lines = {kHeader,
                                 "2024, 9, 9,M,2024, 9,13,A,2024, 9,11,1,clRed,展示会,PC,,,,,"};
        shown.periods().selectedPeriod = 1;
        shown.rules().setHolidayList({"9,16,敬老の日"});
        CalFont font = shown.fonts().font(cfHoliday);
        font.colour = 0x123456;
        shown.fonts().setFont(cfHoliday, font);
        shown.setStandardColour(0x00AA00);
        shown.state().ClickMark = true;
        shown.state().RangeStart = ymdToJuliusDay(2024, 9, 2);
        shown.state().RangeEnd = ymdToJuliusDay(2024, 9, 4);
        shown.setControlSize({899, 600});
        shown.setOnRedraw([this] { ++shownRedraws; });
    }

    TKvMCalModel shown;
    int shownRedraws = 0;
};

TEST_F(PrintCopyTest, TheCopyShowsTheSameMonthWithoutTheScreensMarks) {
    TKvMCalModel copy(shown.state().TodayDay);
    copyMonthForPrint(shown, copy);
    EXPECT_TRUE(copy.state().Suspended);
    EXPECT_EQ(copy.juliusDay(), shown.juliusDay());
    EXPECT_EQ(copy.properties(), shown.properties());
    EXPECT_EQ(copy.fonts(), shown.fonts());
    EXPECT_EQ(copy.rules().holidayList(), shown.rules().holidayList());
    EXPECT_EQ(copy.standardColour(), 0x00AA00u);
    EXPECT_EQ(copy.monthSlots()[1].lines, shown.monthSlots()[1].lines);
    EXPECT_EQ(copy.periods().lines, shown.periods().lines);
    EXPECT_EQ(copy.periods().selectedPeriod, 0);
    EXPECT_EQ(copy.state().TodayDay, 0);
    EXPECT_FALSE(copy.state().ClickMark);
    EXPECT_EQ(copy.state().RangeStart, 0);
}

TEST_F(PrintCopyTest, LayingOutTheCopyLeavesTheShownModelAlone) {
    const Size before = shown.controlSize();
    {
        TKvMCalModel copy(shown.state().TodayDay);
        copyMonthForPrint(shown, copy);
        copy.set(&KvMCalProperties::LenDayH, 140);
        copy.setControlSize({899, 900});
        copy.state().Suspended = false;
        copy.updateMetrics();
        copy.fonts().setFont(cfWeekday, CalFont{});
        copy.rules().setHolidayList({});
    }
    EXPECT_EQ(shownRedraws, 0);
    EXPECT_EQ(shown.controlSize(), before);
    EXPECT_EQ(shown.properties().LenDayH, KvMCalProperties{}.LenDayH);
    EXPECT_EQ(shown.rules().holidayList().size(), 1u);
    EXPECT_EQ(shown.periods().selectedPeriod, 1);
}

}  // namespace
}  // namespace velmo
