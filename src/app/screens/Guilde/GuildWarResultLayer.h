#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <deque>
#include <string>

namespace app {

// One fight of the player's team at a fort, as the guild-battle server reports it.
struct GuildWarFightResult {
  std::int64_t player_id = 0;
  std::string name;            // the opponent
  std::int64_t master_id = 0;  // the opponent's master
  std::int64_t my_master_id = 0;
  bool is_win = false;
};

// The fight results of the war, one after another: the fight movement, then win or lose, and
// 1 s later the next result; hidden when the queue is empty. Made once, never removed.
class GuildWarResultLayer : public UILayer {
 public:
  static constexpr const char* kFightMovement = "donghua";
  static constexpr float kPauseSeconds = 1.0f;  // the outcome shows this long before the next

  GuildWarResultLayer();
  void addShow(const GuildWarFightResult& result);
  bool showing() const { return showing_; }
  std::size_t waiting() const { return queue_.size(); }
  const GuildWarFightResult& current() const { return current_; }

 private:
  void showOne(const GuildWarFightResult& result);
  void fightEnded();
  void next();

  std::deque<GuildWarFightResult> queue_;
  GuildWarFightResult current_;
  bool showing_ = false;
  bool fighting_ = false;  // the fight movement of the result on show plays
};

}  // namespace app
