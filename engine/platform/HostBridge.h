#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// The door to the host application around the client (the phone app with its SDKs). The client
// calls static methods of host classes with one JSON text argument; the host answers by
// calling global callbacks by name, also with a JSON text.
class HostBridge {
 public:
  virtual ~HostBridge() = default;
  // "android", "ios", or the desktop system's name.
  virtual std::string platformName() const = 0;
  // The method's result as text; nothing when the class or method does not exist or the call
  // failed. Never throws.
  virtual std::optional<std::string> callStatic(const std::string& className, const std::string& method,
                                                const std::string& jsonArgument) = 0;
};

// The global callbacks the host may call, by name. Unknown names are reported and ignored.
class HostCallbacks {
 public:
  using Callback = std::function<void(const std::string& jsonArgument)>;

  static HostCallbacks& shared();

  void set(const std::string& name, Callback callback) { callbacks_[name] = std::move(callback); }
  void remove(const std::string& name) { callbacks_.erase(name); }
  bool has(const std::string& name) const { return callbacks_.count(name) > 0; }
  // What the host does to call back; false for a name nobody defined.
  bool invoke(const std::string& name, const std::string& jsonArgument = "{}");

 private:
  std::map<std::string, Callback> callbacks_;
};

// The bridge of the running host; null when the client runs without one.
HostBridge* hostBridge();
void setHostBridge(std::unique_ptr<HostBridge> bridge);

}  // namespace engine
