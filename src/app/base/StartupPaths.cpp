/*
 * Builds the ordered folder list in which resources are looked up, by pure string joining without
 * touching the disk.
 */
#include "app/base/StartupPaths.h"

namespace app {

std::vector<std::string> startupSearchPaths(const std::string& downloadRoot,
                                            const std::vector<std::string>& defaultFolders,
                                            const std::vector<std::string>& generatedRoots) {
  static const char* const packaged[] = {"src/", "res/", "res/designer", "res/data", "src/packages/pbcodec",
                                         "src/fight"};
  // Inserted at the head one after the other, so the last inserted stands first.
  static const char* const downloaded[] = {"", "/src/", "/res/", "/res/designer", "/res/data",
                                           "/src/packages/pbcodec", "/src/fight"};
  std::vector<std::string> list = defaultFolders;
  for (const char* folder : packaged) list.emplace_back(folder);
  // Each insert pushes the earlier ones back, so the array reads in reverse of the search order:
  // "/src/fight" is searched first and the bare download root seventh, just before the default
  // folders. Reordering the array changes which file wins.
  for (const char* suffix : downloaded) list.insert(list.begin(), downloadRoot + suffix);
  for (const std::string& root : generatedRoots) {
    list.push_back(root + "/");
    for (const char* folder : packaged) list.push_back(root + "/" + folder);
  }
  return list;
}

}  // namespace app
