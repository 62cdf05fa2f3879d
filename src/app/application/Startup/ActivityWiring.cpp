/*
 * Joins the activity features to the game link: where descriptions are loaded from, how the
 * seven-day window reports its red point, and how activities are requested and shown. The handlers
 * outlive this call and refer to the link and the controllers, so those must exist for as long as
 * the handlers can run.
 */
#include "app/application/Startup/ActivityWiring.h"

#include "app/application/Startup/ClientHooks.h"
#include "app/application/Startup/GameLink.h"
#include "app/base/QelFileUtils.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/controllers/ActivityCtrl.h"
#include "app/controllers/MailCallStrategyCtrl.h"
#include "app/records/Activity/ActivityDescriptions.h"
#include "app/records/Launch/OriginInfo.h"
#include "app/roads/Roads.h"
#include "app/screens/Activity/Activity.h"
#include "app/screens/Activity/SevenDayLayer.h"

namespace app {

void connectActivities(GameLink& link, ActivityCtrl* controller, SevenDayCtrl* sevenDays) {
  // Shared with the loader lambda below, which keeps it alive after this function returns.
  auto descriptions = std::make_shared<ActivityDescriptions>(
      ActivityDescriptions::forEngine(global::QelFileUtils().getActivityPath(), [] {
        // Read when the address is asked for, not at wiring; no stored origin gives an empty
        // address.
        const auto origin = OriginInfo::stored(global::QelFileUtils());
        return origin ? origin->activity_server : std::string();
      }));
  link.activity().setDescriptionLoader(
      [descriptions](const ActivityInfo& info, std::function<void(nlohmann::json)> done) {
        descriptions->checkAndLoadJson(info, std::move(done));
      });
  registerSevenDayLayer([sevenDays](int edition, bool pending) {
    if (!sevenDays) return;
    (edition == 2 ? sevenDays->have_red_point_2 : sevenDays->have_red_point_1) = pending;
  });
  // Comes after the loader and the seven-day wiring, which do not need this controller.
  if (!controller) return;
  // The top bar's gold button, the profile's gold button and the where-to-get gold row.
  Roads::shared().add(std::string(road::DailyActivity), [controller](const std::any& args) -> std::any {
    // An argument that is not exactly an int, or is empty, gives a null pointer and becomes a
    // request with no type.
    const int* type = std::any_cast<int>(&args);
    controller->SendDailyActivityMsg(type ? std::optional<int>(*type) : std::nullopt);
    return {};
  });
  controller->openActivity = [&link](std::optional<int> activeId) {
    ActivityRedPoints::Facts facts{&link.data(), [] { return global::ServerTime().hourOfNow(); }};
    UILayer::show<Activity>(link.activity(), std::move(facts), activeId);
  };
}

}  // namespace app
