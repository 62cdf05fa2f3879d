#pragma once

#include "app/screens/kit/UILayer.h"

#include "engine/event/EventDispatcher.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace app {

// The battle-position editor: the six battle places with the pet standing on each; a pet is
// dragged onto another place (a swap, or a move onto a free place). Place 5, the main pet's,
// never moves. Yes sends the whole arrangement; the records change on the server's acceptance.
class FormationLayer : public UILayer {
 public:
  static constexpr int kMainPlace = 5;
  struct Entry {
    int position = 0;  // formation slot of the pet on this place, 0 = none
    std::int64_t hero_unique_id = 0;
    std::int64_t icon_id = 0;
  };

  static std::shared_ptr<FormationLayer> open();
  FormationLayer();
  void onEnter() override;
  void onExit() override;

  const std::array<Entry, 7>& places() const { return data_; }  // index 1 to 6
  void changeFormationData(int a, int b);
  // The drag, by design points: lifting takes a pet from the place hit, dropping puts it on the
  // place hit (or back when none). False when nothing was lifted.
  bool lift(engine::Vec2 point);
  void drop(engine::Vec2 point);
  void SaveData();

 private:
  int hitPlace(engine::Vec2 point, bool report) const;
  void drawPlace(int place);

  std::array<Entry, 7> data_{};
  int armIndex_ = 0;
  engine::ListenerRegistration touches_;
};

// The treasure picker of the selected slot's attack (1) or defence (2) place: the free
// treasures of that kind, or all of them with the worn ones unselectable, best first.
class ChangeBaojuLayer : public UILayer {
 public:
  static std::shared_ptr<ChangeBaojuLayer> open();
  ChangeBaojuLayer();
  void onEnter() override;

  // 1 the free treasures, 2 all of the kind.
  const std::vector<std::int64_t>& list(int which) const { return which == 1 ? free_ : all_; }
  void showList(int which);
  void OnChange(std::int64_t id);
  // Bonds of the selected slot's pet the treasure would satisfy (rows of types 5 to 7).
  int bondCount(std::int64_t treasureId) const;

 private:
  void addRow(std::int64_t id, int row);

  int kind_ = 1;
  int shown_ = 1;
  std::vector<std::int64_t> free_, all_;
};

// The current basic and advanced attributes of one owned pet.
class PetShowAllAttrLayer : public UILayer {
 public:
  static std::shared_ptr<PetShowAllAttrLayer> open(std::int64_t petId);
  explicit PetShowAllAttrLayer(std::int64_t petId);
};

// Every bond of one lineup pet, each met bond's name and text in green; the decision is the
// data model's bond evaluator, as on the lineup screen.
class PetCombinationDetailedLayer : public UILayer {
 public:
  static std::shared_ptr<PetCombinationDetailedLayer> open(std::int64_t petId);
  explicit PetCombinationDetailedLayer(std::int64_t petId);

  // Met state of each row, in table order.
  const std::vector<bool>& met() const { return met_; }

 private:
  std::vector<bool> met_;
};

}  // namespace app
