/*
 * Builds the client's shared services, owns them in one heap object and hands them out through the
 * global accessors. QelInit::run drops the old set, builds a new one locally and publishes it only
 * when complete. Until then, and after shutdown, the accessors throw. References obtained from
 * them end with the set they came from, so they must not be kept across another run.
 */
#include "app/QelInit.h"

#include "app/DeviceClock.h"
#include "app/GlobalSchedulerHelper.h"
#include "app/IconPath.h"
#include "app/Language.h"
#include "app/QelEventCenter/QelEventCenter.h"
#include "app/QelFileUtils.h"
#include "app/QelSound.h"
#include "app/RemoteLog.h"
#include "app/ServerTime.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <stdexcept>

namespace app {
namespace {

constexpr const char* kSettingsFile = "settings.json";
constexpr const char* kTextsFile = "texts/Language.json";

// The services of one run, declared in creation order so that they are destroyed in reverse.
struct Services {
  // Declared first and so destroyed last: the remote log's callbacks read these settings. Likewise
  // language must stay above serverTime, which receives a raw pointer to it.
  BuildSettings settings;
  std::unique_ptr<app::GlobalSchedulerHelper> timers;
  std::unique_ptr<app::Language> language;
  std::unique_ptr<app::QelEventCenter> events;
  std::unique_ptr<app::IconPath> icons;
  std::unique_ptr<app::RemoteLog> remoteLog;
  std::unique_ptr<app::ServerTime> serverTime;
  std::unique_ptr<app::QelSound> sound;
  std::unique_ptr<app::QelFileUtils> files;
};

// A function-local static, created on first use; a null pointer inside it means that no services
// are running.
std::unique_ptr<Services>& current() {
  static std::unique_ptr<Services> services;
  return services;
}

Services& running() {
  if (!current()) throw std::logic_error("client services used before QelInit ran");
  return *current();
}

// Returns an object even when the file is missing or bad, so the Language accessor has something
// to dereference; both failures are only logged.
std::unique_ptr<app::Language> loadTexts(engine::FileUtils& files) {
  auto language = std::make_unique<app::Language>();
  std::string error;
  auto text = files.readFile(kTextsFile);
  if (!text) {
    engine::logError(std::string("texts: ") + kTextsFile + " not found");
  } else if (!language->load(*text, &error)) {
    engine::logError(error);
  }
  return language;
}

}  // namespace

BuildSettings QelInit::readSettings(engine::FileUtils& files) {
  BuildSettings settings;
  std::string error;
  // A missing file passes silently, while one that fails to load is logged.
  if (auto text = files.readFile(kSettingsFile); text && !settings.load(*text, &error)) engine::logError(error);
  return settings;
}

void QelInit::run(const Platform& platform, BuildSettings settings) {
  // The previous copies go first, so their timers are cancelled before new ones exist.
  current().reset();
  auto services = std::make_unique<Services>();
  services->settings = std::move(settings);
  services->timers = std::make_unique<app::GlobalSchedulerHelper>();
  services->language = loadTexts(platform.files);
  services->events = std::make_unique<app::QelEventCenter>();
  services->icons = std::make_unique<app::IconPath>();

  // Points at the heap object, whose address does not change when the unique_ptr is moved into
  // current() below. The callbacks therefore stay valid as long as the set lives, and read the
  // settings at call time.
  const Services* self = services.get();
  RemoteLogContext logContext;
  logContext.enabled = [self] { return self->settings.config.REMOTE_LOG != 0; };
  logContext.platform = [self] { return self->settings.info.platform; };
  services->remoteLog = std::make_unique<app::RemoteLog>(platform.http, logContext);

  // Needs language to be built already, since the pointer is taken here.
  services->serverTime = std::make_unique<app::ServerTime>(platform.clock, services->language.get());
  services->sound = std::make_unique<app::QelSound>(platform.audio, platform.storage);
  services->files = std::make_unique<app::QelFileUtils>(platform.files);
  // From here on the accessors work; the init call below goes through one and would throw if
  // placed earlier.
  current() = std::move(services);
  global::QelSound().init();
}

// Does nothing when no services are running, so it can be called twice.
void QelInit::shutdown() { current().reset(); }
bool QelInit::isRunning() { return current() != nullptr; }

namespace global {

// Each accessor goes through running(), which throws std::logic_error instead of dereferencing
// null.
const BuildSettings& settings() { return running().settings; }
const Config& config() { return running().settings.config; }
const Info& info() { return running().settings.info; }
app::GlobalSchedulerHelper& GlobalSchedulerHelper() { return *running().timers; }
app::Language& Language() { return *running().language; }
app::QelEventCenter& QelEventCenter() { return *running().events; }
app::IconPath& IconPath() { return *running().icons; }
app::RemoteLog& RemoteLog() { return *running().remoteLog; }
app::ServerTime& ServerTime() { return *running().serverTime; }
app::QelSound& QelSound() { return *running().sound; }
app::QelFileUtils& QelFileUtils() { return *running().files; }

}  // namespace global
}  // namespace app
