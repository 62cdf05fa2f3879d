/*
 * Hooks the activity features to one game link: a loader for descriptions, a road that other
 * screens use to ask for the daily activity, and the function that opens the activity window.
 */
#include "app/Startup/ActivityWiring.h"

#include "app/Activity/Activity.h"
#include "app/Activity/ActivityDescriptions.h"
#include "app/Launch/OriginInfo.h"
#include "app/QelFileUtils.h"
#include "app/QelInit.h"
#include "app/Roads.h"
#include "app/ServerTime.h"
#include "app/Startup/ClientHooks.h"
#include "app/Startup/GameLink.h"
#include "app/models/ActivityCtrl.h"

namespace app {

void connectActivities(GameLink& link, ActivityCtrl* controller) {
  // Held by a shared pointer because the loader lambda below keeps using it after this function
  // returns. Without a stored origin the server address is an empty string.
  auto descriptions = std::make_shared<ActivityDescriptions>(
      ActivityDescriptions::forEngine(global::QelFileUtils().getActivityPath(), [] {
        const auto origin = OriginInfo::stored(global::QelFileUtils());
        return origin ? origin->activity_server : std::string();
      }));
  link.activity().setDescriptionLoader(
      [descriptions](const ActivityInfo& info, std::function<void(nlohmann::json)> done) {
        descriptions->checkAndLoadJson(info, std::move(done));
      });
  // Without a controller the descriptions still load, but no road or window is connected.
  if (!controller) return;
  // The top bar's gold button, the profile's gold button and the where-to-get gold row.
  Roads::shared().add(std::string(road::DailyActivity), [controller](const std::any& args) -> std::any {
    // The pointer form of any_cast gives null for a missing or non-int argument, which is passed
    // on as no type.
    const int* type = std::any_cast<int>(&args);
    controller->SendDailyActivityMsg(type ? std::optional<int>(*type) : std::nullopt);
    return {};
  });
  // The link is captured by reference, so it must outlive this callback. The hour is fetched
  // whenever the facts are asked for it.
  controller->openActivity = [&link](std::optional<int> activeId) {
    ActivityRedPoints::Facts facts{&link.data(), [] { return global::ServerTime().hourOfNow(); }};
    UILayer::show<Activity>(link.activity(), std::move(facts), activeId);
  };
}

}  // namespace app
