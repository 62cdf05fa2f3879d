#pragma once

#include "app/base/BuildSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioEngine;
class FileUtils;
class HttpClient;
class KeyValueStore;
}  // namespace engine

namespace app {

class DeviceClock;
class GlobalSchedulerHelper;
class IconPath;
class Language;
class QelEventCenter;
class QelFileUtils;
class QelSound;
class RemoteLog;
class ServerTime;

// The platform services the client's singletons are built on; they outlive every QelInit run.
struct Platform {
  engine::FileUtils& files;
  engine::KeyValueStore& storage;
  engine::HttpClient& http;
  engine::AudioEngine& audio;
  std::shared_ptr<const DeviceClock> clock;
};

// Creates the client's shared services in their fixed order and makes them reachable through
// the accessors of namespace `global`. The framework's own services are built here; those of
// other subsystems join by name with `provide` and are built at their place of the order.
// Running it again (after a reload of settings and data) replaces every service by a fresh
// copy; the previous copies are torn down in reverse order, which cancels the global timers
// they registered.
class QelInit {
 public:
  using Factory = std::function<std::shared_ptr<void>(const Platform&)>;

  // The 32 places of the order, by name.
  static const std::vector<std::string_view>& registrationOrder();

  // Reads the packaged settings file (res/settings.json below the resource root) over the
  // built-in values; a bad file is reported and the built-in values stay. Never looked up through
  // the search list: the download root stands ahead there, and downloads carry data and
  // resources, never the build's keys and switches.
  static BuildSettings readSettings(engine::FileUtils& files);
  // The file name of the settings, which no download may carry.
  static constexpr std::string_view kSettingsFileName = "settings.json";

  // A service of another subsystem, built at the place of `name` by every later run; false for
  // a name that has no place in the order or that the framework builds itself.
  static bool provide(std::string_view name, Factory factory);
  static void clearProvided();

  static void run(const Platform& platform, BuildSettings settings);
  static void shutdown();
  static bool isRunning();

  // The names built by the last run, in creation order.
  static std::vector<std::string> created();
  // A provided service of the running set; null when it is not there.
  template <class T>
  static T* find(std::string_view name) {
    return static_cast<T*>(findRaw(name));
  }
  // The same, shared: a holder keeps the service alive after a later run replaced it (objects
  // made before a reload keep the copies they hold).
  template <class T>
  static std::shared_ptr<T> share(std::string_view name) {
    return std::static_pointer_cast<T>(findShared(name));
  }

 private:
  static void* findRaw(std::string_view name);
  static std::shared_ptr<void> findShared(std::string_view name);
};

namespace global {

const BuildSettings& settings();
const Config& config();
const Info& info();
app::GlobalSchedulerHelper& GlobalSchedulerHelper();
app::Language& Language();
app::QelEventCenter& QelEventCenter();
app::IconPath& IconPath();
app::RemoteLog& RemoteLog();
app::ServerTime& ServerTime();
app::QelSound& QelSound();
app::QelFileUtils& QelFileUtils();

}  // namespace global
}  // namespace app
