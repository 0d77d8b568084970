#pragma once
// velmo-tool print: the printed pages of a month or of its year written as a PDF file,
// from the data and settings of a start folder, exactly as the print preview draws them.

#include <optional>
#include <string>
#include <vector>

#include "core/user_interface.h"
#include "store/print_settings.h"

namespace velmo {

struct PrintCommandRequest {
    int year = 0;
    int month = 0;
    std::string pdfFile;
    // What the command line chose; the rest comes from the settings' [Print] section.
    std::optional<PrintContent> content;
    std::optional<std::string> paper;
    std::optional<bool> landscape;
    std::optional<bool> periodList;
    std::optional<bool> monochrome;
};

// The arguments after "print"; nothing (after a message on stderr) when they are wrong.
std::optional<PrintCommandRequest> parsePrintArguments(const std::vector<std::string>& arguments);

// The stored settings with the command line's choices over them.
PrintSettings chosenPrintSettings(PrintSettings stored, const PrintCommandRequest& request);

// 0 when the PDF was written, 1 when it could not be, 2 for bad arguments.
int runPrintCommand(const std::string& startFolder, const std::vector<std::string>& arguments,
                    UserInterface& ui);

}  // namespace velmo
