#pragma once

#include "engine/platform/FileStamp.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

// The texts of small files read at every start of the game's services (the texts file, the
// package's manifest), kept and handed out again while the file on the disk is the copy they
// were read from: a download that replaces one is read afresh. Files of any size could be kept
// here without bound, so only those few are read through it.
class KeptFiles {
 public:
  static KeptFiles& shared();

  // The text of the file at `path`, read from the disk only when it is not kept or has changed;
  // nothing when there is no such file.
  std::optional<std::string> read(const std::string& path);
  void forget();

 private:
  struct Kept {
    FileStamp stamp;
    std::string text;
  };
  std::mutex lock_;
  std::map<std::string, Kept> kept_;
};

}  // namespace engine
