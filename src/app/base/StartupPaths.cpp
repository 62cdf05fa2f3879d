#include "app/base/StartupPaths.h"

namespace app {

std::vector<std::string> startupSearchPaths(const std::string& downloadRoot,
                                            const std::vector<std::string>& defaultFolders) {
  static const char* const packaged[] = {"src/", "res/", "res/designer", "res/data", "src/packages/pbcodec",
                                         "src/fight"};
  // Inserted at the head one after the other, so the last inserted stands first.
  static const char* const downloaded[] = {"", "/src/", "/res/", "/res/designer", "/res/data",
                                           "/src/packages/pbcodec", "/src/fight"};
  std::vector<std::string> list = defaultFolders;
  for (const char* folder : packaged) list.emplace_back(folder);
  for (const char* suffix : downloaded) list.insert(list.begin(), downloadRoot + suffix);
  return list;
}

}  // namespace app
