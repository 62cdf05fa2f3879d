/*
 * Runs the melee screen, where one battle passes through several server replies. A tap on search
 * sends CSearchRival; the answer stores the opponent and shows a result text, and once that has
 * faded CEnterFight goes out. Its reply carries a recorded battle, which is parsed and handed to
 * gotoPVPBattle. The figures on screen live in the shared StrategyData, so the reply handlers
 * write there first and then call updateContent. The buy dialog only sends a request, and the
 * reply handler updates diamonds and counts. The season countdown runs beside all this on a
 * one-second timer.
 */
#include "app/screens/Strategy/DaluandouLayer.h"
#include "app/screens/Strategy/StrategyScreenKit.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelFileUtils.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/Team_Data.h"
#include "app/records/Launch/OpenConfig.h"
#include "app/records/Strategy/MeleeRules.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/records/Strategy/StrategyModes.h"
#include "app/records/Strategy/StrategyReplay.h"
#include "app/records/Team/TeamEditRequests.h"
#include "app/records/Tollgate/StoredReplay.h"
#include "app/roads/BattleServices.h"
#include "app/roads/BattleStarts.h"
#include "app/roads/HomeServices.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/Roads.h"
#include "app/roads/TeamRoads.h"
#include "app/screens/Strategy/PVPReplayInfoLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_arena.pb.h"
#include "pro_formation.pb.h"
#include "pro_shop.pb.h"

