#pragma once
// Atomic replacement for libraries that write a file by its name themselves (an .xlsx
// workbook, a PDF): they write a fresh temporary file beside the target, which is then
// synced and renamed over the target, so a reader never sees half a file and a failure
// leaves the old one.

#include <filesystem>
#include <functional>
#include <string>

namespace velmo {

// Writes into the temporary file named; true when complete, else false with `error` set.
using PathWriter = std::function<bool(const std::filesystem::path& temporary, std::string& error)>;

// Claims a new temporary name beside `file`, lets `write` fill it, syncs it and renames it
// over `file` (an existing file is replaced). On failure the temporary file is removed,
// `file` is as before and `error` says why.
bool replaceThroughTemporary(const std::filesystem::path& file, const PathWriter& write,
                             std::string& error);

}  // namespace velmo
