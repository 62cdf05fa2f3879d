#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <string>

namespace app {

struct ItemData;

// Explanations shown while a finger is held on a widget: the tip appears when the touch begins
// and goes when it ends or is cancelled. One tip exists at a time in the whole client; it lives
// on the running scene, and leaves with the target that showed it.
class TipUIHelper {
 public:
  enum TipType { Tip_Type_Text = 1, Tip_Type_Item = 2, Tip_Type_Equip = 3, Tip_Type_Baoju = 4, Tip_Type_Hero = 5, Tip_Type_Chip = 6 };
  static constexpr float width = 285;
  static constexpr float kPadding = 30;
  static constexpr float kMinHeight = 80;
  static constexpr float kRim = 10;  // what the texts keep clear of the frame's rim

  static void registTextTip(engine::Node& target, const std::string& desc1, const std::string& desc2);
  static void registTextTip2(engine::Node& target, const std::string& desc1, const std::string& desc2);
  static void registTextTip3(engine::Node& target, std::function<std::string()> descFunc);
  static void registSkillTip(engine::Node& target, std::int64_t skillId, int skillLevel);
  // By reward kind; a kind without a tip (balls, bag kinds) leaves the target untouched.
  static void registTip(int rewardType, std::int64_t itemId, engine::Node& target);
  static void registItemTip(const ItemData& bagItem, engine::Node& target);

  static engine::NodePtr createTextTip(const std::string& desc1, const std::string& desc2);
  static engine::NodePtr createTextTipWithDifColor(const std::string& desc1, const std::string& desc2);
  static engine::NodePtr createItemTip(int rewardType, std::int64_t itemId);
  static engine::NodePtr createEquipTip(int rewardType, std::int64_t itemId);
  static engine::NodePtr createBaojuTip(int rewardType, std::int64_t itemId);
  static engine::NodePtr createHeroMasterTip(int rewardType, std::int64_t itemId);
  static engine::NodePtr createEquipBaojuChipTip(int rewardType, std::int64_t itemId);

  static void setTipPos(engine::Node& tip, const engine::Node& target, int tipType);
  // The padded size a tip of that type is placed with.
  static engine::Size placingSize(engine::Node& tip, int tipType);

  // The tip now shown, if any.
  static engine::Node* shownTip();
  static void removeShownTip();

 private:
  using Builder = std::function<engine::NodePtr()>;
  static void regist(engine::Node& target, Builder build, int tipType);
};

}  // namespace app