namespace app {

namespace {

namespace rules = melee_rules;
constexpr int kNoFight = 2;  // SEnterFight: the fight could not be made
// Codes of SBuyAccordNum that get a message of their own; other failures go to kitShowError.
constexpr int kNoPurchaseLeft = 1, kTooFewDiamonds = 2;
// First key into st_consume; the second is the number of purchases already made.
constexpr int kMeleeConsume = 102;
constexpr const char* kSearchMovement = "chilunxuanzhuan";

using strategy_screen_kit::setText;

// A team counts only with both a master and at least one hero; tapSearch refuses to search without
// it.
bool hasTeam(const StrategyData& data) { return data.teamInfo.master_id && !data.teamInfo.pvp_team_hero_data.empty(); }

// Optional fields the message lacks keep the defaults of PvpTeamInfo, so the result can be
// incomplete and callers may have to check it.
PvpTeamInfo teamOf(const pro_formation::PVPTeamData& data) {
  PvpTeamInfo team;
  if (data.has_master_id()) team.master_id = data.master_id();
  if (data.has_master_link()) team.master_link = data.master_link();
  for (const auto& hero : data.pvp_team_hero_data()) team.pvp_team_hero_data.push_back({hero.hero_id(), hero.hero_pos()});
  return team;
}

// The search animation: its wheels turn while a search runs.
void playSearch(UiMap& ui, bool on) {
  auto* search = dynamic_cast<engine::ArmatureNode*>(ui.find("TX_daluandou_search"));
  if (!search) return;
  if (on) search->animation().play(kSearchMovement);
  else search->animation().stop();
}

}  // namespace

// Looked up afresh on each call and possibly null, which is why the callers test it before use.
StrategyData* DaluandouLayer::hub() const { return BattleServices::current().strategy; }

DaluandouLayer::DaluandouLayer() {
  setName("DaluandouLayer");
  buildLayout("StrategyUIall/StrategyUIView_Daluandou");
  // The mode stays recorded in the shared data until the back button sets it to MAP_TYPE_NONE.
  if (StrategyData* data = hub()) data->map_type = StrategyData::MAP_TYPE_PVP;
  if (auto* result = uimap_.find("Node_searchResult")) result->setVisible(false);
  playSearch(uimap_, false);
  if (auto* head = dynamic_cast<engine::ImageView*>(uimap_.find("Image_headIcon_01")))
    if (DyDataManager* model = kitModel())
      head->setImage(IconPath::heroHeadRoundIcon(static_cast<int>(model->roleData().player_info().icon_id)));

  onRelease(uimap_.find("Button_back"), true, [this] {
    if (StrategyData* data = hub()) data->map_type = StrategyData::MAP_TYPE_NONE;
    closeWithEffect();
  });
  if (engine::Node* help = uimap_.find("Button_help"))
    TipUIHelper::registTextTip(*help, kitText("strategyui", "tip_string"), "");
  const bool ranking = QelInit::isRunning() && OpenConfig::stored(global::QelFileUtils()).value_or(OpenConfig{}).rank;
  // Without the ranking its row holds the store on the left and the records on the right.
  engine::Node* board = uimap_.find("Button_seasonLeaderboard");
  engine::Node* store = uimap_.find("Button_store");
  engine::Node* records = uimap_.find("Button_fightRecord");
  if (!ranking && board && store && records) {
    board->setVisible(false);
    // The store must move first: it takes the place of the records button, which the next line
    // changes. With board at A, store at B and records at C, the store ends at C and the records
    // at A.
    store->setPosition(records->position());
    records->setPosition(board->position());
  }
  onRelease(uimap_.find("Button_adjustTeam"), true, [this] { editTeam(); });
  onRelease(uimap_.find("Button_searchOpponent"), true, [this] { tapSearch(); });
  onRelease(uimap_.find("Button_store"), true, [] { Roads::shared().take("StoreLayer", kArenaStore); });
  onRelease(uimap_.find("Button_fightRecord"), true, [] { kitSend(game_cmd::CGetPVPReplayer, pro_arena::CGetPVPReplayer()); });
  onRelease(uimap_.find("Button_seasonLeaderboard"), true, [] { PopupRegistry::shared().show("RankLayer", kRankBoard); });

  whileShown([this] {
    // A missing reply goes on as an empty message, so prepareEnterPVP still runs and its follow-up
    // stops the wheels.
    return kitOnReply(game_cmd::SSearchRival, [this](const pro_arena::SSearchRival* reply) {
      if (reply) prepareEnterPVP(*reply);
      else prepareEnterPVP(pro_arena::SSearchRival());
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SGetPVPReplayer, [this](const pro_arena::SGetPVPReplayer* reply) {
      // No reply and an empty list are treated alike: a message appears and no popup is opened.
      if (reply == nullptr || reply->pvp_replayer_data_size() == 0) {
        MoveMessage::show(kitText("strategyui", "no_battle_record"));
        return;
      }
      std::vector<PvpReplayServerRecord> list;
      for (const auto& r : reply->pvp_replayer_data())
        list.push_back({r.replayer_id(), r.left_player_id(), r.left_name(), r.left_level(), r.left_icon(), r.right_name(),
                        r.right_level(), r.right_icon(), r.result(), r.left_rank_change(), r.right_rank_change()});
      if (StrategyData* data = hub()) data->setReplayerData(list);
      addChild(std::make_shared<PVPReplayInfoLayer>(list));
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SGetPVPTeamInfo, [this](const pro_arena::SGetPVPTeamInfo* reply) {
      if (reply == nullptr) return;
      if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
      const PvpTeamInfo team = teamOf(reply->pvp_team_data());
      // An incomplete team is dropped here, so it can't replace the one already held.
      if (team.master_id && !team.pvp_team_hero_data.empty())
        if (StrategyData* data = hub()) data->setPVPTeamInfo(team);
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SEditTeam, [this](const pro_formation::SEditTeam* reply) {
      if (reply == nullptr) return;
      if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
      // Score, rank and power come with the edited team, so both are stored before the redraw
      // below reads them.
      if (StrategyData* data = hub()) {
        data->setBasicInfo(reply->score(), reply->rank(), reply->power());
        data->setPVPTeamInfo(teamOf(reply->pvp_team_data()));
      }
      updateContent();
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SEnterFight, [this](const pro_arena::SEnterFight* reply) {
      if (reply) onFight(*reply);
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SBuyAccordNum, [this](const pro_shop::SBuyAccordNum* reply) {
      StrategyData* data = hub();
      if (reply == nullptr || data == nullptr) return;
      if (reply->ret() == error_message::SUCCESS) {
        // The price row must be read before currentBuytimes goes up. If two purchases were made
        // before this one, row 2 is reported as paid; the count then becomes 3, the row the next
        // dialog will quote.
        const Row price = kitDoubleRow("st_consume", kMeleeConsume, data->currentBuytimes);
        if (auto& purchase = HomeServices::current().onPurchase) purchase("pvp_point", 1, static_cast<double>(price.whole("diamond")));
        // Set rather than added: tapSearch offers the dialog only when less than one battle is
        // left, so a purchase brings the count to one.
        data->battletimes = 1;
        // The balance is taken from the reply instead of subtracting the price locally, so it
        // follows the server's figure.
        if (DyDataManager* model = kitModel()) model->roleData().player_info().diamond = reply->cur_diamond();
        ++data->currentBuytimes;
        updateContent();
      } else if (reply->ret() == kNoPurchaseLeft) {
        MoveMessage::show(kitText("strategyui", "lack_of_times"));
      } else if (reply->ret() == kTooFewDiamonds) {
        MoveMessage::show(kitText("not_enough_diamond"));
      } else {
        kitShowError(reply->ret());
      }
    });
  });
  whileShown([this] { return kitOnEvent(QelEvent::updatePVPInfo, this, [this] { updateContent(); }); });
  // A new day only redraws the figures from the shared data; the countdown isn't restarted.
  whileShown([this] { return kitOnEvent(QelEvent::DayChange, this, [this] { updateContent(); }); });
  whileShown([this] {
    return [this] {
      // The exchange empties the handle while cancelling, so a later test of countdown_ can't
      // cancel the same timer twice.
      if (countdown_) unschedule(std::exchange(countdown_, {}));
    };
  });

  updateContent();
  initContentInfo();
  // Asked for only when no complete team is held; the SGetPVPTeamInfo handler above stores the
  // answer, which a search needs.
  if (const StrategyData* data = hub(); data && !hasTeam(*data)) kitSend(game_cmd::CGetPVPTeamInfo, pro_arena::CGetPVPTeamInfo());
  openEffect();
}

// Draws whatever the shared data holds at this moment, so callers must write new values before
// calling it. Without the data the old texts stay.
void DaluandouLayer::updateContent() {
  const StrategyData* data = hub();
  if (!data) return;
  setText(uimap_, "Text_jifen_N", std::to_string(data->score));
  setText(uimap_, "Text_leaderboard_N", std::to_string(data->rank));
  setText(uimap_, "Text_fightPower_N", std::to_string(data->power));
  setText(uimap_, "Text_fenzi_N", std::to_string(data->battletimes));
}

void DaluandouLayer::initContentInfo() {
  // Ends a timer still running, as a second one would count the season down twice as fast.
  if (countdown_) unschedule(std::exchange(countdown_, {}));
  rules::ServerDate date;
  if (const StrategyData* data = hub()) date.serverDay = data->server_day;
  // When the app isn't running, weekday and time keep the defaults of ServerDate and the clock
  // isn't touched.
  if (QelInit::isRunning()) {
    const auto& clock = global::ServerTime();
    const auto now = clock.getDate();
    date.weekday = clock.dayOfToday();
    date.hour = now.hour;
    date.minute = now.min;
    date.second = now.sec;
  }
  count_ = rules::seasonSecondsLeft(date);
  // Draws the first text at once instead of leaving it blank for a second. The call also takes one
  // second off, so the timer's first tick shows the next value.
  tick(1);
  countdown_ = schedule([this](float elapsed) { tick(elapsed); }, {.interval = 1, .realTime = true});
}

// Shows the remaining time first and subtracts afterwards, so the text is the value from before
// this tick: with count_ at 10, it shows 10 and leaves 9.
void DaluandouLayer::tick(float elapsed) {
  setText(uimap_, "Text_seasonTime_N",
          kitText("strategyui", "pvp_season_time") + rules::timeString(count_, kitText("sevendayui", "time_string_with_day")));
  // Adding a half before the cast rounds to whole seconds: 0.98 counts as 1, and a late tick of
  // 1.6 as 2.
  count_ -= static_cast<std::int64_t>(elapsed + 0.5f);
  // Zero is still shown; the next step below it starts a new week. From 0 a one-second tick gives
  // -1, which becomes kWeek - 1, so the overshoot is kept, and fresh melee data is requested.
  if (count_ < 0) {
    count_ += rules::kWeek;
    kitSend(game_cmd::CGetPVPInfo, pro_arena::CGetPVPInfo());
  }
}

void DaluandouLayer::editTeam() {
  const StrategyData* data = hub();
  if (!data) return;
  const auto held = data->getPVPTeamInfoData();
  team_road::TeamLayerOpening opening;
  // The editor opens with the team held now, so the player changes it rather than starting empty.
  opening.cache.heroes = held.heroes;
  opening.cache.master = held.master;
  opening.cache.link = held.link;
  opening.type = team_road::Type_PVP;
  opening.parent = this;
  // Only sends the request. The new team reaches the shared data when SEditTeam answers with
  // success, so a refused edit leaves the old one in place.
  opening.callback = [](const Team_Data& team) { kitSend(game_cmd::CEditTeam, editTeamRequest(team)); };
  Roads::shared().take(team_road::TeamLayer, std::move(opening));
}

void DaluandouLayer::tapSearch() {
  const StrategyData* data = hub();
  if (!data) return;
  // Battles are checked before the team, so a player lacking both gets the buy dialog first.
  if (data->battletimes < 1) return openBuyDialog();
  if (!hasTeam(*data)) return MoveMessage::show(kitText("strategyui", "adjust_strategy_team"));
  // The wheels keep turning until the follow-up in prepareEnterPVP stops them.
  playSearch(uimap_, true);
  kitSend(game_cmd::CSearchRival, pro_arena::CSearchRival());
}

// Shows the outcome of a search, found or not, then cleans up. Only a found opponent leads on to
// CEnterFight, and that waits until the text has faded.
void DaluandouLayer::prepareEnterPVP(const pro_arena::SSearchRival& reply) {
  block_ = createUILayerEx();
  addChild(block_, kBlockZ);
  const bool found = reply.ret() == error_message::SUCCESS;
  std::string text;
  if (found) {
    // Stored now because onFight reads the opponent's name and level from here when it starts the
    // battle.
    if (StrategyData* data = hub()) data->setRightPlayerData({reply.name(), reply.level(), reply.icon()});
    text = fillText(kitText("strategyui", "search_player_success"), {reply.name()});
  } else {
    text = kitText("strategyui", "search_player_failed");
  }
  setText(uimap_, "Text_searchResult", text);
  engine::Node* result = uimap_.find("Node_searchResult");
  // The one place where a search ends: it stops the wheels and removes block_, so each path
  // through this method has to reach it.
  auto followUp = [this, found] {
    playSearch(uimap_, false);
    if (found) kitSend(game_cmd::CEnterFight, pro_arena::CEnterFight());
    if (block_) {
      block_->removeFromParent();
      block_.reset();
    }
  };
  // With no node to animate there is no sequence to call the follow-up, so it runs directly.
  if (!result) return followUp();
  // Clears what an earlier result left behind: running actions would work against the new ones,
  // and the last fade ended at opacity 0.
  result->stopAllActions();
  result->setOpacity(255);
  result->setVisible(true);
  result->setScale(0);
  // BackOut swells a little past full size before settling at 1. This action and the sequence
  // below start together, so the fade delay counts from the start of the growth, not from its end.
  result->runAction(engine::Ease::create(engine::EaseKind::BackOut, engine::ScaleTo::create(kResultShowSeconds, 1.0f)));
  result->runAction(engine::Sequence::create(engine::DelayTime::create(kResultFadeDelay),
                                             engine::FadeOut::create(kResultFadeSeconds),
                                             engine::CallFunc::create(std::move(followUp))));
}

void DaluandouLayer::onFight(const pro_arena::SEnterFight& reply) {
  StrategyData* data = hub();
  if (!data) return;
  // This code has its own message; other failures show the general error for their code.
  if (reply.ret() == kNoFight) return MoveMessage::show(kitText("strategyui", "pvp_enter_failed"));
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  if (reply.replayer_json().empty()) {
    Alert::show(kitText("strategyui", "pvp_enter_failed"), kitText("strategyui", "nont_pvp_data"));
    return;
  }
  // Parsed before anything is changed: a battle that can't be read shows the same alert as an
  // empty one and leaves the local count and score as they were.
  const auto battle = strategy_replay::parse(reply.replayer_json());
  if (!battle) {
    Alert::show(kitText("strategyui", "pvp_enter_failed"), kitText("strategyui", "nont_pvp_data"));
    return;
  }
  // The battle is used up locally only now that it can be shown. Score and rank are taken as the
  // reply gives them, while the added scores are kept apart for both sides.
  data->battletimes -= 1;
  data->score = reply.cur_score();
  data->leftAddScore = reply.add_score();
  data->rightAddScore = reply.right_add_score();
  data->rank = reply.cur_rank();
  updateContent();
  gotoPVPBattle(BattleServices::current(), *battle, {data->leftPlayer_data.name, data->leftPlayer_data.level},
                {data->rightPlayer_data.name, data->rightPlayer_data.level}, false, static_cast<int>(Define::PVP_TYPE::daluandou));
}

void DaluandouLayer::openBuyDialog() {
  const StrategyData* data = hub();
  if (!data) return;
  const DyDataManager* model = kitModel();
  // Without a player model the level falls back to 0, and the row of that level sets the
  // allowance.
  const int vip = model ? model->roleData().vip_info().vip_level : 0;
  const Row vipRow = kitRow("st_vip", vip);
  const Row priceRow = kitDoubleRow("st_consume", kMeleeConsume, data->currentBuytimes);
  // A missing vip row counts as no purchases allowed, while a missing price row is passed on as no
  // price, which ends in the message below.
  const auto purchase = rules::tryPurchase(data->currentBuytimes, vipRow ? vipRow.whole("pvp_times") : 0,
                                           priceRow ? std::optional<std::int64_t>(priceRow.integer("diamond")) : std::nullopt);
  // Without a price for the next purchase there is nothing to offer.
  if (!purchase.price) return MoveMessage::show(kitText("strategyui", "lack_of_times"));
  const std::string text = fillText(kitText("strategyui", "buy_battle_times_string"),
                                    {static_cast<long long>(*purchase.price), static_cast<long long>(purchase.made),
                                     static_cast<long long>(purchase.left)});
  // The closure holds its own copy of purchase, so the answer is judged by the figures the dialog
  // showed. No answer counts as no.
  Alert::show(kitText("strategyui", "buy_battle_times"), text, Alert::TYPE_YES_NO, [purchase](std::optional<bool> yes) {
    if (!yes.value_or(false)) return;
    // The offer appears even when the allowance is used up; the refusal comes only after a yes,
    // and nothing is sent then.
    if (!purchase.canBuy()) return MoveMessage::show(kitText("strategyui", "lack_of_times"));
    kitSend(game_cmd::CBuyAccordNum, pro_shop::CBuyAccordNum());
  });
}

}  // namespace app

namespace app::strategy_modes {

// Here hub is the scene node that takes the layer as its child, not the StrategyData returned by
// the method of that name.
void openMelee(engine::Node& hub) { hub.addChild(std::make_shared<DaluandouLayer>()); }

}  // namespace app::strategy_modes
