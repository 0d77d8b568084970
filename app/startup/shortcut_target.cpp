#include "app/startup/shortcut_target.h"

#include <system_error>

namespace velmo {

namespace fs = std::filesystem;

std::optional<fs::path> installPrefixOf(const fs::path& executable) {
    const fs::path folder = executable.parent_path();
    if (folder.filename() != "bin")
        return std::nullopt;
    const fs::path prefix = folder.parent_path();
    std::error_code error;
    if (!fs::is_regular_file(prefix / kInstalledDesktopEntry, error))
        return std::nullopt;
    return prefix;
}

ShortcutTarget shortcutTarget(const fs::path& executable, const fs::path& buildIcon) {
    ShortcutTarget target{executable.string(), {}};
    std::error_code error;
    if (installPrefixOf(executable))
        target.icon = kInstalledIconName;
    else if (!buildIcon.empty() && fs::is_regular_file(buildIcon, error))
        target.icon = buildIcon.string();
    return target;
}

}  // namespace velmo
