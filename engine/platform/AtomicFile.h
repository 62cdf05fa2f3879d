#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to `path` so that a reader sees either the old file or the whole new one,
// never a part: the bytes go to a temporary file beside the target, are flushed to disk and
// then renamed over it. Missing parent folders are created. On failure the target is left as it
// was, `error` (when given) tells why, `errorNumber` (when given) holds the system's error number
// (errno), and false is returned.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                         int* errorNumber = nullptr);

// Whether a write failed for want of room (a full disk or a spent quota), which making room mends.
bool isOutOfRoom(int errorNumber);

// Tests: every write asks `fault` for the error number (errno) it fails with as the system would
// (ENOSPC for a full disk, EROFS, ...), 0 for none; an empty function ends the faults. Folder
// rights and mounts cannot stand in for it where tests run as root.
using WriteFault = std::function<int(const std::filesystem::path& target)>;
void setWriteFaultForTesting(WriteFault fault);

// Removes the temporary files that writes of `path` left behind when the writer was killed
// before its rename. Call it before the first write of a file only one writer owns.
void removeStaleTemporaries(const std::filesystem::path& path);

// Whether a file name is that of a temporary a writer of any file made (".<name>.tmp-XXXXXX").
bool isAtomicTemporaryName(const std::string& fileName);

}  // namespace engine
