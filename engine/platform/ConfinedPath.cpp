#include "engine/platform/ConfinedPath.h"

#include <algorithm>

namespace engine {
namespace fs = std::filesystem;
namespace {

bool isInside(const fs::path& path, const fs::path& root) {
  auto [rootEnd, pathEnd] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

bool hasSafeParts(const fs::path& relative) {
  if (relative.empty() || relative.has_root_path()) return false;
  bool named = false;
  for (const fs::path& part : relative) {
    if (part == "..") return false;
    if (!part.empty() && part != ".") named = true;
  }
  return named;
}

// Follows every link that already exists along `relative`; the parts after the first missing one
// will be created as plain folders and files, so they stay where they are named.
bool staysInside(const fs::path& root, const fs::path& relative) {
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(root, ec);
  if (ec) return false;
  fs::path current = base;
  for (const fs::path& part : relative) {
    if (part.empty() || part == ".") continue;
    current /= part;
    fs::file_status status = fs::symlink_status(current, ec);
    // A missing entry ends the walk; any other failure to look is a refusal.
    if (status.type() == fs::file_type::not_found) return true;
    if (ec) return false;
    if (fs::is_symlink(status)) {
      current = fs::canonical(current, ec);
      if (ec || !isInside(current, base)) return false;
    }
  }
  return true;
}

}  // namespace

std::optional<fs::path> confinePath(const fs::path& root, std::string_view relative) {
  if (relative.find('\0') != std::string_view::npos) return std::nullopt;
  fs::path name(relative);
  if (!hasSafeParts(name) || !staysInside(root, name)) return std::nullopt;
  return (root / name).lexically_normal();
}

}  // namespace engine
