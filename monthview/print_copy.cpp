#include "monthview/print_copy.h"

namespace velmo {

void copyMonthForPrint(const TKvMCalModel& shown, TKvMCalModel& copy) {
    copy.state().Suspended = true;
    copy.setProperties(shown.properties());

    // Value by value: assigning the whole objects would carry the shown model's hooks.
    TCalExFonts& fonts = copy.fonts();
    fonts.setSynchronize(false);
    for (int index = 0; index < kCalFontCount; ++index)
        fonts.setFont(index, shown.fonts().font(index));
    fonts.setSynchronize(shown.fonts().synchronize());
    DayRules& rules = copy.rules();
    rules.setAutoEquinox(shown.rules().autoEquinox());
    rules.setAutoFurikae(shown.rules().autoFurikae());
    rules.setHolidayList(shown.rules().holidayList());
    rules.setSpecialDayList(shown.rules().specialDayList());

    copy.setColor(shown.color());
    copy.setColourResolver([&shown](Colour colour) { return shown.resolveColour(colour); });
    copy.setStandardColour(shown.standardColour());
    copy.monthSlots() = shown.monthSlots();
    copy.periods() = shown.periods();
    copy.periods().selectedPeriod = 0;

    KvMCalState state = shown.state();
    state.Suspended = true;
    state.TodayDay = 0;
    state.ClickMark = false;
    state.RangeStart = 0;
    state.RangeEnd = 0;
    state.MemoClicked = false;
    copy.state() = state;
    copy.setJuliusDay(shown.juliusDay());
}

}  // namespace velmo
