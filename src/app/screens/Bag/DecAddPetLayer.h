#pragma once

#include "app/records/Bag/DecPickerRules.h"
#include "app/screens/kit/ImageCheckBox.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <vector>

namespace app {

class DecompositionScene;

// The family of the decomposer's pickers, one per tab. A decomposition picker edits a copy of
// the host's five slots (a row's check box fills the first empty slot, its uncheck empties the
// slot that held it) and hands the whole copy back on confirm; cancel hands back nothing. A
// rebirth picker hands back the unique id of the row chosen. The candidate lists are read once,
// when the picker opens. The picker is the host's child; it only reads the host's slots and
// calls its CallBackSeleItem.
class DecAddPetLayer : public UILayer {
 public:
  // The pet decomposition picker (pets and pet chips, one tab each).
  explicit DecAddPetLayer(DecompositionScene& host);

  DecPicker member() const { return member_; }
  int tab() const { return tab_; }
  const DecomposeSlots& workingCopy() const { return working_; }
  // The entries of the current tab, in row order.
  const std::vector<DecomposeSlot>& shownEntries() const { return lists_[static_cast<std::size_t>(tab_ - 1)]; }

  void selectTab(int tab);
  // A row's check box turned on or off; a refused check turns it off again.
  void setChecked(std::size_t row, bool on);
  // A rebirth row's choice.
  void choose(std::size_t row);
  void confirm();
  void cancel();

 protected:
  DecAddPetLayer(DecompositionScene& host, DecPicker member);

 private:
  bool isRebirth() const { return member_ == DecPicker::PetRebirth || member_ == DecPicker::TreasureRebirth; }
  bool rowsOneAFrame() const { return member_ != DecPicker::Materials && member_ != DecPicker::Balls; }
  void showList();
  void addRow(std::size_t index, bool slide);
  void fillRow(UiMap& row, std::size_t index);
  void fillPet(UiMap& row, const DecomposeSlot& entry);
  void fillStack(UiMap& row, const DecomposeSlot& entry);
  void fillTreasure(UiMap& row, const DecomposeSlot& entry);
  void placeRows(std::size_t count);
  void leave(std::function<void()> handBack);

  DecompositionScene& host_;
  DecPicker member_;
  int tab_ = 1;
  DecomposeSlots working_{};
  std::vector<std::vector<DecomposeSlot>> lists_;
  std::vector<UiMap> rows_;
  ImageCheckBox::GroupPtr tabs_;
  int generation_ = 0;  // rows still to come from an earlier list are dropped
  bool leaving_ = false;
};

// Materials, two tabs: those of one equipment kind and those for every kind.
class DecAddMaterialLayer : public DecAddPetLayer {
 public:
  explicit DecAddMaterialLayer(DecompositionScene& host) : DecAddPetLayer(host, DecPicker::Materials) {}
};

// Balls.
class DecAddPetBallLayer : public DecAddPetLayer {
 public:
  explicit DecAddPetBallLayer(DecompositionScene& host) : DecAddPetLayer(host, DecPicker::Balls) {}
};

// The idle raised pets, one to be reborn.
class DecAddPet_rebirthLayer : public DecAddPetLayer {
 public:
  explicit DecAddPet_rebirthLayer(DecompositionScene& host) : DecAddPetLayer(host, DecPicker::PetRebirth) {}
};

// The unworn raised treasures, one to be reborn.
class DecAddPetBaoju_rebirthLayer : public DecAddPetLayer {
 public:
  explicit DecAddPetBaoju_rebirthLayer(DecompositionScene& host) : DecAddPetLayer(host, DecPicker::TreasureRebirth) {}
};

}  // namespace app
