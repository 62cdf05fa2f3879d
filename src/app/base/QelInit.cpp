/*
 * Builds the client's shared services in one fixed order, holds them for the length of a run and
 * hands them out by name or through typed accessors. One Services object owns the set: run
 * destroys the old one, creates the next and walks kOrder, building framework services itself and
 * calling registered factories for the others. The factories live in a separate registry that
 * outlasts runs and shutdown, so provide has to come before the run that should use it.
 */
#include "app/base/QelInit.h"

#include "app/base/DeviceClock.h"
#include "app/base/GlobalSchedulerHelper.h"
#include "app/base/IconPath.h"
#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelFileUtils.h"
#include "app/base/QelSound.h"
#include "app/base/RemoteLog.h"
#include "app/base/ServerTime.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeptFiles.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace app {
namespace {

constexpr const char* kTextsFile = "texts/Language.json";

// The position of a name is its build time, so a service may rely just on those before it. A name
// that is neither built in nor provided is skipped by run.
const std::vector<std::string_view> kOrder = {
    "QelFixEngineBug", "GlobalSchedulerHelper", "AnalyticsHelp", "SDKCenter", "Language", "Define",
    "QelEvent", "QelEventCenter", "ConfigData", "IconPath", "QELutil", "ServerTime", "ModelsManager",
    "DyDataManager", "SpecialData", "MonsterGroupData", "WaitingLayer", "Alert", "ErrMessage", "MoveMessage",
    "QelSound", "RewardTip", "VIPLayer", "LabyrinthAlertLayer", "QelFileUtils", "FastGoHelper", "OpenConfig",
    "GoldhandLayer", "PayUIlayer", "CompoundLayer", "GetWayLayer", "tipsItemsLayer"};

// The places the framework fills itself.
const std::vector<std::string_view> kBuiltIn = {"GlobalSchedulerHelper", "Language",   "QelEventCenter",
                                                "IconPath",              "QELutil",    "ServerTime",
                                                "QelSound",              "QelFileUtils"};

bool contains(const std::vector<std::string_view>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The services of one run in creation order; destroyed in reverse.
struct Services {
  BuildSettings settings;
  // These pointers borrow from `created` and stay null until the place of the service is reached.
  app::GlobalSchedulerHelper* timers = nullptr;
  app::Language* language = nullptr;
  app::QelEventCenter* events = nullptr;
  app::IconPath* icons = nullptr;
  app::RemoteLog* remoteLog = nullptr;
  app::ServerTime* serverTime = nullptr;
  app::QelSound* sound = nullptr;
  app::QelFileUtils* files = nullptr;
  // Owns the services. The shared_ptr still destroys the real type, but readers must cast back to
  // the type that was stored under the name.
  std::vector<std::pair<std::string, std::shared_ptr<void>>> created;

  // Popping from the back destroys later services before those they were built on. This runs
  // before the members die, so `settings` is still there for a service that reads it while being
  // torn down.
  ~Services() {
    while (!created.empty()) created.pop_back();
  }
  template <class T>
  T* keep(std::string_view name, std::shared_ptr<T> service) {
    created.emplace_back(std::string(name), service);
    return service.get();
  }
};

// An empty pointer means that no run is active.
std::unique_ptr<Services>& current() {
  static std::unique_ptr<Services> services;
  return services;
}

std::map<std::string, QelInit::Factory, std::less<>>& provided() {
  static std::map<std::string, QelInit::Factory, std::less<>> factories;
  return factories;
}

Services& running() {
  if (!current()) throw std::logic_error("client services used before QelInit ran");
  return *current();
}

// A missing or broken text file is logged and still yields a Language object, so the accessor and
// ServerTime have something to point to.
std::shared_ptr<app::Language> loadTexts(engine::FileUtils& files) {
  auto language = std::make_shared<app::Language>();
  std::string error;
  // Every reload of the services loads the texts again: they are read from the disk again only
  // when a download replaced them.
  auto text = engine::KeptFiles::shared().read(files.fullPath(kTextsFile));
  if (!text) {
    engine::logError(std::string("texts: ") + kTextsFile + " not found");
  } else if (!language->load(*text, &error)) {
    engine::logError(error);
  }
  return language;
}

void buildFrameworkService(Services& s, std::string_view name, const Platform& platform) {
  if (name == "GlobalSchedulerHelper") {
    s.timers = s.keep(name, std::make_shared<app::GlobalSchedulerHelper>());
  } else if (name == "Language") {
    s.language = s.keep(name, loadTexts(platform.files));
  } else if (name == "QelEventCenter") {
    s.events = s.keep(name, std::make_shared<app::QelEventCenter>());
  } else if (name == "IconPath") {
    s.icons = s.keep(name, std::make_shared<app::IconPath>());
  } else if (name == "QELutil") {
    // The callbacks read the settings at call time through this address. It stays valid because
    // Services lives on the heap and is not moved during its run.
    const Services* self = &s;
    RemoteLogContext logContext;
    logContext.enabled = [self] { return self->settings.config.REMOTE_LOG != 0; };
    logContext.platform = [self] { return self->settings.info.platform; };
    s.remoteLog = s.keep(name, std::make_shared<app::RemoteLog>(platform.http, logContext));
  } else if (name == "ServerTime") {
    // Needs s.language, which is set because Language stands before ServerTime in kOrder; swapping
    // them would pass null.
    s.serverTime = s.keep(name, std::make_shared<app::ServerTime>(platform.clock, s.language));
  } else if (name == "QelSound") {
    s.sound = s.keep(name, std::make_shared<app::QelSound>(platform.audio, platform.storage));
  } else if (name == "QelFileUtils") {
    s.files = s.keep(name, std::make_shared<app::QelFileUtils>(platform.files));
  }
}

}  // namespace

const std::vector<std::string_view>& QelInit::registrationOrder() { return kOrder; }

// Providing a name again replaces its earlier factory. Services that are already running stay as
// they are until the next run.
bool QelInit::provide(std::string_view name, Factory factory) {
  if (!contains(kOrder, name) || contains(kBuiltIn, name)) return false;
  provided()[std::string(name)] = std::move(factory);
  return true;
}

void QelInit::clearProvided() { provided().clear(); }

BuildSettings QelInit::readSettings(engine::FileUtils& files) {
  BuildSettings settings;
  std::string error;
  const std::string packaged =
      std::filesystem::absolute(std::filesystem::path(files.resourceRoot()) / "res" / kSettingsFileName).string();
  // A missing file leaves the built-in values without a message; an error is logged just when a
  // file was read and did not load.
  if (auto text = files.readFile(packaged); text && !settings.load(*text, &error)) engine::logError(error);
  return settings;
}

// The settings come by value, so a caller may pass global::settings() itself: the copy is made
// before the old set is destroyed.
void QelInit::run(const Platform& platform, BuildSettings settings) {
  // The previous copies go first, so their timers are cancelled before new ones exist.
  current().reset();
  // The new set is current before anything is built, so a factory can already use the services
  // ahead of it. A factory at ConfigData can reach Language, but the pointer to ServerTime is
  // still null then.
  current() = std::make_unique<Services>();
  Services& services = *current();
  services.settings = std::move(settings);
  for (std::string_view name : kOrder) {
    if (contains(kBuiltIn, name)) {
      buildFrameworkService(services, name, platform);
    } else if (auto it = provided().find(name); it != provided().end()) {
      services.keep(name, it->second(platform));
    }
  }
  // Comes after the loop because it already plays audio and reads the stored switches.
  global::QelSound().init();
}

// The pointer is emptied before the old set is deleted, so a service destructor that calls a
// global accessor gets the logic_error from running().
void QelInit::shutdown() { current().reset(); }
bool QelInit::isRunning() { return current() != nullptr; }

std::vector<std::string> QelInit::created() {
  std::vector<std::string> names;
  if (current()) {
    for (const auto& [name, service] : current()->created) names.push_back(name);
  }
  return names;
}

void* QelInit::findRaw(std::string_view name) { return findShared(name).get(); }

// Finds built-in services as well as provided ones, since both are kept in `created`. Null when no
// run is active or the name was not built.
std::shared_ptr<void> QelInit::findShared(std::string_view name) {
  if (!current()) return nullptr;
  for (const auto& [created, service] : current()->created) {
    if (created == name) return service;
  }
  return nullptr;
}

namespace global {

const BuildSettings& settings() { return running().settings; }
const Config& config() { return running().settings.config; }
const Info& info() { return running().settings.info; }
// The functions carry the names of the classes and hide them in this namespace, hence the app::
// before each type. The references end with the run, so fetch them again instead of storing them.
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
