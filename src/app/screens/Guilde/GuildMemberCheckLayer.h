#pragma once

#include "app/records/DataCenter/DyGuild.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace app {

// The hall's third tab: the pending join requests with accept and refuse, both for all of
// them, and the automatic acceptance from a level (1 to 99; the chairman's alone). The level
// steps once on a touch and again every half second while held. The tab's copy of the
// setting and the state's change only when the server accepts; a refusal shows its code.
class GuildMemberCheckLayer : public engine::Node {
 public:
  static constexpr float kRowH = 80, kRowTop = 40;
  static constexpr float kRepeatSeconds = 0.5f;

  GuildMemberCheckLayer();
  void onEnter() override;
  void onExit() override;

  void updateUI();
  void updateAuto();
  void onPlus();
  void onMinus();
  void updateMemberList(const std::vector<GuildJoinRequest>* joiners);
  void acceptOne(std::int64_t player_id, bool is_accept);
  void acceptAll(bool is_accept);
  void tapAuto();
  void tick(float dt);

  int limitLevel() const { return limit_level_; }
  int autoCopy() const { return auto_accept_level_; }
  UiMap& map() { return map_; }
  std::vector<UiMap>& rows() { return rows_; }

 private:
  UiMap createCell(const GuildJoinRequest& join);
  void holdButton(const char* name, bool plus);

  UiMap map_;
  int limit_level_ = 1;
  int auto_accept_level_ = -1;
  std::optional<int> asked_auto_;
  std::optional<std::vector<GuildJoinRequest>> join_reqs_;
  std::vector<UiMap> rows_;
  bool plusHeld_ = false, minusHeld_ = false;
  float held_ = 0;
  std::vector<std::function<void()>> undo_;
};

}  // namespace app
