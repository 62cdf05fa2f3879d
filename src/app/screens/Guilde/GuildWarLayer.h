#pragma once

#include "app/records/DataCenter/DyGuildWar.h"
#include "app/screens/kit/UILayer.h"

#include "battle_guild_war.pb.h"
#include "engine/scene/Scheduler.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace app {

class GuildBattleLink;
class GuildWarBuildingInfoLayer;
class GuildWarResultLayer;
class GuildBattleChatLayer;
struct GuildWarFightResult;

// The association fort war: the map of eight forts and their routes, the player's three war
// teams with the formation of the selected one, the two associations with their camp bonus,
// the action points and the settlement countdown. On a sign-up day it offers only the sign-up;
// on a war day, for an association that signed up, it opens the client's guild-battle link (the
// one the league war uses too), whose answers fill the war state.
// The war clock is the guild-battle server's: marches from 11:00, settlements at 12:30, 18:30
// and 21:30, the map closed from 21:30, the ranking from 21:31. A fight picked in the war report
// tab is asked for on the link and played on the battle screen as an association-war fight.
//
// The link keeps the pass code in memory only and never logs it; it connects only to the address
// of the game server's answer, and only to a port 1 to 65535.
class GuildWarLayer : public UILayer {
 public:
  static constexpr float UI_ENTER_TIME = 0.3f;
  static constexpr int kSlots = 3;
  static constexpr int kLadybirdCrawls = 8;       // its movements "pa1".."pa8"
  static constexpr float kLadybirdRest = 60.0f;   // hidden between two crawls

  GuildWarLayer();
  ~GuildWarLayer() override;
  void onEnter() override;
  void onExit() override;

  // Screen operations the war link's answers call.
  void updateTeams();
  void setTeamInfo();
  void updateFortTeamNum();
  void updateBuildColor(int fort);
  void addTeamMoveIcon(int start_id, int end_id, const std::string& name, std::int64_t master_id, std::int64_t start_time,
                       std::int64_t guild_id);
  void updateActionPoint();
  void updateBuff(int lBuff, int rBuff);
  void initWarInfoUI();
  void showResult(const GuildWarFightResult& result);
  // The settlement report over the map, with the owners of the forts.
  void showTimeReult(const std::vector<std::pair<int, std::int64_t>>& forts);
  void updateBuildingBtnState();

  // The player's own operations.
  void selectSlot(int slot);
  void openTeamLayer();
  void buildingBtnTouched(int fort);
  void askWarState();
  void openBuilding(int fort);
  void tapSignUp();
  // Sends on the war link: the alert `connect_closed` (whose OK closes the screen) while it is
  // down; nothing without a link.
  void sendMessage(std::uint32_t cmd, const google::protobuf::Message* msg);

  // The war clock at `now` seconds of the guild-battle day.
  void initTimer();
  void outOfTime();
  void onEnterBackground();
  void onBackToForeground();
  void weatchReplay();

  // The answers of the war link (also fed by tests).
  void onWarState(const battle_guild_war::SGvGData* msg);
  void onMove(const battle_guild_war::SMoveTeam* msg);
  void onFortTeams(const battle_guild_war::SFortTeams* msg);
  void onResults(const battle_guild_war::SResultList* msg);
  void onRank(const battle_guild_war::SGvGPlayerRank* msg);
  void onFightResult(const battle_guild_war::SGvGFightResult* msg);
  void onSettlement(const battle_guild_war::SGvGSettlement* msg);
  void onReplay(const battle_guild_war::SGetGvGReplay* msg);

  static const std::vector<int>& btn_maps(int fort);

  int selected() const { return select_team_index_; }
  bool started() const { return is_start_; }
  GuildBattleLink* link() const { return link_.get(); }
  GuildWarBuildingInfoLayer* buildingInfo() const { return buildingInfo_.get(); }
  GuildWarResultLayer* resultLayer() const { return result_.get(); }
  engine::Node* marches() const { return marches_.get(); }
  int countdown() const { return countdown_; }
  bool background() const { return is_background_; }
  int ladybirdCrawl() const { return ladybird_; }

 private:
  void initUI();
  void initHUD();
  void onShow();
  void initBattleNet();
  void teardown();
  void startLadybird(int movement);
  int clockNow() const;

  int select_team_index_ = 0;
  int target_building_index_ = 0;
  int moving_number_ = 0;
  int setting_number_ = 0;  // the slot of the lineup last sent: its answer belongs to it
  Team_Data target_team_data_;
  bool is_start_ = false;
  bool is_background_ = false;
  bool tornDown_ = false;
  int countdown_ = 0;
  int ladybird_ = 0;
  std::unique_ptr<GuildBattleLink> link_;
  bool sendRefused_ = false;  // a request found the link down: its alert's OK closes the screen
  std::shared_ptr<GuildWarBuildingInfoLayer> buildingInfo_;
  std::shared_ptr<GuildWarResultLayer> result_;
  std::shared_ptr<engine::Node> chat_;
  std::function<void()> showChat_;  // slides the chat panel in
  std::shared_ptr<engine::Node> marches_;
  engine::TimerHandle clockTimer_{};
};

}  // namespace app
