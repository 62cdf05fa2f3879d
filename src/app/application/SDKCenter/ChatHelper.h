#pragma once

#include <string>

namespace engine {
class HostBridge;
}

namespace app {

// Records and plays voice messages through the host application (Android only); other hosts
// do nothing. No screen uses it yet.
class ChatHelper {
 public:
  static constexpr const char* kActivityClass = "com.kevra.snarp.Zandrow";

  explicit ChatHelper(engine::HostBridge* bridge);

  void startRecord(const std::string& id);
  void stopRecord();
  void startPlay(const std::string& id);
  void stopPlay();

 private:
  void call(const char* method, const std::string& argument);
  engine::HostBridge* bridge_;
};

}  // namespace app
