#pragma once

#include "app/Bag/DecomposeRules.h"
#include "app/SceneView.h"
#include "app/UiMap.h"
#include "app/public/ImageCheckBox.h"

#include <array>
#include <functional>
#include <memory>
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

  int bagType() const { return bag_type_; }
  const DecomposeSlots& slots() const { return SeleItem_; }
  std::int64_t rebirthChoice() const { return SeleId_; }
  UiMap& uimap() { return uimap_; }

 private:
  bool isRebirth() const { return bag_type_ >= CellType_Pet_rebirth; }
  void drawSlots();
  void clearChoice();
  void updateRed();
  void onDecomposePreview(const google::protobuf::Message* msg);
  void onRebornPreview(const google::protobuf::Message* msg);

  UiMap uimap_;
  std::shared_ptr<PublicTopNode> top_;
  ImageCheckBox::GroupPtr tabs_;
  std::array<UiMap, 5> cells_;
  int bag_type_ = 0;
  DecomposeSlots SeleItem_{};
  std::int64_t SeleId_ = 0;
  std::vector<std::function<void()>> stops_;
};

}  // namespace app
