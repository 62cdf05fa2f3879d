/*
 * Shows the league war's battle records as a scrolling list, one row per report with both players,
 * the result and a video button. The constructor does all the filling from the message, and
 * nothing keeps the message afterwards. Video presses leave as an event with the record's id.
 */
#include "app/screens/Leagues/LeaguesFightRecord.h"

#include "app/base/TextFormat.h"
#include "app/records/Leagues/LeaguesWarEvents.h"
#include "app/screens/Leagues/LeaguesKit.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/event/EventDispatcher.h"
#include "engine/ui/ScrollView.h"

#include "battle_guild_fight.pb.h"

#include <string>

namespace app {

namespace {
constexpr float kFightRecordRowHeight = 108;

void fillSide(UiMap& row, const battle_guild_fight::RecordPlayer& player, const char* head, const char* name,
              const char* power) {
  // A hero id of 0 leaves the layout's head as it is; name and power are still filled.
  if (player.hero_config_id() != 0)
    if (engine::Node* node = row.find(head)) {
      UiMap cell = HeadUIHelper::initWithNode(node->shared_from_this());
      HeadUIHelper::setStaticCell(cell, player.hero_config_id());
    }
  social::setLabel(row, name, player.name());
  social::setLabel(row, power, fillText(kitText("Friend", "Friend_2"), {static_cast<long long>(player.power())}));
}
}  // namespace

LeaguesFightRecord::LeaguesFightRecord(const battle_guild_fight::SGuildFightBattleRecord& msg) : UILayer(true) {
  setName("LeaguesFightRecord");
  auto& map = buildLayout("League/league_war/zhanbao");
  onRelease(map.find("Button_close"), true, [this] { OnExit(); });
  if (auto* list = dynamic_cast<engine::ScrollView*>(map.find("ScrollView_zhanbao"))) {
    league_kit::fillRows(*list, msg.report_node_size(), kFightRecordRowHeight, [&](int i) -> engine::NodePtr {
      const auto& record = msg.report_node(i);
      UiMap row = UiBuilder::shared().createCellNode("League/league_war/Node_zhanbao");
      if (!row.root()) return nullptr;
      // The result number is part of the picture's name: a win of 1 loads hpjjc2ui_zi1.png.
      league_kit::setImage(row, "Image_win_or_lose", fillText("UI/fanyi/JJC/hpjjc2ui_zi%d.png", {static_cast<long long>(record.win())}));
      fillSide(row, record.left_player(), "FileNode_me", "Text_me_name_N", "Text_me_power_N");
      fillSide(row, record.right_player(), "FileNode_rival", "Text_rival_name_N", "Text_rival_power_N");
      // When who_first is 2 the arrow is mirrored by negating its horizontal scale, so 1 becomes
      // -1. The row is newly built, so this happens once per arrow.
      if (engine::Node* arrow = row.find("Image_jiantou"))
        if (record.who_first() == 2) arrow->setScaleX(-arrow->scaleX());
      // The id is copied out because the handler outlives the message, which is just a reference
      // here.
      const std::int64_t id = record.battle_record_id();
      onRelease(row.find("Button_video"), true,
                [id] { engine::eventDispatcher().dispatchCustom(league_war_event::ViewVideo, id); });
      rows_.push_back(row);
      return row.root();
    });
  }
  openEffect();
}

void LeaguesFightRecord::OnExit() { close(); }

}  // namespace app
