#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to `path` so that a reader sees either the old file or the whole new one,
// never a part: the bytes go to a temporary file beside the target, are flushed to disk and
// then renamed over it. Missing parent folders are created. On failure the target is left as it
// was, `error` (when given) tells why, and false is returned.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Removes the temporary files that writes of `path` left behind when the writer was killed
// before its rename. Call it before the first write of a file only one writer owns.
void removeStaleTemporaries(const std::filesystem::path& path);

// Whether a file name is that of a temporary a writer of any file made (".<name>.tmp-XXXXXX").
bool isAtomicTemporaryName(const std::string& fileName);

}  // namespace engine
