#pragma once

#include "app/records/Bag/BagRules.h"
#include "app/roads/SceneView.h"
#include "app/screens/kit/ImageCheckBox.h"
#include "app/screens/kit/UiMap.h"

#include <functional>
#include <optional>
#include <vector>

namespace app {

class PublicTopNode;

// The item bag: props, balls and equipment materials in three tabs over one grid of cells, the
// detail of the selected entry and its use and sell actions. It sends nothing itself: using
// goes through the bag data or the use popups, selling through the sell popup, and the screen
// redraws on the bag events that the server's replies raise.
class BagScene : public SceneView {
 public:
  static constexpr int kColumns = 6;

  BagScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onExit() override;
  void onEnterTransitionDidFinish() override;

  void selectTab(int bagType);
  void setSelectedData(std::optional<ItemData> entry);
  void useOnTouch();
  // Selects the new-player gift (st_const_data new_reward_id) and uses it as the use button does;
  // nothing when it is not held.
  void useNewDan();
  void saleOnTouch();

  int bagType() const { return bag_type_; }
  const std::optional<ItemData>& target() const { return target_item_; }
  const BagLists& lists() const { return lists_; }
  UiMap& uimap() { return uimap_; }

 private:
  void updateDatas();
  void updateCells();
  void placeButtons(ActionButtons buttons);
  void onUseSuccess();
  void onSaleItem();
  void onBackHome();

  UiMap uimap_;
  std::shared_ptr<PublicTopNode> top_;
  ImageCheckBox::GroupPtr tabs_;
  BagLists lists_;
  std::vector<UiMap> cells_;
  UiMap detail_;
  int bag_type_ = 1;
  std::optional<ItemData> target_item_;
  std::optional<std::int64_t> using_prop_id_;
  std::vector<std::function<void()>> stopEvents_;
  void checkGuide();
  std::int64_t guideShown_ = -1;
};

}  // namespace app
