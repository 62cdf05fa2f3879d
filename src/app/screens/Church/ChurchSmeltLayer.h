#pragma once

#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/Table.h"
#include "app/screens/kit/UILayer.h"
#include "pro_item.pb.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace app {

// The church's smelter (layout "ChurchUIall/ChurchUIView_smelt"): a list of smelt targets, the
// materials of the chosen target from the bag, six slots taking whole batches of up to six
// materials, the yield (batches x the target's products per batch), one-key fill, one-key and
// per-slot add and remove (press and hold repeats), and the smelt request. A reply, refused or
// not, rebuilds the materials from the bag and empties the slots.
class ChurchSmeltLayer : public UILayer {
 public:
  static constexpr int kSlots = 6;
  static constexpr float Long_Press_Time = 0.5f;
  static constexpr float Each_Time = 0.02f;
  static constexpr float kSlotMove = 0.3f, kSlotShrink = 0.3f;
  static constexpr float kFillHeight = 118;

  // A material of the chosen target: what the bag holds, then the amount chosen for a slot.
  struct Material {
    std::int64_t item_id = 0;
    Define::Item_Type item_type = Define::Item_Type::ITEM;
    std::int64_t number = 0;
    std::int64_t needed_type = 0;
    std::int64_t need_number = 1;
  };
  enum Hold { kOneKeyAdd, kOneKeyRemove, kSlotAdd, kSlotRemove, kHolds };

  ChurchSmeltLayer();

  void onEnter() override;

  void selectedTarget(int index);
  // A tap on a material cell (index into the material list, 0-based).
  void tapMaterial(std::size_t index);
  void selectedMaterial(int slot);
  void oneKeyPlusCenterView();
  // One step of an add or a remove: for the selected slot, or with `all` for every slot.
  void plusUpdateCenterView(bool all);
  void minusUpdateCenterView(bool all);
  void pressHold(Hold hold);
  void releaseHold(Hold hold, bool cancelled);
  void smeltSendMessage();
  void tick(float dt);

  // The bag section of a smelt type code (5 prop, 6 equipment, 1 chip, 7 treasure).
  static Define::Item_Type itemTypeOf(std::int64_t code);
  // Whole batches of a chosen amount.
  static std::int64_t batchesOf(const Material& m) { return m.need_number > 0 ? m.number / m.need_number : 0; }

  int targetIndex() const { return target_cell_index_; }
  int selectedSlot() const { return select_material_index_; }
  const std::vector<Material>& materials() const { return bag_data_; }
  std::optional<std::size_t> slot(int index) const { return select_material_data_[static_cast<std::size_t>(index - 1)]; }
  std::int64_t yield() const;
  bool smeltEnabled() const { return smelt_enabled_; }
  bool buttonBright(const char* name) const;
  UiMap& targetCell(int index) { return target_cells_[static_cast<std::size_t>(index - 1)]; }
  UiMap& materialCell(std::size_t index) { return material_cells_[index]; }
  UiMap& slotCell(int index) { return slot_cells_[static_cast<std::size_t>(index - 1)]; }
  int targetCount() const { return static_cast<int>(targets_.size()); }

 private:
  bool targetOpen(int index) const;
  std::string openText(int index) const;
  void initBagData();
  void updataBagView();
  void initCenterView(bool resetSelection);
  void updateCenterView();
  void updateData();
  void initSingleMaterial();
  void smeltButtonState();
  bool isCheckVacancy();
  void selectedBag(std::size_t material);
  void removeMeteriald(int slot);
  std::int64_t owned(const Material& m) const;
  void drawSlot(int index);
  void markMaterial(std::size_t material, bool marked);
  void onReply(const pro_item::SMeltingItem* msg);
  void playKP(std::vector<int> slots, std::size_t next);

  std::vector<std::vector<Row>> targets_;
  std::vector<UiMap> target_cells_, material_cells_;
  std::array<UiMap, kSlots> slot_cells_;
  std::vector<Material> bag_data_;
  std::vector<std::size_t> first_six_;
  std::array<std::optional<std::size_t>, kSlots> select_material_data_{};
  int select_material_index_ = 1;
  int target_cell_index_ = 0;
  std::int64_t targetItem_number_ = 0;
  bool smelt_enabled_ = false;
  std::array<bool, kHolds> holding_{};
  std::array<bool, kHolds> bright_{};
  float since_repeat_ = 0, held_ = 0;
  bool is_init_center_view_ = true;
};

}  // namespace app
