#pragma once

#include "PlayerGoods.h"
#include "SampleLineup.h"
#include "ServerDay.h"
#include "ServerRules.h"

#include "common.pb.h"
#include "pro_battle_record.pb.h"
#include "pro_treasure.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class LineupService;
class TableStageBattles;

// Treasure robbing: the opponents who may be robbed of a fragment (sample players and robots,
// each with a chance grade), a rob fought here on the server's seed (2 vigor, experience and
// gold pushed before the reply; a won rob takes the fragment when the chance draw allows), the
// five-times rob of a robot and the one-key rob of a treasure's missing fragments, combining a
// full set of fragments into the treasure, the rob tasks (daily, reset at the server's
// midnight) and the truce items, which protect the player for a while. The rights the client
// only shows (vigor, the five-times and one-key levels, task targets, the truce price) hold
// here too. The chance draws follow the server's seed, so a fixed seed gives a fixed run.
class TreasureRobService {
 public:
  struct Battles {
    const TableStageBattles* tables = nullptr;  // null: robs are refused
    LineupService* lineup = nullptr;
    std::function<std::int64_t()> nextSeed;
  };
  struct Opponent {
    pro_treasure::RobOpponent entry;
    SampleLineup lineup;
  };
  static constexpr std::int64_t kSmallTruce = 10006, kLargeTruce = 10011;

  // The sample player (`samplePlayer`) holds two of the three fragments of the first fixed
  // treasure and one small truce item.
  TreasureRobService(pro_common::PlayerInfo& player, const pro_common::VipInfo& vip, PlayerGoods& goods,
                     const std::string& tablesFolder, const ServerRules& rules, std::function<std::int64_t()> clock, Battles battles,
                     bool samplePlayer);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  // The state, for tests.
  std::int64_t truceEnd() const { return truceEnd_; }
  void setTruceEnd(std::int64_t end) { truceEnd_ = end; }
  const std::vector<pro_treasure::TreasureTask>& tasks();
  void setTaskProgress(int configId, int number);
  const std::vector<Opponent>& opponents() const { return opponents_; }
  int robs() const { return robs_; }
  // Whether the player would beat the opponent at `index` of the last list on `seed`; nothing
  // without a list entry or battle tables.
  std::optional<bool> wouldWin(int index, std::int64_t seed) const;

 private:
  ServerRules rules_;  // the server's own numbers of play
  void rewardList(const Send& send);
  void combine(std::string_view body, const Send& send);
  void robList(std::string_view body, const Send& send);
  void rob(std::string_view body, const Send& send);
  void fastRob(std::string_view body, const Send& send);
  void autoRob(std::string_view body, const Send& send);
  void claim(std::string_view body, const Send& send);
  // A truce item used (bought with diamonds when none is held); false for other props.
  bool useTruce(std::string_view body, const Send& send);

  // One rob of `opponent` for `piece`: the battle, the chance draw, the vigor, experience, gold,
  // the flip-card reward and the fragment on success, all pushed; the task count raised.
  // Nothing when the battle cannot be fought.
  struct Robbed {
    pro_treasure::RobResult result;
    pro_battle_record::BattleReplay replay;
  };
  // `endsTruce`: the rob breaks the robber's own truce.
  std::optional<Robbed> robOnce(const Opponent& opponent, std::int64_t piece, bool endsTruce, const Send& send);
  // A robot row for a player with the five-times right: robbed once or five times, it leaves
  // the robber's truce standing.
  bool mayRobFiveTimes(const Opponent& opponent) const;
  std::vector<fight::HeroRecord> ownSide() const;
  void makeOpponents(std::int64_t piece);
  bool isFragment(std::int64_t item) const;
  std::vector<std::int64_t> fragmentsOf(std::int64_t treasure) const;
  std::int64_t constant(const char* key) const;
  void countTask(int condition);
  void newDay();

  pro_common::PlayerInfo& player_;
  const pro_common::VipInfo& vip_;
  PlayerGoods& goods_;
  std::function<std::int64_t()> clock_;
  Battles battles_;
  nlohmann::json props_, treasures_, taskRows_, constants_, levels_;
  ServerDay day_;
  std::vector<pro_treasure::TreasureTask> tasks_;
  std::vector<Opponent> opponents_;
  std::int64_t listPiece_ = 0;
  std::int64_t truceEnd_ = 0;
  int robs_ = 0;
  int lists_ = 0;
};

}  // namespace devserver
