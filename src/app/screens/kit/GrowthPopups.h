#pragma once

#include "app/records/DataCenter/Define.h"
#include "app/screens/kit/NoticePopup.h"

#include <cstdint>

namespace app {

// The growth result popups: before and after of what a growth request raised, in the notice
// frame; closing one may open the strengthen-master popup, advance a tutorial step and show
// the fight-power gain.

// A new strengthen-master level of the selected lineup slot.
class tipsMasterLayer : public NoticePopup {
 public:
  static bool show();
  tipsMasterLayer(int lv1, int lv2);
  // The total of a column over the master rows of levels 1 to lv, as shown: flat values as
  // they are, per-mille bonuses in percent.
  static double getAllAttr(Define::streng_type type, int column, int lv);

 protected:
  void onClose() override;
};

// An equipment (Equip_JX) or ball (Ball_JX) awakening.
class tipsJueXingLayer : public NoticePopup {
 public:
  static bool show(Define::streng_type kind);
  explicit tipsJueXingLayer(Define::streng_type kind);

 protected:
  void onClose() override;

 private:
  void fillEquip();
  void fillBall();
  Define::streng_type kind_;
};

// An equipment rank-up.
class tipsShengJieLayer : public NoticePopup {
 public:
  static bool show();
  tipsShengJieLayer();

 protected:
  void onClose() override;
};

// A pet breakthrough.
class tipsTupoLayer : public NoticePopup {
 public:
  static bool show();
  tipsTupoLayer();

 protected:
  void onClose() override;
};

// A new bloodline level of a pet.
class tipsXuetongLayer : public NoticePopup {
 public:
  static bool show();
  tipsXuetongLayer();

 protected:
  void onClose() override;
};

// A pet saved into a battle slot completed a joint skill with its partner.
class tipsJiBanLayer : public NoticePopup {
 public:
  static bool show(std::int64_t petId);
  tipsJiBanLayer(std::int64_t petId1, std::int64_t petId2);

 protected:
  void onTitleEnded() override;
  void onClose() override;

 private:
  bool hasLettering_ = false;  // the skill's `icon_zi` names a picture
};

}  // namespace app
