#pragma once

#include "app/UILayer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace app {

// The pet picker of one lineup slot (1-6 battle, 7-14 reinforcements): the idle pets that may
// stand there, best first, each with the bonds it would bring and its partner pair, one row
// added per frame. A choice sends CSaveFormation and closes the popup; the formation controller
// applies the reply.
class ChangePetLayer : public UILayer {
 public:
  static constexpr float kRowStep = 110;
  static constexpr float kMinInnerHeight = 478;

  // Opens the picker on the running scene.
  static std::shared_ptr<ChangePetLayer> open(int slot);
  explicit ChangePetLayer(int slot);

  void onEnter() override;
  void onExit() override;

  const std::vector<std::int64_t>& pets() const { return pets_; }
  int rowsBuilt() const { return curIndex_; }
  // Sends the choice of pet `id` for the slot.
  void OnChange(std::int64_t id);

 private:
  void addCell();
  void CreateCell(std::int64_t id, int row);
  // The tutorial's hand on the first row's button, once that row is there.
  void checkGuide(engine::Node* button, std::int64_t first);

  int slot_;
  std::vector<std::int64_t> pets_;
  int curIndex_ = 0;
  bool open_ = false;
};

}  // namespace app
