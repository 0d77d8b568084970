#pragma once
// The printed pages: the month as the view shows it, optionally followed by the list of
// its period schedules, or the year as twelve small calendars. Drawn onto any paged
// device (a printer, a PDF writer) with the device's page layout, by the same painters
// as the screen, so text and lines stay vectors.

#include <QPageLayout>
#include <optional>
#include <string>

#include "monthview/print_layout.h"
#include "store/print_settings.h"

class QPagedPaintDevice;
class QPainter;

namespace velmo {

class TKvMCalModel;

struct PrintRequest {
    PrintContent content = PrintContent::Month;
    bool periodList = false;
    bool monochrome = false;
    YearPrintMonths year;  // for PrintContent::Year
};

// The page layout the settings describe; a paper name the library does not know is A4.
QPageLayout printPageLayout(const PrintSettings& settings);
// The paper, orientation and margins of a layout, stored back into the settings.
void storePageLayout(const QPageLayout& layout, PrintSettings& settings);
// The library's paper of a name as the settings or a command line spell it, in any
// letter case ("A4", "letter"; "B4" is the Japanese B4 offices use, "ISOB4" the other);
// nothing for an unknown name.
std::optional<QPageSize> paperNamed(const std::string& name);

// Draws every page; the device's current page is the first. Returns the number of pages
// drawn, 0 when the device could not be painted on.
int printPages(const TKvMCalModel& shown, const PrintRequest& request, QPagedPaintDevice& device);

}  // namespace velmo
