#pragma once

#include "app/records/DataCenter/Table.h"
#include "app/screens/kit/UILayer.h"

#include <functional>

namespace engine {
class SkeletonNode;
}

namespace app {

// The full-screen reveal of one pet: its name, aptitude, role, bond partner and signature
// skill. A tap anywhere closes it and then runs the opener's callback. `bfight` marks a reveal
// after a draw or a compose, which keeps the layout's role and bond labels as they are.
class PetAppearAniLayer : public UILayer {
 public:
  PetAppearAniLayer(Row pet, std::function<void()> callback, bool bfight);

  void setData(Row pet);
  // The pet's figure in `Panel_morlmon`; null without a row.
  engine::SkeletonNode* model() const { return model_; }

 private:
  void addModel(Row pet);
  void setPetBaseData(Row pet);
  void setSkill(Row pet);
  void closeByTap();

  std::function<void()> callback_;
  std::string aptitudeFormat_, roleFormat_, skillFormat_;
  engine::SkeletonNode* model_ = nullptr;
  bool closed_ = false;
};

}  // namespace app
