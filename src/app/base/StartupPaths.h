#pragma once

#include <string>
#include <vector>

namespace app {

// The resource search list of the client, first to last: the download root's seven folders
// ahead of the packaged ones, so that a verified downloaded file shadows the packaged file of
// the same name. `defaultFolders` are the folders the file utilities held before start-up.
// `generatedRoots` (a build tree's, which holds the files the build generates laid out as in the
// package) come last: the root itself and the same packaged folders below it.
std::vector<std::string> startupSearchPaths(const std::string& downloadRoot,
                                            const std::vector<std::string>& defaultFolders,
                                            const std::vector<std::string>& generatedRoots = {});

}  // namespace app
