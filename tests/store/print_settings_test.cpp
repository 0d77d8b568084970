#include "store/print_settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/fake_clock.h"
#include "tests/support/temp_folder.h"

namespace velmo {
namespace {

using testing::RecordingSleeper;
using testing::TempFolder;

class PrintSettingsTest : public ::testing::Test {
protected:
    TempFolder folder;
    RecordingSleeper sleeper;
};

TEST_F(PrintSettingsTest, WithoutTheSectionTheMonthOnA4LandscapeInColour) {
    const PrintSettings s = loadPrintSettings(folder / "Torka.ini", sleeper);
    EXPECT_EQ(s, PrintSettings{});
    EXPECT_EQ(s.paper, "A4");
    EXPECT_TRUE(s.landscape);
    EXPECT_EQ(s.content, PrintContent::Month);
    EXPECT_FALSE(s.periodList);
    EXPECT_FALSE(s.monochrome);
    EXPECT_EQ(s.margins, (PrintMargins{10, 10, 10, 10}));
}

TEST_F(PrintSettingsTest, EveryChoiceComesBackAndOtherSectionsStayAsTheyWere) {
    const std::string others = "[Settei]\r\ncbPrint=0\r\n[Setup]\r\nrbCSV=1\r\n";
    const auto file = folder.write("Torka.ini", others);
    PrintSettings s;
    s.paper = "B4";
    s.landscape = false;
    s.margins = {12.5, 7, 0, 25.3};
    s.printer = "事務所の複合機";
    s.content = PrintContent::Year;
    s.periodList = true;
    s.monochrome = true;
    ASSERT_TRUE(savePrintSettings(file, s, sleeper));
    EXPECT_EQ(loadPrintSettings(file, sleeper), s);

    const std::string written = TempFolder::read(file);
    EXPECT_TRUE(written.starts_with(others)) << written;
    EXPECT_NE(written.find("[Print]\r\nPaper=B4\r\nLandscape=0\r\nMarginLeft=12.5\r\n"),
              std::string::npos)
        << written;
}

TEST_F(PrintSettingsTest, DamagedValuesFallBackToTheDefaults) {
    const auto file = folder.write("Torka.ini",
                                   "[Print]\r\nPaper=\r\nMarginLeft=-3\r\nMarginTop=abc\r\n"
                                   "MarginRight=250\r\nMarginBottom=nan\r\nContent=7\r\n"
                                   "Landscape=x\r\n");
    const PrintSettings s = loadPrintSettings(file, sleeper);
    EXPECT_EQ(s.paper, "A4");
    EXPECT_EQ(s.margins, PrintMargins{});
    EXPECT_EQ(s.content, PrintContent::Month);
    EXPECT_TRUE(s.landscape);
}

TEST_F(PrintSettingsTest, ASettingsFileThatCannotBeReadIsNeverReplaced) {
    // A folder where the file should be cannot be read, whatever the user's rights.
    const auto file = folder / "Torka.ini";
    std::filesystem::create_directory(file);
    folder.write("Torka.ini/kept", "x");
    EXPECT_FALSE(savePrintSettings(file, PrintSettings{}, sleeper));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_EQ(TempFolder::read(file / "kept"), "x");
}

}  // namespace
}  // namespace velmo
