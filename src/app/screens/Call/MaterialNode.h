#pragma once

#include "app/screens/kit/UiMap.h"

namespace app {

class CallScene;

// The material card: one draw from the pool of the server weekday, paid with the four
// summoning materials; a short material's icon leads to the church store.
class MaterialNode {
 public:
  void initUi(engine::Node& node, CallScene& scene);
  // Renews the material lines and the red point (also on every bag change).
  void imageToucEvent();
  void clearMaterial();

  int weekday() const { return weekday_; }
  UiMap& uimap() { return map_; }

 private:
  void call();

  UiMap map_;
  CallScene* scene_ = nullptr;
  int weekday_ = 1;
  engine::Node* redPoint_ = nullptr;
};

}  // namespace app
