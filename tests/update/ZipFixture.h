#pragma once

#include <minizip/zip.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace updatetest {

struct ZipEntry {
  std::string name;
  std::string content;
  bool symbolicLink = false;  // stored as a Unix link whose target is `content`
};

// The bytes of a zip archive holding `entries` as written, bad names included.
inline std::string makeZip(const std::vector<ZipEntry>& entries, const std::filesystem::path& scratch) {
  zipFile zip = zipOpen64(scratch.c_str(), APPEND_STATUS_CREATE);
  for (const ZipEntry& entry : entries) {
    zip_fileinfo info{};
    if (entry.symbolicLink) info.external_fa = static_cast<uLong>(S_IFLNK | 0777) << 16;
    // Version "made by" 3.20: Unix, so the link mode bits count.
    zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                            (3 << 8) | 20, 0, 0);
    zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  std::ifstream in(scratch, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::filesystem::remove(scratch);
  return bytes.str();
}

}  // namespace updatetest
