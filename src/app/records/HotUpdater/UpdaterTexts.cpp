/*
 * Turns byte counts, progress and errors into the strings the updater shows, and maps a percentage
 * to the light's place on the bar.
 */
#include "app/records/HotUpdater/UpdaterTexts.h"

#include "app/base/Language.h"
#include "app/base/TextFormat.h"

namespace app {

SizeText sizeText(std::uint64_t bytes) {
  constexpr std::uint64_t kilo = 1024;
  const auto value = static_cast<double>(bytes);
  // Both limits are exclusive: 1024 bytes stay "bytes", and exactly 1048576 bytes read as 1024
  // "KB".
  if (bytes > kilo * kilo) return {value / static_cast<double>(kilo * kilo), "MB"};
  if (bytes > kilo) return {value / static_cast<double>(kilo), "KB"};
  return {value, "bytes"};
}

UpdaterTexts UpdaterTexts::from(const Language& language) {
  auto text = [&](const char* key) { return language.text("updater", key); };
  // The values are matched to the fields by position, so this order must follow the declaration in
  // the header.
  return {text("title_need_update"), text("need_update"),         text("title_fail"),
          text("title_check_fail"),  text("msg_download_info_fail"), text("no_loacl_Manifest"),
          text("remote_Manifest_fail"), text("msg_download_err"),  text("msg_unzip_err"),
          text("decompressing"),     text("msg_no_room")};
}

std::string UpdaterTexts::progress(double percent, std::uint64_t downloaded, std::uint64_t total) {
  const SizeText now = sizeText(downloaded);
  const SizeText all = sizeText(total);
  // The cast cuts the percentage, so 99.9 shows as 99. Each size picks its own unit, so the two
  // may differ, as in KB of MB.
  return fillText("%d%%,size:%.2f%s/%.2f%s",
                  {static_cast<long long>(percent), now.number, now.unit, all.number, all.unit});
}

std::string UpdaterTexts::sizeQuestion(std::uint64_t bytes) const {
  const SizeText size = sizeText(bytes);
  return fillText(needUpdate, {size.number, size.unit});
}

std::string UpdaterTexts::assetError(const std::string& assetId, const std::string& message, int cppVersion) {
  return fillText("%s,%s,c version:<%d>", {assetId, message, static_cast<long long>(cppVersion)});
}

// Runs from -440 at 0 percent to 453 at 100; 50 percent gives 6.5.
double lightPosition(double percent) { return -440 + percent * 893 / 100; }

}  // namespace app
