#pragma once

#include "PlayerGoods.h"
#include "ServerDay.h"
#include "pro_tollgate.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

// The sample player's daily stages: per type the tries left today (2 to start) and the highest
// degree cleared. A start is refused below the degree's level, above the playable degree or
// without tries; a won first clear of a degree costs no try and opens the next one, any other
// win costs one; a lost battle changes nothing.
class DailyStageService {
 public:
  struct Progress {
    int remain_times = 2;
    int last_finished_tollgate = 0;
  };
  // Whether the saved lineup wins against a monster group on a seed; nothing when it cannot be
  // fought.
  using Battle = std::function<std::optional<bool>(int monsterGroup, std::int64_t seed)>;

  DailyStageService(PlayerGoods& goods, const std::string& tablesFolder, std::function<int()> playerLevel, Battle battle,
                    std::function<std::int64_t()> nextSeed);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  const std::map<int, Progress>& progress() const { return progress_; }
  std::map<int, Progress>& progress() { return progress_; }
  // The progress of every type played so far, as the stage data carries it at login.
  void addProgressTo(pro_tollgate::STollgateData& data);
  // The server's clock: at its midnight every type's tries start again (the degrees stay).
  void setClock(std::function<std::int64_t()> clock) { day_.setClock(std::move(clock)); }

 private:
  void start(std::string_view body, const Send& send);
  void startDayIfNew();

  PlayerGoods& goods_;
  nlohmann::json dailyTable_;
  std::function<int()> playerLevel_;
  Battle battle_;
  std::function<std::int64_t()> nextSeed_;
  std::map<int, Progress> progress_;
  ServerDay day_;
};

}  // namespace devserver
