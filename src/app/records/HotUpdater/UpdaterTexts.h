#pragma once

#include <cstdint>
#include <string>

namespace app {

class Language;

// A byte count as the updater shows it: more than 1024 * 1024 bytes in "MB", more than 1024 in
// "KB", else in "bytes"; the number keeps its fraction.
struct SizeText {
  double number = 0;
  std::string unit;
};
SizeText sizeText(std::uint64_t bytes);

// The player texts of the updater, copied when it is made, so that a reload of the client's
// services while it runs cannot take them away.
struct UpdaterTexts {
  std::string titleNeedUpdate, needUpdate, titleFail, titleCheckFail, msgDownloadInfoFail, noLocalManifest,
      remoteManifestFail, msgDownloadErr, msgUnzipErr, decompressing, noRoom;

  static UpdaterTexts from(const Language& language);

  // "37%,size:1.50MB/4.00MB"
  static std::string progress(double percent, std::uint64_t downloaded, std::uint64_t total);
  // `need_update` filled with the size of the update.
  std::string sizeQuestion(std::uint64_t bytes) const;
  // "<asset id>,<message>,c version:<n>", the text of an asset error and of its remote report.
  static std::string assetError(const std::string& assetId, const std::string& message, int cppVersion);
};

// Where the light runs along the progress bar at `percent`.
double lightPosition(double percent);

}  // namespace app
