#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Node;
}

namespace app {

// The pet pickers' common frame ("buzhentu/xuanze_sj"): a list of owned pets, one row
// ("buzhentu/shenjiang") added per frame from the frame after the picker enters, each sliding
// in over 0.1 s, 110 units apart in a content 110 x (rows - 1) + 120 high (at least 478). A row
// shows the pet's head, its name with "+" and its breakup level in its quality's colour and
// its level; `fillRow` adds what the picker's own rows show and do. The close button closes
// the picker without an effect.
class PetRowsPicker : public UILayer {
 public:
  static constexpr float kRowStep = 110;
  static constexpr float kMinInnerHeight = 478;

  const std::vector<std::int64_t>& pets() const { return pets_; }
  int rowsBuilt() const { return curIndex_; }

  void onEnter() override;
  void onExit() override;

 protected:
  PetRowsPicker();
  // The unique ids of the pets to list, in their order; asked once as the picker enters.
  virtual std::vector<std::int64_t> listedPets() = 0;
  // Fills the picker's own part of row `index` (from 0) for pet `id`.
  virtual void fillRow(UiMap& row, std::int64_t id, int index) = 0;

 private:
  void addCell();
  void createCell(std::int64_t id, int index);

  std::vector<std::int64_t> pets_;
  int curIndex_ = 0;
  bool open_ = false;
};

}  // namespace app
