#include "cli/print_command.h"

#include <QPdfWriter>
#include <cstdio>
#include <filesystem>

#include "app/navigation/year_months.h"
#include "cli/month_model_loader.h"
#include "cli/render_command.h"
#include "cli/tool_environment.h"
#include "monthview/qt_print_pages.h"
#include "store/path_replacement.h"

namespace velmo {
namespace {

std::nullopt_t refuse(const std::string& text) {
    std::fprintf(stderr, "velmo-tool print: %s (see velmo-tool --help)\n", text.c_str());
    return std::nullopt;
}

// The PDF is written beside its place and moved there when complete, so a reader never
// sees half a file and a failed run leaves the old one.
bool writePdf(const std::filesystem::path& file, const TKvMCalModel& model,
              const PrintRequest& request, const PrintSettings& settings,
              const std::string& title) {
    std::string error;
    return replaceThroughTemporary(
        file,
        [&](const std::filesystem::path& temporary, std::string& reason) {
            int pages = 0;
            {
                QPdfWriter writer(QString::fromStdString(temporary.string()));
                writer.setCreator(QStringLiteral("Velmo " VELMO_VERSION));
                writer.setTitle(QString::fromStdString(title));
                writer.setPageLayout(printPageLayout(settings));
                pages = printPages(model, request, writer);
            }
            std::error_code sizeError;
            if (pages > 0 && std::filesystem::file_size(temporary, sizeError) > 0 && !sizeError)
                return true;
            reason = "cannot write " + file.string();
            return false;
        },
        error);
}

}  // namespace

std::optional<PrintCommandRequest> parsePrintArguments(const std::vector<std::string>& arguments) {
    PrintCommandRequest request;
    bool haveMonth = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (a == "--pdf" && hasValue) {
            request.pdfFile = arguments[++i];
        } else if (a == "--paper" && hasValue) {
            request.paper = arguments[++i];
            if (!paperNamed(*request.paper))
                return refuse("unknown paper \"" + *request.paper + "\"; use A4, A3, B4 or letter");
        } else if (a == "--year" || a == "--month") {
            request.content = a == "--year" ? PrintContent::Year : PrintContent::Month;
        } else if (a == "--portrait" || a == "--landscape") {
            request.landscape = a == "--landscape";
        } else if (a == "--period-list" || a == "--no-period-list") {
            request.periodList = a == "--period-list";
        } else if (a == "--mono" || a == "--colour") {
            request.monochrome = a == "--mono";
        } else if (const auto refusal =
                       takeMonthArgument(a, haveMonth, request.year, request.month)) {
            if (!refusal->empty())
                return refuse(*refusal);
        } else {
            return refuse("unexpected argument \"" + a + "\"");
        }
    }
    if (!haveMonth)
        return refuse("the month YYYYMM is missing");
    if (request.pdfFile.empty())
        return refuse("--pdf FILE is missing");
    return request;
}

PrintSettings chosenPrintSettings(PrintSettings stored, const PrintCommandRequest& request) {
    if (request.content)
        stored.content = *request.content;
    if (request.paper)
        stored.paper = paperNamed(*request.paper)->key().toStdString();
    if (request.landscape)
        stored.landscape = *request.landscape;
    if (request.periodList)
        stored.periodList = *request.periodList;
    if (request.monochrome)
        stored.monochrome = *request.monochrome;
    return stored;
}

int runPrintCommand(const std::string& startFolder, const std::vector<std::string>& arguments,
                    UserInterface& ui) {
    // The paper names are the printing library's: Qt must run before the arguments are read.
    const auto application = startWindowlessQt();
    const std::optional<PrintCommandRequest> request = parsePrintArguments(arguments);
    if (!request)
        return 2;

    ThreadSleeper sleeper;
    ToolClock clock;
    const LocalDate date = clock.today();
    const Ymd today{date.year, date.month, date.day};
    const ToolMonthSource source = readToolMonthSource(startFolder, clock, sleeper);
    const PrintSettings settings =
        chosenPrintSettings(loadPrintSettings(startFolder + kSettingsFileName, sleeper), *request);

    TKvMCalModel model(ymdToJuliusDay(today.year, today.month, today.day));
    loadShownMonth(model, startFolder, source, request->year, request->month, today, {}, ui,
                   sleeper);
    model.state().Suspended = false;
    model.updateMetrics();

    PrintRequest pages;
    pages.content = settings.content;
    pages.periodList = settings.periodList;
    pages.monochrome = settings.monochrome;
    const CalendarKeys& calendar = source.settings.calendar;
    pages.year = yearPrintMonths(yearStartOf(calendar.rgYFirstMonth), calendar.SpHajimariTuki,
                                 request->year, request->month);
    const std::string title = settings.content == PrintContent::Year
                                  ? pages.year.title
                                  : monthPrintTitle(request->year, request->month);
    const std::filesystem::path file = std::filesystem::absolute(request->pdfFile);
    if (!writePdf(file, model, pages, settings, title)) {
        std::fprintf(stderr, "velmo-tool print: cannot write %s\n", file.string().c_str());
        return 1;
    }
    return 0;
}

}  // namespace velmo
