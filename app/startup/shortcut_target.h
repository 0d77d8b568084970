#pragma once
// What the shortcuts written by the setup window start and show: the installed program
// with the icon theme's "velmo", or the program of a build folder with that build's icon
// file, so a shortcut made while trying out a build never starts an installed copy.

#include <filesystem>
#include <optional>
#include <string>

namespace velmo {

// The icon's name in the icon theme and the desktop entry the install rules put under
// <prefix>/share/applications/.
inline constexpr const char* kInstalledIconName = "velmo";
inline constexpr const char* kInstalledDesktopEntry = "share/applications/velmo.desktop";

// The install prefix when `executable` is <prefix>/bin/<name> and <prefix> holds the
// installed desktop entry; nothing for a program run from a build folder.
std::optional<std::filesystem::path> installPrefixOf(const std::filesystem::path& executable);

struct ShortcutTarget {
    std::string executable;  // absolute path for Exec=
    std::string icon;        // for Icon=: a theme name or an absolute file; empty for none
};

// `buildIcon` is the icon file of the build the program was compiled in; it is used
// only when the program is not installed and the file is still there.
ShortcutTarget shortcutTarget(const std::filesystem::path& executable,
                              const std::filesystem::path& buildIcon);

}  // namespace velmo
