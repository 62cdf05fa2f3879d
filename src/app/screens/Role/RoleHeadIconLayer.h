#pragma once

#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiMap.h"

#include "engine/base/Vec2.h"
#include "player.pb.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace app {

class ConfigData;
class DyDataManager;
class DyMaster;

// The head icons offered: the st_master icon of every master, then the st_hero icon of every
// owned pet, in the order the records are kept, duplicates kept.
std::vector<int> headIconList(const ConfigData& config, const DyMaster* masters, const DyDataManager& data);

// Six to a row, cells 110 x 100. The list is as tall as its rows, or as the view when that is
// taller, with the first row at the top.
struct HeadIconGrid {
  static constexpr int kColumns = 6;
  static constexpr float kCellWidth = 110;
  static constexpr float kCellHeight = 100;
  static constexpr float kFirstX = 56;

  static float height(std::size_t count, float viewHeight);
  // The centre of cell i (from 1).
  static engine::Vec2 place(std::size_t i, std::size_t count, float viewHeight);
};

// The earlier head-icon choice: the player picks one of the offered heads and confirms it;
// on the server's yes the player's icon changes, the popup closes and a message says so.
class RoleHeadIconLayer : public UILayer {
 public:
  // `masters` may be null: the client keeps no masters of its own.
  RoleHeadIconLayer(DyDataManager* data, const DyMaster* masters);

  void select(std::size_t index);
  // Sends the choice; without one, a toast asks for it.
  void confirm();

  const std::vector<int>& icons() const { return icons_; }
  std::optional<std::size_t> selected() const { return selected_; }

 private:
  void buildList();
  void onChanged(const pro_player::SChangeIcon* msg);

  DyDataManager* data_;
  std::vector<int> icons_;
  std::optional<std::size_t> selected_;
  std::optional<int> sent_;
  std::vector<UiMap> cells_;
};

}  // namespace app
