/*
 * Holds the process-wide host bridge and runs the callbacks that the host calls by name.
 */
#include "engine/platform/HostBridge.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

std::unique_ptr<HostBridge>& installed() {
  static std::unique_ptr<HostBridge> bridge;
  return bridge;
}

}  // namespace

HostCallbacks& HostCallbacks::shared() {
  static HostCallbacks callbacks;
  return callbacks;
}

bool HostCallbacks::invoke(const std::string& name, const std::string& jsonArgument) {
  auto it = callbacks_.find(name);
  if (it == callbacks_.end()) {
    logWarning("host called an unknown callback " + name);
    return false;
  }
  // The copy keeps the running function's captures alive if it is also removed.
  Callback callback = it->second;  // the callback may replace itself
  callback(jsonArgument);
  return true;
}

HostBridge* hostBridge() { return installed().get(); }
// Destroys the bridge installed before, so pointers obtained from hostBridge() must not outlive
// this call.
void setHostBridge(std::unique_ptr<HostBridge> bridge) { installed() = std::move(bridge); }

}  // namespace engine
