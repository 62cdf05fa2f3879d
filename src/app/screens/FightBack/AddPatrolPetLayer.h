#pragma once

#include "app/screens/kit/PetRowsPicker.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace app {

// The patrol's pet picker: every owned pet that may patrol (never food pets nor the player's
// own character) whose species is not on patrol anywhere, lineup pets included, highest power
// first. A row's button hands the pet's unique id to the callback and closes the picker; at
// tutorial step 202 the first row's button carries the pointer.
class AddPatrolPetLayer : public PetRowsPicker {
 public:
  using Callback = std::function<void(std::int64_t uniqueId)>;

  AddPatrolPetLayer(Callback callback, std::vector<std::int64_t> patrolling);
  static std::shared_ptr<AddPatrolPetLayer> show(Callback callback, std::vector<std::int64_t> patrolling);

  // Picks pet `id` as its row's button does.
  void pick(std::int64_t id);
  // Over the territory popup that opens it.
  int defaultZOrder() const override { return 30; }

 protected:
  std::vector<std::int64_t> listedPets() override;
  void fillRow(UiMap& row, std::int64_t id, int index) override;

 private:
  Callback callback_;
  std::vector<std::int64_t> patrolling_;
};

}  // namespace app
