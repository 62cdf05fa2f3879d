#pragma once

#include "app/screens/kit/UILayer.h"

#include <memory>

namespace app {

// Music, sound and the three notification switches, kept in device storage.
class SystemSettingLayer : public UILayer {
 public:
  SystemSettingLayer();
  void changeTab(int index);

 private:
  std::shared_ptr<engine::Node> tabs_;  // the tab group, kept with the popup
};

}  // namespace app
