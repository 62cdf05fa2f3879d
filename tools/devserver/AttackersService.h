#pragma once

#include "PlayerGoods.h"
#include "ServerDay.h"

#include <nlohmann/json.hpp>

#include "pro_strike.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// The strategy hub's attackers: monster groups led by a boss with several HP bars that stay two
// hours. The player holds crystals (at most five, one back every two hours since the last
// recovery, or one from the crystal item 30028); every battle start and every roll takes one.
// A battle's damage (the client's `CEndStrike` report) comes off the attacker's HP; one whose
// HP is gone is removed (and the removal pushed). The roll crushes an own attacker never fought
// for honour (10 a quality grade). Attackers fought and not shared can be shared with the
// league (the association), whose members' shared attackers are listed too. The day's honour
// and the honour rewards claimed (`st_strike_reward`, by threshold) start again at midnight.
class AttackersService {
 public:
  static constexpr int kCrystalCap = 5;
  static constexpr std::int64_t kRecoverSeconds = 2 * 3600;
  static constexpr std::int64_t kLifetime = 2 * 3600;
  static constexpr int kCrystalItem = 30028;
  static constexpr int kHonorPerQuality = 10;

  struct Strike {
    pro_strike::StrikeData record;  // as the client gets it
    bool own = true;
  };

  AttackersService(const pro_common::PlayerInfo& player, PlayerGoods& goods, const std::string& tablesFolder,
                   std::function<std::int64_t()> clock, std::function<bool()> inLeague);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  // The battle report of the attacker chosen by the last battle start.
  void ended(std::string_view body, const Send& send);

  int crystal();
  std::int64_t honor() const { return honor_; }
  std::int64_t claimed() const { return claimed_; }
  const std::vector<Strike>& strikes() const { return strikes_; }
  void setCrystal(int crystal) { crystal_ = crystal; }
  // Adds an attacker of that config row for the player (own) or shared by a league member.
  pro_strike::StrikeData& addStrike(int configId, bool own, std::int64_t age = 600);

 private:
  void rollDay();
  void recover();
  void data(const Send& send);
  void shared(const Send& send);
  void share(std::string_view body, const Send& send);
  void finish(std::string_view body, const Send& send);
  void start(std::string_view body, const Send& send);
  void claim(std::string_view body, const Send& send);
  bool useCrystalItem(std::string_view body, const Send& send);
  void pushCrystal(const Send& send);
  Strike* find(std::int64_t id);
  bool alive(const Strike& strike) const;
  // HP of one bar and the bar count of the attacker's boss (the tables' monster group).
  std::pair<std::int64_t, int> bars(int configId) const;

  const pro_common::PlayerInfo& player_;
  PlayerGoods& goods_;
  std::function<std::int64_t()> clock_;
  std::function<bool()> inLeague_;
  nlohmann::json strikeTable_, groups_, monsters_, heroes_, rewards_, rewardLists_;
  ServerDay day_;
  int crystal_ = 3;
  std::int64_t lastRecover_ = 0;
  std::int64_t honor_ = 120;
  std::int64_t claimed_ = 0;
  std::int64_t nextId_ = 5001;
  std::optional<std::int64_t> fighting_;
  std::vector<Strike> strikes_;
};

}  // namespace devserver
