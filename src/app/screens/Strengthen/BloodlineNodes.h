#pragma once

#include "app/screens/kit/GrowthUi.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"
#include "pro_hero.pb.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace app {

// Covers the whole screen while an automatic bloodline run is on, above the waiting overlay, so
// only its stop button acts while a request is outstanding.
class CultivateStopLayer : public UILayer {
 public:
  explicit CultivateStopLayer(std::function<void()> onStop);
  int defaultZOrder() const override;
  void pressStop();

 private:
  std::function<void()> onStop_;
};

// Tab 2 of the pet growth scene: the bloodline level, its progress and the three bonuses now and
// at the next level, the material one attempt takes, and CHeroCultivate once per tap or in an
// automatic run that sends the next attempt after each reply until the level rises, the
// material runs short, the server refuses or the player stops it.
class cultivatePetNode : public engine::Node {
 public:
  cultivatePetNode();
  void onEnter() override;
  void onExit() override;

  void update();
  bool isCanCultivate() const;
  void OnCultivate();
  void OnautoCultivate();
  void setAutoButton();
  void stopAuto();

  bool isAutoCultivateing() const { return isAutoCultivateing_; }
  CultivateStopLayer* stopLayer() const { return stop_.get(); }
  std::int64_t materialId() const { return material_id_; }
  bool isMeetItem() const { return isMeetItem_; }
  UiMap& ui() { return ui_; }

 private:
  void OnCreateStop();
  void drawEmpty();
  void onReply(const pro_hero::SHeroCultivate* msg);

  UiMap ui_;
  bool isAutoCultivateing_ = false;
  std::shared_ptr<CultivateStopLayer> stop_;
  std::int64_t material_id_ = 0;
  bool isMeetItem_ = false;
  WhileShown handlers_;
};

}  // namespace app
