#include "app/screens/Leagues/LeagueBaoMing.h"

#include "app/base/TextFormat.h"
#include "app/records/Leagues/LeaguesData.h"
#include "app/records/Leagues/LeaguesFightData.h"
#include "app/screens/Leagues/LeaguesKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/scene/Scheduler.h"

#include "packages/proto/GameCmd.h"
#include "pro_guild_fight.pb.h"

namespace app {

namespace {
constexpr int kCountdown = 1, kNotOpen = 2, kNotRegistered = 3;
}

std::string LeagueBaoMing::secondToHHMMSS(std::int64_t seconds) {
  seconds = std::max<std::int64_t>(seconds, 0);
  const long long hours = seconds / 3600, minutes = (seconds - hours * 3600) / 60, rest = seconds % 60;
  return fillText("%02d:%02d:%02d", {hours, minutes, rest});
}

engine::NodePtr LeagueBaoMing::create(int mode) {
  exit();
  mode_ = mode;
  map_ = UiBuilder::shared().createCellNode("League/league_war/Node_baoming_2");
  social::setShown(map_, "Button_jifen_1", mode == kNotRegistered);
  // The reply opens the reward popup (the window handles it while the war is entered).
  if (mode == kNotRegistered)
    onRelease(map_.find("Button_jifen_1"), true, [] { kitSend(game_cmd::CGetGuildRankRewardData, pro_guild_fight::CGetGuildRankRewardData()); });
  if (mode == kCountdown) {
    tick();
    // The countdown reads the opening time kept by the server's clock, so time spent away from
    // the panel is counted too.
    timer_ = engine::scheduler().everySecond([this](float) { tick(); }, map_.root().get());
  } else if (mode == kNotOpen) {
    social::setLabel(map_, "Text_no", league_kit::text("ActivityNotOpen"));
  }
  UpDataRedPoint();
  return map_.root();
}

void LeagueBaoMing::tick() {
  const std::int64_t left = league_kit::data().GetOpenTime();
  social::setLabel(map_, "Text_no", fillText(league_kit::text("ActivityHaveTime"), {secondToHHMMSS(left)}));
  if (left <= 0 && timer_) {
    engine::scheduler().cancel(timer_);
    timer_ = {};
    // The open flag was the login's: at the opening the server is asked again, and the window
    // decides the tab anew on its answer.
    kitSend(game_cmd::CGetActiveOpenStatus, pro_guild_fight::CGetActiveOpenStatus());
  }
}

void LeagueBaoMing::exit() {
  if (timer_) engine::scheduler().cancel(timer_);
  timer_ = {};
}

void LeagueBaoMing::UpDataRedPoint() { social::setShown(map_, "Image_hongdian_1", league_kit::fight().GetIsCanReceive()); }

}  // namespace app
