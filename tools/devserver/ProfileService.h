#pragma once

#include "PlayerGoods.h"
#include "ServerRules.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace devserver {

// The sample player's head icon, head frames and titles. Any icon of a pet or master head is taken. A frame is worn only when owned; a title is worn
// when owned or when its activation item is held (wearing activates it), upgraded when owned
// and the next level's materials are held, and its activation item composed from its own
// materials when the title composes. Materials are taken and items granted through the goods.
class ProfileService {
 public:
  struct Title {
    int title_id = 0;
    bool owned = false;
    bool equipped = false;
    std::int64_t expiration_time = 0;
  };

  ProfileService(PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules, std::function<std::int64_t()> clock);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  int headIcon() const { return icon_; }
  // The head shown for the player: the one chosen, else the player's own character's.
  int shownHead() const;
  std::int64_t wornFrame() const { return currentFrame_; }
  const std::map<int, Title>& titles() const { return titles_; }

 private:
  void changeIcon(std::string_view body, const Send& send);
  void equipFrame(std::string_view body, const Send& send);
  void equipTitle(std::string_view body, const Send& send);
  void upgradeTitle(std::string_view body, const Send& send);
  void combineTitle(std::string_view body, const Send& send);
  // The group entry whose current title is `titleId`; null for any other title.
  Title* currentOf(int titleId, const nlohmann::json** row);
  bool holdsMaterials(const nlohmann::json& row) const;
  void takeMaterials(const nlohmann::json& row, const Send& send);

  PlayerGoods& goods_;
  std::function<std::int64_t()> clock_;
  nlohmann::json titleTable_ = nlohmann::json::array();
  nlohmann::json heroTable_ = nlohmann::json::array();
  nlohmann::json masterTable_ = nlohmann::json::array();
  int icon_ = 0;  // 0: none chosen
  std::int64_t currentFrame_ = 1;
  std::set<std::int64_t> frames_ = {1, 2, 4};
  std::map<int, Title> titles_;  // by group
};

}  // namespace devserver
