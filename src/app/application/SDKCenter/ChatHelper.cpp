/*
 * Forwards voice recording and playback calls to static methods of the Android activity.
 */
#include "app/application/SDKCenter/ChatHelper.h"

#include "engine/platform/HostBridge.h"

#include <nlohmann/json.hpp>

namespace app {

// Another platform's bridge is replaced by null, so `call` needs just one check.
ChatHelper::ChatHelper(engine::HostBridge* bridge)
    : bridge_(bridge != nullptr && bridge->platformName() == "android" ? bridge : nullptr) {}

void ChatHelper::call(const char* method, const std::string& argument) {
  // The argument goes out as a JSON string, so the id ab is sent as "ab" with its quotes.
  if (bridge_ != nullptr) bridge_->callStatic(kActivityClass, method, nlohmann::json(argument).dump());
}

void ChatHelper::startRecord(const std::string& id) { call("startRecord", id); }
void ChatHelper::stopRecord() { call("stopRecord", ""); }
void ChatHelper::startPlay(const std::string& id) { call("startPlaying", id); }
void ChatHelper::stopPlay() { call("stopPlaying", ""); }

}  // namespace app
