#pragma once

#include "app/screens/kit/ImageCheckBox.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace app {

// What a kind of pet is, owned or not: head, name, aptitude and description, partner and skills,
// breakthrough talents, ball awakening effects and bonds on four tabs, and a road to where the
// pet is found.
class PetDetailsLayer : public UILayer {
 public:
  static constexpr int kTabs = 4;

  // The popup over the running scene, without callback.
  static std::shared_ptr<PetDetailsLayer> show(std::int64_t staticId);
  // `closed`, when given, runs once after the popup has left.
  explicit PetDetailsLayer(std::int64_t staticId, std::function<void()> closed = {});

  int tab() const { return tabs_ ? tabs_->select_index : 0; }
  void selectTab(int tab);
  std::int64_t petId() const { return petId_; }
  int bondCells() const { return bondCells_; }

 private:
  void fill();
  void fillPetPage(const class Row& pet);
  void fillBonds(std::int64_t combinationId);

  std::int64_t petId_ = 0;
  std::function<void()> closed_;
  ImageCheckBox::GroupPtr tabs_;
  int bondCells_ = 0;
};

}  // namespace app
