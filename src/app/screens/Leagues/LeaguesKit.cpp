/*
 * Gives the league screens their shared access to data and widgets. The getters look up the
 * current services or the player model on each call and fall back to an empty object, zero or an
 * empty list when there is none. The widget helpers find a node by name and do nothing if it is
 * absent or of another type. fillRows and fillLabel are written to be run repeatedly on the same
 * widget.
 */
#include "app/screens/Leagues/LeaguesKit.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Leagues/LeaguesData.h"
#include "app/records/Leagues/LeaguesFightData.h"
#include "app/records/Leagues/LeaguesTables.h"
#include "app/roads/LeaguesServices.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"

#include <algorithm>
#include <any>

namespace app::league_kit {

// The fallback is one static object, so callers need no null check, but what is written to it
// stays there for later calls.
LeaguesData& data() {
  static LeaguesData none;
  LeaguesData* leagues = LeaguesServices::current().leagues;
  return leagues ? *leagues : none;
}

bool playerIsChairman() { return data().GetMyPermission() == league_rank::Chairman; }

LeaguesFightData& fight() {
  static LeaguesFightData none;
  LeaguesFightData* list = LeaguesServices::current().fight;
  return list ? *list : none;
}

const LeaguesTables& tables() {
  static const LeaguesTables none;
  const LeaguesTables* t = LeaguesServices::current().tables;
  return t ? *t : none;
}

std::int64_t now() { return LeaguesServices::current().now(); }

std::int64_t ownId() {
  DyDataManager* model = kitModel();
  return model ? model->roleData().player_info().player_id : 0;
}

const std::string& text(std::string_view key) { return kitText("Leagues", key); }

OfflineWords offlineWords() {
  return {text("Online"), text("Offline"), kitText("public", "year"), kitText("public", "month"),
          kitText("public", "day"), kitText("public", "time"), kitText("public", "branch")};
}

std::vector<Row> rewardRows(std::int64_t rewardId) {
  DyDataManager* model = kitModel();
  return model ? model->config().list("st_reward", rewardId) : std::vector<Row>{};
}

std::string iconPath(int icon) { return fillText("UI/League/league_%d.png", {static_cast<long long>(icon)}); }

// Slots are counted down from the top, and a row is positioned at the middle of its slot. With a
// view 400 high, 6 rows of 91 make the inner height 546, the first row sits at 500.5 and the last
// at 45.5. Two rows need only 182, so the height stays 400 and the first sits at 354.5, still
// against the top.
void fillRows(engine::ScrollView& list, int count, float rowHeight, const std::function<engine::NodePtr(int i)>& build) {
  auto& inner = list.innerContainer();
  inner.removeAllChildren();
  const auto view = list.contentSize();
  const float height = std::max(view.height, rowHeight * static_cast<float>(count));
  list.setInnerContainerSize({view.width, height});
  for (int i = 0; i < count; ++i) {
    engine::NodePtr row = build(i);
    if (!row) continue;
    row->setPosition(view.width / 2, height - rowHeight * (static_cast<float>(i) + 0.5f));
    inner.addChild(row);
  }
  list.jumpToTop();
}

void fillLabel(UiMap& map, std::string_view name, std::initializer_list<TextArg> values) {
  auto* label = dynamic_cast<engine::Text*>(map.find(name));
  if (!label) return;
  // The layout's format is kept on the label at the first fill.
  if (!std::any_cast<std::string>(&label->userData())) label->userData() = label->string();
  // setString overwrites the placeholders, so a repeated fill has to start from the kept format:
  // "%d/%d" shown as "3/50" could not take new numbers.
  label->setString(fillText(*std::any_cast<std::string>(&label->userData()), values));
}

void setEnabled(UiMap& map, std::string_view name, bool on) {
  if (auto* widget = dynamic_cast<engine::Widget*>(map.find(name))) {
    widget->setTouchEnabled(on);
    widget->setBright(on);
  }
}

void setImage(UiMap& map, std::string_view name, const std::string& image) {
  if (auto* view = dynamic_cast<engine::ImageView*>(map.find(name))) view->setImage(image);
}

}  // namespace app::league_kit
