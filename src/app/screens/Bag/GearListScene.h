#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/Bag/EntrySlide.h"
#include "app/screens/kit/UiMap.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

class PublicTopNode;

// What the equipment and treasure lists share: the layout with its top bar (whose back button
// clears the bag's new marks and goes home), the six-column grid, the entry slide of five
// elements one after another, and forgetting a finished jump record on leaving.
class GearListScene : public SceneView {
 public:
  GearListScene(MyApp& app, std::string name, std::string layout);

  void onCreate() override;
  void onExit() override;

  UiMap& uimap() { return uimap_; }
  // Whether the entry slide has brought its last element in.
  bool entered() const { return entered_; }

 protected:
  using Slide = EntrySlideStep;
  virtual void build() {}
  virtual std::vector<Slide> slides() const = 0;
  virtual void onEntered() {}
  // Places `cells` in the grid from the top and sizes its content.
  void layGrid(const std::vector<engine::NodePtr>& cells);
  void clearGrid();

 private:
  std::string layout_;
  UiMap uimap_;
  std::shared_ptr<PublicTopNode> top_;
  bool entered_ = false;
};

}  // namespace app
