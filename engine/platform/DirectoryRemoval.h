#pragma once

#include <string>

namespace engine {

// Deletes `path` and, when it is a folder, everything in it, deepest entries first. Symbolic
// links are removed as links and never followed, so nothing outside the tree is touched even
// when a link inside it points elsewhere. An entry that cannot be removed is passed over. True
// when `path` itself is gone.
bool removeDirectoryTree(std::string path);

}  // namespace engine
