#pragma once

#include "app/records/Bag/PetBagRules.h"
#include "app/roads/SceneView.h"
#include "app/screens/kit/ImageCheckBox.h"
#include "app/screens/kit/UiMap.h"

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace app {

class PublicTopNode;

// The pet bag: pets, pet chips and food pets in three tabs over a grid of 30 recycled head
// cells, the selected entry's panel with its growth buttons, the food pets' use, composing a
// pet from its chips and the batch sale. The lists are rebuilt on entry, a sale, a compose and
// an item use; a bag change only redraws.
class BagPetScene : public SceneView {
 public:
  enum Tab { CellType_Pet = 1, CellType_pet_chip = 2, CellType_petFood = 3 };
  static constexpr int UI_ID_Pet_SJ = 13, UI_ID_Pet_XT = 14, UI_ID_Pet_TP = 15, UI_ID_Ball_SJ = 16, UI_ID_Pet_bag = 17,
                       UI_ID_PetFood_bag = 140;
  static constexpr float kSlideSeconds = 0.2f, kSlideNext = 0.1f, kSlideDistance = 260;

  using Entry = std::variant<std::monostate, HeroData, ItemData>;

  BagPetScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  void setSeleCheckBox(int tab);
  void updateDatas();
  void updateCells();
  void setCellData(bool forced);
  void setSelectedData(std::optional<Entry> entry = std::nullopt);
  void compoundChip(bool checkPetCount = true);
  void checkGuide();

  // The in-screen sell mode, which no control of the screen enters: the grid lists what may be
  // sold, a tap marks a cell, the panel counts the marks and their price; `Buttonback` leaves.
  // Marks live on the shown cells and go whenever the window moves by a row or is redrawn.
  void OnSell();
  void OnBackSell();
  // Sale of the marked pets (food pets on the food tab) or chip stacks, after a yes.
  void OnSellPet();
  void OnSellPetChip();
  // Marks, or unmarks, every shown cell whose entry has the quality (a pet's or a chip's).
  void chooseAllPet(int quality, bool on);
  void chooseAllPetChip(int quality, bool on);
  bool selling() const { return sell_; }
  std::vector<Entry> markedEntries() const;

  int tab() const { return bag_type_; }
  // 1, 3, 5 by tab; 2, 4, 6 in the sell mode.
  int curState() const { return (bag_type_ == 1 ? 1 : bag_type_ == 2 ? 3 : 5) + (sell_ ? 1 : 0); }
  const PetBagLists& lists() const { return lists_; }
  const Entry& target() const { return target_item_; }
  std::int64_t targetChipId() const { return target_chip_id_; }
  bool ready() const { return ready_; }
  UiMap& uimap() { return uimap_; }

 private:
  std::size_t entryCount() const;
  Entry entryAt(std::size_t i) const;
  void playerOver();
  void reCreateScrollView();
  void showCapacity();
  void showPet(const HeroData* pet, bool food);
  void showChip(const ItemData* chip);
  void growth(int type, pet_bag::Growth test, const char* refusal);
  void onCompose(int ret);
  void onBackHome();
  void setSellMode(bool on);
  void showSellPanel();
  void markQuality(int quality, bool on, bool chips);
  void onChipChange();

  UiMap uimap_;
  std::shared_ptr<PublicTopNode> top_;
  ImageCheckBox::GroupPtr tabs_;
  UiMap bigHead_;
  PetBagLists lists_;
  std::vector<UiMap> cells_;
  int bag_type_ = CellType_Pet;
  int last_line_ = -1;
  Entry target_item_;
  std::int64_t target_chip_id_ = 0;
  bool ready_ = false;
  bool sell_ = false;
  std::string sellHint_;  // the layout's line over the sell mode's panel
  std::vector<std::function<void()>> stops_;
};

}  // namespace app
