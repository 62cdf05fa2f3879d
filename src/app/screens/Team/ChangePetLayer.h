#pragma once

#include "app/screens/kit/PetRowsPicker.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace app {

// The pet picker of one lineup slot (1-6 battle, 7-14 reinforcements): the idle pets that may
// stand there, best first, each with the bonds it would bring and its partner pair. A choice
// sends CSaveFormation and closes the popup; the formation controller applies the reply.
class ChangePetLayer : public PetRowsPicker {
 public:
  // Opens the picker on the running scene.
  static std::shared_ptr<ChangePetLayer> open(int slot);
  explicit ChangePetLayer(int slot);

  // Sends the choice of pet `id` for the slot.
  void OnChange(std::int64_t id);

 protected:
  std::vector<std::int64_t> listedPets() override;
  void fillRow(UiMap& row, std::int64_t id, int index) override;

 private:
  // The tutorial's hand on the first row's button, once that row is there.
  void checkGuide(engine::Node* button, std::int64_t first);

  int slot_;
};

}  // namespace app
