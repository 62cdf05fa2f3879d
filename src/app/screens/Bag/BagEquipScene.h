#pragma once

#include "app/screens/Bag/GearListScene.h"
#include "app/screens/Bag/GearLists.h"

#include <optional>
#include <vector>

namespace app {

// The equipment of the six battle slots, and the jumps into its enhance, rank-up and awaken
// screens, which return here with the piece they worked on selected.
class BagEquipScene : public GearListScene {
 public:
  BagEquipScene(MyApp& app, std::string name);

  const std::vector<gear_list::EquipItem>& equips() const { return Equips_; }
  const std::optional<gear_list::EquipItem>& selected() const { return target_item_; }
  void setSelectedData(std::optional<std::size_t> index);
  // A growth screen's jump for the selected piece (nothing without a selection).
  void jump(int navigationId);

 protected:
  void build() override;
  std::vector<Slide> slides() const override;

 private:
  std::vector<gear_list::EquipItem> Equips_;
  std::optional<gear_list::EquipItem> target_item_;
  UiMap big_;
};

}  // namespace app
