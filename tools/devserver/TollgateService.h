#pragma once

#include "PlayerGoods.h"
#include "ServerRules.h"
#include "pro_tollgate.pb.h"

#include <nlohmann/json.hpp>

#include "pro_tollgate.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// The sample player's campaign progress: the stage records with their stars, tries and chests,
// and the claimed star chests of each chapter. Won stage battles are recorded here; a star chest
// or a stage chest is granted once, when its stars are reached, and refused otherwise.
class TollgateService {
 public:
  struct Stage {
    int times = 0;
    int stars = 0;
    int reset_times = 0;
    int extra_reward = -1;  // 1 claimable, 0 claimed, -1 not described yet
  };

  // Reads st_chapter, st_lair, st_tollgate and st_reward from `tablesFolder`.
  TollgateService(PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  // A won battle of a stage with that many stars: the best result stays, later wins use a try.
  void recordWin(int stage, int stars);
  // Elite stages (st_tollgate type 2) pay the elite experience; hidden elite stages (type 3) pay
  // neither experience nor gold, as their dialog shows them.
  bool isElite(int stage) const;
  bool isHidden(int stage) const;
  bool isMainLine(int stage) const;
  // The last stage of its chapter's badge lair: its first win is the chapter's clearing.
  bool isChapterLastStage(int stage) const;

  // Why a stage battle may not start now (no tries left, the day's elite fights used up, too
  // little energy, a hidden stage already won), 0 when it may.
  int startRefusal(int stage);
  // A play settled without a battle (the gold stage's quick challenge).
  void addPlay(int stage) {
    rollDay();
    ++stages_[stage].times;
  }
  // A won stage battle costs the stage's energy.
  void spendStageEnergy(int stage, const Send& send);
  // A bought-back stage starts its tries anew; false for a stage without a record.
  bool buyBackTries(int stage);
  // Other records the stage data carries (the daily stages' progress).
  void addToStageData(std::function<void(pro_tollgate::STollgateData&)> add) { addToStageData_ = std::move(add); }
  // The server's clock (epoch seconds): at a new server day every stage's tries and bought resets
  // and the day's elite fights start again; stars and chests stay.
  void setClock(std::function<std::int64_t()> clock);
  // What a won stage pays besides its lists (the level's gold and experience), as one win pays
  // it and a sweep run too; returns the gold paid.
  using WinPay = std::function<std::int64_t(int stage, const Send& send)>;
  void setWinPay(WinPay pay) { winPay_ = std::move(pay); }
  // The lists a won stage pays: `first_reward` on its first clear (`normal_reward` when it has
  // none), `normal_reward` after, and `seq_reward_1` and `seq_reward_2` on every win; an entry
  // of reward type 10 is one row of that st_reward_pool list, drawn by weight.
  std::vector<pro_common::RewardInfo> winRewards(int stage, bool firstClear);
  // The seed of the pool draws.
  void setDrawSeed(std::uint32_t seed) { draws_.seed(seed); }
  // The VIP level that decides how many resets a stage allows a day.
  void setVipLevel(std::function<int()> vipLevel) { vipLevel_ = std::move(vipLevel); }

  const std::map<int, Stage>& stages() const { return stages_; }
  // Won elite fights today; the hidden stages do not count.
  int eliteTimes() const { return eliteTimes_; }
  // Where the stage data names the first kill of a stage.
  void setFirstKills(std::function<void(int stage, pro_tollgate::TollgateData& entry)> describe) {
    describeFirstKill_ = std::move(describe);
  }
  const std::vector<int>& claimedChests(int chapter) { return chapters_[chapter]; }
  int chapterStars(int chapter) const;

 private:
  // The st_tollgate `tollgate_type` of a stage, 0 for an unknown stage.
  std::int64_t stageType(int stage) const;
  void rollDay();
  void sendStages(const Send& send) const;
  void sendChapters(const Send& send) const;
  void claimStarChest(std::string_view body, const Send& send);
  void claimAllStarChests(const Send& send);
  void claimStageChest(std::string_view body, const Send& send);
  void mopUp(std::string_view body, const Send& send);
  void resetTries(std::string_view body, const Send& send);
  int mopUpRefusal(int stage);
  int resetPrice(int stage) const;  // -1 when no reset is left today
  std::int64_t vipFunction(int function) const;
  // Grants a chest at its position when it is reached and not claimed; its rewards go to `out`.
  bool grantStarChest(int chapter, int position, std::vector<pro_common::RewardInfo>& out, const Send& send);

  PlayerGoods& goods_;
  nlohmann::json chapterTable_;
  nlohmann::json lairTable_;
  nlohmann::json stageTable_;
  nlohmann::json rewardTable_;
  nlohmann::json poolTable_;
  WinPay winPay_;
  std::mt19937 draws_{std::random_device{}()};
  std::map<int, Stage> stages_;
  std::map<int, std::vector<int>> chapters_;
  nlohmann::json constTable_;
  nlohmann::json vipFunctionTable_;
  std::int64_t mostRuns_ = 0;  // of one sweep request
  std::function<int()> vipLevel_ = [] { return 0; };
  std::function<void(pro_tollgate::STollgateData&)> addToStageData_;
  int eliteTimes_ = 0;
  std::function<std::int64_t()> clock_;
  std::int64_t day_ = 0;
  std::function<void(int, pro_tollgate::TollgateData&)> describeFirstKill_;
};

}  // namespace devserver
