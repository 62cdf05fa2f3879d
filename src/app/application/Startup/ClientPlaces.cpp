#include "app/application/Startup/ClientPlaces.h"

#include "app/base/ArmatureFiles.h"
#include "app/base/QelFileUtils.h"
#include "app/base/QelInit.h"
#include "app/controllers/ModelsManager.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/SpecialData.h"
#include "app/records/Launch/OpenConfig.h"
#include "app/roads/AnalyticsHelp.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/WaitingLayer.h"

#include "engine/platform/HostBridge.h"

#include <memory>

namespace app {
namespace {

// A service that lives beyond the runs: each run's place refers to it without owning it.
template <class T>
std::shared_ptr<void> lasting(T& service) {
  return std::shared_ptr<T>(&service, [](T*) {});
}

QelInit::Factory module(std::string_view name, std::function<void()> teardown = {}) {
  return [name, teardown](const Platform&) -> std::shared_ptr<void> {
    return std::make_shared<StaticModule>(name, teardown);
  };
}

// The tables of this run; the places after it are built over them.
const ConfigData& tables() {
  const ConfigData* config = QelInit::find<ConfigData>("ConfigData");
  if (!config) throw std::logic_error("client places: the tables are built before the data model");
  return *config;
}

}  // namespace

void provideClientPlaces(ClientPlaceHooks hooks) {
  auto shared = std::make_shared<ClientPlaceHooks>(std::move(hooks));
  // The armature files registered so far must still be released after a reload.
  QelInit::provide("QelFixEngineBug", [](const Platform&) { return lasting(ArmatureFiles::shared()); });
  QelInit::provide("AnalyticsHelp",
                   [](const Platform&) { return std::make_shared<AnalyticsHelp>(engine::hostBridge()); });
  // Each run's bridge installs the host callbacks anew; the previous run's bridge, torn down
  // first, removed its own.
  QelInit::provide("SDKCenter", [shared](const Platform&) {
    return std::make_shared<SDKCenter>(engine::hostBridge(), shared->sdkContext ? shared->sdkContext() : SdkContext{});
  });
  QelInit::provide("Define", module("Define"));
  QelInit::provide("QelEvent", module("QelEvent"));
  QelInit::provide("ConfigData", [](const Platform&) { return std::make_shared<ConfigData>(); });
  QelInit::provide("ModelsManager", [](const Platform&) { return std::make_shared<ModelsManager>(); });
  QelInit::provide("DyDataManager", [](const Platform&) { return std::make_shared<DyDataManager>(tables()); });
  QelInit::provide("SpecialData", [](const Platform&) { return std::make_shared<SpecialData>(tables()); });
  QelInit::provide("MonsterGroupData", module("MonsterGroupData"));
  QelInit::provide("WaitingLayer", [shared](const Platform&) {
    return std::make_shared<WaitingLayer>([shared] {
      if (shared->relogin) shared->relogin();
    });
  });
  QelInit::provide("Alert", module("Alert"));
  QelInit::provide("ErrMessage", module("ErrMessage"));
  QelInit::provide("MoveMessage", module("MoveMessage"));
  // Toasts queued by the previous run would show over the next run's screens.
  QelInit::provide("RewardTip", module("RewardTip", [] { RewardTip::reset(); }));
  QelInit::provide("VIPLayer", module("VIPLayer"));
  QelInit::provide("LabyrinthAlertLayer", module("LabyrinthAlertLayer"));
  QelInit::provide("FastGoHelper", [](const Platform&) { return lasting(FastGoHelper::shared()); });
  // The switches the launch step downloaded before this run; none downloaded yet: all off.
  QelInit::provide("OpenConfig", [](const Platform&) {
    auto stored = OpenConfig::stored(global::QelFileUtils());
    return std::make_shared<OpenConfig>(stored ? *stored : OpenConfig{});
  });
  QelInit::provide("GoldhandLayer", module("GoldhandLayer"));
  QelInit::provide("PayUIlayer", module("PayUIlayer"));
  QelInit::provide("CompoundLayer", module("CompoundLayer"));
  QelInit::provide("GetWayLayer", module("GetWayLayer"));
  QelInit::provide("tipsItemsLayer", module("tipsItemsLayer"));
}

}  // namespace app
