#pragma once

#include "app/BuildSettings.h"

#include <memory>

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
// the accessors of namespace `global`. Running it again (after a reload of settings and data)
// replaces every service by a fresh copy; the previous copies are torn down in reverse order,
// which cancels the global timers they registered.
class QelInit {
 public:
  // Reads the settings file through the search list over the built-in values; a bad file is
  // reported and the built-in values stay.
  static BuildSettings readSettings(engine::FileUtils& files);

  static void run(const Platform& platform, BuildSettings settings);
  static void shutdown();
  static bool isRunning();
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
