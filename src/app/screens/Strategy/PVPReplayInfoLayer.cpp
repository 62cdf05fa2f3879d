/*
 * Fills a fixed set of rows from the fight records it is given and replays a stored battle on
 * request. The constructor draws each row once from the player's side of the fight; the records
 * are kept so that replay can find the one behind a tapped row. replay notes the fight in the
 * shared StrategyData and sends CSeeReplayer, and the SSeeReplayer handler parses the answer and
 * starts the battle with the names and levels StrategyData supplies.
 */
#include "app/screens/Strategy/PVPReplayInfoLayer.h"
#include "app/screens/Strategy/StrategyScreenKit.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Strategy/MeleeRules.h"
#include "app/records/Strategy/StrategyReplay.h"
#include "app/roads/BattleServices.h"
#include "app/roads/BattleStarts.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_battle_record.pb.h"

#include <cstdio>

namespace app {

namespace {

namespace rules = melee_rules;

// Rows are numbered from 1 in the layout: row 3 is ProjectNode_03.
std::string rowName(int row) {
  char name[24];
  std::snprintf(name, sizeof name, "ProjectNode_%02d", row);
  return name;
}

using strategy_screen_kit::setShown;

}  // namespace

// The list is moved into records_ first, so the body must read records_; the parameter has been
// emptied into it by then.
PVPReplayInfoLayer::PVPReplayInfoLayer(std::vector<PvpReplayServerRecord> records) : records_(std::move(records)) {
  setName("PVPReplayInfoLayer");
  buildLayout("StrategyUIall/StrategyUIView_Daluandou_fightRecord");
  const DyDataManager* model = kitModel();
  // The player's id tells which side of a record is the player. Without a model it is 0.
  const std::int64_t me = model ? model->roleData().player_info().player_id : 0;
  // With 4 records rows 1 to 4 are filled and 5 and 6 hidden; with 9 records the first six are
  // shown and the rest are left out.
  const int shown = std::min<int>(kRows, static_cast<int>(records_.size()));
  for (int i = 1; i <= kRows; ++i) {
    engine::Node* row = uimap_.find(rowName(i));
    if (!row) continue;
    if (i > shown) {
      row->setVisible(false);
      continue;
    }
    const PvpReplayServerRecord& r = records_[static_cast<std::size_t>(i - 1)];
    const auto view = rules::recordView(r.left_player_id, me, r.result, r.left_rank_change, r.right_rank_change);
    // The row shows the opponent. When the player attacked, the opponent is the record's right
    // side, otherwise the left; icon, level and name must all follow the same choice.
    const int icon = view.attacked ? r.right_icon : r.left_icon;
    if (auto* head = dynamic_cast<engine::ImageView*>(findBelow(*row, "Image_headIcon"))) head->setImage(kitHeadIcon(icon));
    if (auto* level = dynamic_cast<engine::Text*>(findBelow(*row, "Text_LevelNumber")))
      level->setString(std::to_string(view.attacked ? r.right_level : r.left_level));
    if (auto* name = dynamic_cast<engine::Text*>(findBelow(*row, "Text_name_N"))) name->setString(view.attacked ? r.right_name : r.left_name);
    setShown(findBelow(*row, "Image_attack"), view.attacked);
    setShown(findBelow(*row, "Image_defend"), !view.attacked);
    const auto label = rules::changeLabel(view.change);
    auto* green = dynamic_cast<engine::AtlasLabel*>(findBelow(*row, "AtlasLabel_green"));
    auto* red = dynamic_cast<engine::AtlasLabel*>(findBelow(*row, "AtlasLabel_red"));
    if (green) green->setVisible(label.green);
    if (red) red->setVisible(!label.green);
    // Only one of the two coloured labels is visible, and the text goes to that one alone.
    if (auto* shownLabel = label.green ? green : red) shownLabel->setString(label.text);
    setShown(findBelow(*row, "Image_word_success"), view.won);
    setShown(findBelow(*row, "Image_word_fail"), !view.won);
    setShown(findBelow(*row, "Button_sendResult"), false);
    // The handler keeps the row number, not the record, and replay looks the record up in
    // records_.
    onRelease(findBelow(*row, "Button_fightReview"), true, [this, i] { replay(i); });
  }
  onRelease(uimap_.find("Button_X"), true, [this] { closeWithEffect(); });
  whileShown([] {
    return kitOnReply(game_cmd::SSeeReplayer, [](const pro_battle_record::SSeeReplayer* reply) {
      // A null reply is treated as a plain failure, so the code below the check can use reply
      // without testing it again.
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret != error_message::SUCCESS) return kitShowError(ret);
      StrategyData* hub = BattleServices::current().strategy;
      const auto battle = strategy_replay::parse(reply->replayer_data());
      const auto cards = hub ? hub->getReplayerRoleData() : std::nullopt;
      // Both the parsed battle and the two role cards are needed to start. A missing StrategyData
      // leaves cards empty, so that case ends in the same error.
      if (!battle || !cards) return kitShowError(error_message::ERROR_REQ_ID);
      gotoPVPBattle(BattleServices::current(), *battle, {cards->first.name, cards->first.level},
                    {cards->second.name, cards->second.level}, true, static_cast<int>(Define::PVP_TYPE::daluandou));
    });
  });
  whileShown([this] { return kitOnEvent(QelEvent::sendResultCallback, this, [this] { sendPVPResultCallback(); }); });
  openEffect();
}

// Takes a row counted from 1, so row 1 is records_[0]. Numbers outside the list are ignored.
void PVPReplayInfoLayer::replay(int row) {
  if (row < 1 || row > static_cast<int>(records_.size())) return;
  const PvpReplayServerRecord& r = records_[static_cast<std::size_t>(row - 1)];
  // The id and both score changes are stored before the request goes out, so they are in place
  // when the reply handler turns to StrategyData. The request is sent even when there is no
  // StrategyData.
  if (StrategyData* hub = BattleServices::current().strategy) {
    hub->replayer_id = r.replayer_id;
    hub->leftAddScore = r.left_rank_change;
    hub->rightAddScore = r.right_rank_change;
  }
  pro_battle_record::CSeeReplayer request;
  request.set_replayer_id(r.replayer_id);
  kitSend(game_cmd::CSeeReplayer, request);
}

void PVPReplayInfoLayer::sendPVPResultCallback() { MoveMessage::show(kitText("strategyui", "send_pvp_result_succes")); }

}  // namespace app
