#include "monthview/year_calendar_style.h"

namespace velmo {
namespace {

constexpr int kDayFontSize = 12;     // 16 pixels
constexpr int kHeaderFontSize = 11;  // 15 pixels

void setYearFonts(TCalExFonts& fonts) {
    fonts.setSynchronize(false);
    const struct {
        int index;
        Colour colour;
    } days[] = {{cfWeekday, 0x000000},
                {cfSaturday, 0xFF0000},
                {cfSunday, 0x0000FF},
                {cfHoliday, 0x0000FF},
                {cfSpecialDay, 0x008000}};
    for (const auto& day : days) {
        CalFont font = fonts.font(day.index);
        font.face = kDefaultCalFontFace;
        font.size = kDayFontSize;
        font.colour = day.colour;
        fonts.setFont(day.index, font);
    }
    CalFont header = fonts.font(cfDayOfWeek);
    header.face = kDefaultCalFontFace;
    header.size = kHeaderFontSize;
    fonts.setFont(cfDayOfWeek, header);
    fonts.setSynchronize(true);
}

}  // namespace

void styleYearCalendar(TKvMCalendarModel& model) {
    SmallCalendarProperties properties = model.properties();
    properties.IsCursor = false;
    properties.Keisen = false;
    properties.NeighborJump = false;
    properties.AutoResize = false;
    properties.ShowRokuyo = false;
    properties.ColorToDay = kYearTodayColour;
    model.setProperties(properties);
    setYearFonts(model.fonts());
}

}  // namespace velmo
