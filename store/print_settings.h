#pragma once
// The built-in printing's choices, kept in section [Print] of the settings file: the
// paper, its orientation and margins as the printer dialog left them, the printer, and
// what is printed (the month with an optional page of its period schedules, or the
// year) in colour or in black and white.

#include <filesystem>
#include <string>

#include "core/clock.h"
#include "store/profile_file.h"

namespace velmo {

inline constexpr const char* kPrintSection = "Print";

enum class PrintContent { Month = 0, Year = 1 };

struct PrintMargins {
    double left = 10;  // millimetres
    double top = 10;
    double right = 10;
    double bottom = 10;

    bool operator==(const PrintMargins&) const = default;
};

struct PrintSettings {
    // A paper name as the printing library spells it ("A4", "A3", "B4" (JIS), "Letter"...);
    // one it does not know reads as A4 there.
    std::string paper = "A4";
    bool landscape = true;
    PrintMargins margins;
    std::string printer;  // empty: the system's default
    PrintContent content = PrintContent::Month;
    bool periodList = false;  // a second page listing the month's period schedules
    bool monochrome = false;

    bool operator==(const PrintSettings&) const = default;
};

// Missing or unreadable keys keep the defaults; margins outside 0..100 mm do too.
PrintSettings readPrintSettings(const ProfileFile& file);
void writePrintSettings(ProfileFile& file, const PrintSettings& settings);

PrintSettings loadPrintSettings(const std::filesystem::path& settingsFile, Sleeper& sleeper);
// Writes the section into the settings file at once; false when it could not be saved.
bool savePrintSettings(const std::filesystem::path& settingsFile, const PrintSettings& settings,
                       Sleeper& sleeper);

}  // namespace velmo
