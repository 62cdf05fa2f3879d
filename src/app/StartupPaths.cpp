#include "app/StartupPaths.h"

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

DesignResolution chooseDesignResolution(double frameWidth, double frameHeight) {
  // Compare the ratios by cross-multiplying, so 1.6 and 1.875 fall exactly on their side.
  if (frameWidth * 640 <= frameHeight * 1024) return {DesignResolution::Policy::ShowAll, 1024, 640};
  if (frameWidth * 640 > frameHeight * 1200) return {DesignResolution::Policy::ShowAll, 1200, 640};
  return {DesignResolution::Policy::FixedHeight, 1024, 640};
}

}  // namespace app
