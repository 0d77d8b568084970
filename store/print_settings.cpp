#include "store/print_settings.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "store/settings.h"

namespace velmo {
namespace {

struct MarginKey {
    double PrintMargins::*member;
    const char* key;
};
constexpr std::array<MarginKey, 4> kMarginKeys{{{&PrintMargins::left, "MarginLeft"},
                                                {&PrintMargins::top, "MarginTop"},
                                                {&PrintMargins::right, "MarginRight"},
                                                {&PrintMargins::bottom, "MarginBottom"}}};

constexpr double kLargestMargin = 100.0;

// Millimetres with at most one decimal: "12.5". The decimal point is always a period,
// whatever the locale.
std::string millimetreText(double value) {
    const long tenths = std::lround(value * 10.0);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld.%ld", tenths / 10, tenths % 10);
    return buffer;
}

std::optional<double> millimetres(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0 || value > kLargestMargin)
        return std::nullopt;
    return value;
}

}  // namespace

PrintSettings readPrintSettings(const ProfileFile& file) {
    PrintSettings s;
    const std::string paper = file.readString(kPrintSection, "Paper", s.paper);
    if (!paper.empty())
        s.paper = paper;
    s.landscape = file.readBool(kPrintSection, "Landscape", s.landscape);
    for (const MarginKey& margin : kMarginKeys) {
        if (const auto value = millimetres(file.readString(kPrintSection, margin.key)))
            s.margins.*margin.member = *value;
    }
    s.printer = file.readString(kPrintSection, "Printer", "");
    s.content =
        file.readInt(kPrintSection, "Content", 0) == 1 ? PrintContent::Year : PrintContent::Month;
    s.periodList = file.readBool(kPrintSection, "PeriodList", s.periodList);
    s.monochrome = file.readBool(kPrintSection, "Monochrome", s.monochrome);
    return s;
}

void writePrintSettings(ProfileFile& file, const PrintSettings& s) {
    file.writeString(kPrintSection, "Paper", s.paper);
    file.writeBool(kPrintSection, "Landscape", s.landscape);
    for (const MarginKey& margin : kMarginKeys)
        file.writeString(kPrintSection, margin.key, millimetreText(s.margins.*margin.member));
    file.writeString(kPrintSection, "Printer", s.printer);
    file.writeInt(kPrintSection, "Content", static_cast<int>(s.content));
    file.writeBool(kPrintSection, "PeriodList", s.periodList);
    file.writeBool(kPrintSection, "Monochrome", s.monochrome);
}

PrintSettings loadPrintSettings(const std::filesystem::path& settingsFile, Sleeper& sleeper) {
    return readPrintSettings(ProfileFile::load(settingsFile, kSettingsRetry, sleeper));
}

bool savePrintSettings(const std::filesystem::path& settingsFile, const PrintSettings& settings,
                       Sleeper& sleeper) {
    return updateSettingsFile(settingsFile, sleeper,
                              [&](ProfileFile& file) { writePrintSettings(file, settings); });
}

}  // namespace velmo
