#include "app/startup/shortcut_target.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/startup/desktop_entries.h"
#include "tests/support/temp_folder.h"

namespace velmo {
namespace {

TEST(ShortcutTarget, InstalledProgramUsesItsOwnPathAndTheThemeIcon) {
    testing::TempFolder temp;
    const auto program = temp.write("usr/bin/velmo", "");
    temp.write("usr/share/applications/velmo.desktop", "[Desktop Entry]\n");
    const auto buildIcon = temp.write("src/resources/icons/velmo.svg", "<svg/>");
    EXPECT_EQ(installPrefixOf(program), temp / "usr");
    const ShortcutTarget target = shortcutTarget(program, buildIcon);
    EXPECT_EQ(target.executable, program.string());
    EXPECT_EQ(target.icon, "velmo");
}

TEST(ShortcutTarget, BuildProgramUsesItsOwnPathAndTheBuildIcon) {
    testing::TempFolder temp;
    // A build folder, and a copy in some bin/ folder that was never installed.
    for (const char* name : {"build/app/velmo", "home/bin/velmo"}) {
        const auto program = temp.write(name, "");
        EXPECT_FALSE(installPrefixOf(program)) << name;
        const auto icon = temp / "src/velmo.svg";
        EXPECT_EQ(shortcutTarget(program, icon).icon, "") << "no icon file yet";
        temp.write("src/velmo.svg", "<svg/>");
        const ShortcutTarget target = shortcutTarget(program, icon);
        EXPECT_EQ(target.executable, program.string());
        EXPECT_EQ(target.icon, icon.string());
        std::filesystem::remove(icon);
    }
    // The desktop entry must be a file where the prefix's entry belongs.
    const auto program = temp.write("opt/bin/velmo", "");
    std::filesystem::create_directories(temp / "opt/share/applications/velmo.desktop");
    EXPECT_FALSE(installPrefixOf(program));
}

// The shortcuts the setup window writes pass the desktop's own validator, for the
// installed and the build form, with a start folder that needs quoting.
TEST(ShortcutTarget, WrittenShortcutsPassDesktopFileValidate) {
    testing::TempFolder temp;
    const ShortcutTarget targets[] = {{"/usr/bin/velmo", "velmo"},
                                      {"/home/u/src/build/app/velmo", "/home/u/src/velmo.svg"}};
    for (const ShortcutTarget& target : targets) {
        const std::string folder = (temp / "entries").string() + "/";
        ASSERT_TRUE(
            writeDesktopEntry(folder, desktopEntryText(target, "/home/u/予定 \"本社\"/", true)));
        const std::string command =
            "desktop-file-validate '" + folder + "velmo.desktop' > '" + folder + "report' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << testing::TempFolder::read(folder + "report");
        EXPECT_EQ(testing::TempFolder::read(folder + "report"), "") << target.executable;
    }
}

}  // namespace
}  // namespace velmo
