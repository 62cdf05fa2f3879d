#pragma once

#include "app/records/Bag/DecomposeRules.h"
#include "app/roads/SceneView.h"
#include "app/screens/kit/ImageCheckBox.h"
#include "app/screens/kit/UiMap.h"
#include "pro_item.pb.h"

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace app {

class PublicTopNode;

// The decomposer: five tabs (pet, material and ball decomposition with five slots; pet and
// treasure rebirth with one). Every operation asks the server for its yield first, shows it in
// the confirm popup and only then sends the real request; the bag controller's success events
// empty the slots.
class DecompositionScene : public SceneView {
 public:
  enum Tab { CellType_Pet = 1, CellType_Material, CellType_PetBall, CellType_Pet_rebirth, CellType_Baoju_rebirth };

  DecompositionScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  void selectTab(int tab);
  void AutoAdd();
  void decompose();
  void openPicker();
  void removeSlot(int index);
  // A picker's choice: the rebirth pet, or the edited five slots.
  void CallBackSeleItem(std::int64_t uniqueId);
  void CallBackSeleItem(const DecomposeSlots& slots);

  // The tutorial steps of the screen (162 auto-add, 163 decompose, 165 the shop).
  void checkGuide();
  // True once the entry animation has brought every control in and given input back.
  bool entered() const { return entered_; }

  int bagType() const { return bag_type_; }
  const DecomposeSlots& slots() const { return SeleItem_; }
  std::int64_t rebirthChoice() const { return SeleId_; }
  UiMap& uimap() { return uimap_; }

 private:
  bool isRebirth() const { return bag_type_ >= CellType_Pet_rebirth; }
  void drawSlots();
  void clearChoice();
  void updateRed();
  void onDecomposePreview(const pro_item::SDecomposeGet* msg);
  void onRebornPreview(const pro_item::SRebornGet* msg);
  void updateCurrency();
  void OpenShop();
  void OnPlayInAnimation();
  void playInStep(std::size_t step);

  UiMap uimap_;
  std::shared_ptr<PublicTopNode> top_;
  ImageCheckBox::GroupPtr tabs_;
  std::array<UiMap, 5> cells_;
  int bag_type_ = 0;
  DecomposeSlots SeleItem_{};
  std::int64_t SeleId_ = 0;
  std::vector<std::function<void()>> stops_;
  // The entry animation: the chain of nodes brought in one after another, each with the nodes
  // that come in beside it, and the touch lock it holds until the last has arrived.
  struct PlayIn {
    engine::Node* node = nullptr;
    float dx = 0;
    std::vector<std::pair<engine::Node*, float>> beside;
  };
  std::vector<PlayIn> playIn_;
  std::shared_ptr<void> entryLock_;
  bool entered_ = false;
};

}  // namespace app
