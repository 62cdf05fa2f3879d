#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Joins a relative name that came from outside (a manifest entry, an archive entry, a file name
// in a reply) to `root`, or refuses it. Refused: an empty name, an absolute name, a name with a
// ".." part or a NUL byte, a name that is the root itself, and a name that reaches outside the
// root through a symbolic link that already exists below it (a dangling link counts as reaching
// outside). The result is `root` joined with the name, not resolved.
std::optional<std::filesystem::path> confinePath(const std::filesystem::path& root, std::string_view relative);

}  // namespace engine
