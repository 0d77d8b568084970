#include "store/path_replacement.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "store/file_calls.h"
#include "store/temporary_files.h"

namespace velmo {

namespace {

std::string systemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// The libraries close their files without syncing them; the rename must not come first.
bool syncFile(const std::string& path, std::string& error) {
    const FileCalls& calls = fileCalls();
    const int fd = calls.open(path.c_str(), O_RDONLY);
    if (fd < 0 || calls.fsync(fd) != 0) {
        error = systemError("cannot sync", path);
        if (fd >= 0)
            calls.close(fd);
        return false;
    }
    calls.close(fd);
    return true;
}

}  // namespace

bool replaceThroughTemporary(const std::filesystem::path& file, const PathWriter& write,
                             std::string& error) {
    const FileCalls& calls = fileCalls();
    const std::string target = file.string();
    const std::string temporary =
        (file.parent_path() / newTemporaryName(file.filename().string())).string();

    // Claim the name first so that no one else's file is ever written over.
    const int fd = calls.createExclusive(temporary.c_str(), O_WRONLY, 0666);
    if (fd < 0) {
        error = systemError("cannot create", temporary);
        return false;
    }
    calls.close(fd);

    if (write(temporary, error) && syncFile(temporary, error)) {
        if (calls.rename(temporary.c_str(), target.c_str()) == 0)
            return true;
        error = systemError("cannot replace", target);
    }
    calls.unlink(temporary.c_str());
    return false;
}

}  // namespace velmo
