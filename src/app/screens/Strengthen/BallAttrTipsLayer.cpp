/*
 * Turns one growth kind into a list of texts with a reached flag and shows them in a scrolling
 * popup. `show` collects the rows before the popup exists, so the layer itself only measures and
 * places labels and does not touch the game data.
 */
#include "app/screens/Strengthen/BallAttrTipsLayer.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamGrowthCaps.h"
#include "app/records/QELutil/StrengthenRules.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace app {

namespace {
constexpr int kBallLevelTiers = 20;
constexpr float kFontSize = 18;
constexpr float kMargin = 20;
const engine::Color3B kReached{0, 255, 0};

// A ball counts only when a pet slot is selected and the ball's record has a non-zero id;
// otherwise the result is null.
const MorlballInfo* selectedBall(const DyDataManager& model) {
  const MorlballInfo* ball = model.teamFormationData().getCurSelePet() ? model.teamFormationData().getCurSeleBall() : nullptr;
  return ball && ball->morlball_id != 0 ? ball : nullptr;
}
}  // namespace

// Builds the rows for the three supported kinds; any other kind gives an empty list.
std::vector<ballAttrTipsLayer::TipRow> ballAttrTipsLayer::rows(const DyDataManager& model, Define::streng_type kind) {
  std::vector<TipRow> out;
  const ConfigData& config = model.config();
  const MorlballInfo* ball = selectedBall(model);
  if (kind == Define::streng_type::Ball_SJ) {
    // Without a ball the joint level is 0, and since tiers start at 1 every tier is listed as not
    // reached. The other two kinds return an empty list when their subject is absent.
    const int joint = ball ? StrengthenRules::getJointLV(kind, ball->level) : 0;
    for (int tier = 1; tier <= kBallLevelTiers; ++tier)
      out.push_back({config.GetDoubleArray("st_enhance_master", tier, static_cast<int>(kind)).text("desc"), joint >= tier});
  } else if (kind == Define::streng_type::Ball_JX) {
    if (!ball) return out;
    const Row row = config.row("st_morlball", ball->morlball_id);
    for (int i = 1; i <= TeamGrowthCaps::getWakeupBallMAX(); ++i)
      out.push_back({row.text("wakeup_desc_" + std::to_string(i)), ball->wakeup_level >= i});
  } else if (kind == Define::streng_type::Pet_TP) {
    const TFData* slot = model.teamFormationData().getCurSelePet();
    const HeroData* pet = slot ? model.dyHero().getHero(slot->hero_unique_id) : nullptr;
    if (!pet) return out;
    const Row talent = config.row("st_hero_talent", config.row("st_hero", pet->id).integer("talent_id"));
    if (!talent) return out;
    for (int i = 1; i <= TeamGrowthCaps::getBreakupMAX(); ++i) {
      const auto special = talent.integer("special" + std::to_string(i));
      // A zero means there is no talent at this breakthrough level, so the row is left out. `i`
      // still counts it, which keeps the comparison with `breakup_level` right for the later ones.
      if (special == 0) continue;
      const Row row = config.row("st_hero_special", special);
      out.push_back({row.text("name") + ":" + row.text("desc"), pet->breakup_level >= i});
    }
  }
  return out;
}

std::shared_ptr<ballAttrTipsLayer> ballAttrTipsLayer::show(Define::streng_type kind) {
  DyDataManager* model = kitModel();
  if (!model) return nullptr;
  auto popup = UILayer::show<ballAttrTipsLayer>(rows(*model, kind));
  if (popup) popup->openEffect();
  return popup;
}

ballAttrTipsLayer::ballAttrTipsLayer(std::vector<TipRow> rows) : rows_(std::move(rows)) {
  setName("ballAttrTipsLayer");
  buildLayout("buzhentu/morlmonball/tips");
  onRelease(this, true, [this] { close(); });
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_1"));
  if (!list) return;
  const float width = list->contentSize().width;
  std::vector<std::shared_ptr<engine::Text>> labels;
  float total = 0;
  // First pass: the labels are created and measured, because the inner height must be known before
  // any of them can be placed from the top.
  for (const TipRow& row : rows_) {
    auto label = engine::Text::create(row.text, std::string(Define::DEFAULT_FONT), kFontSize);
    label->setTextAreaSize({width - kMargin, 0});
    label->setTextHorizontalAlignment(engine::HAlign::Center);
    if (row.reached) label->setTextColor(kReached);
    total += label->textSize().height;
    labels.push_back(label);
  }
  // At least the height of the view, so a short list starts at its top edge and not at the bottom.
  const float height = std::max(list->contentSize().height, total);
  list->setInnerContainerSize({width, height});
  float top = height;
  // Second pass: `top` is the upper edge of the next label. With a height of 300 and a first label
  // 20 high, its centre lands at 290 and the next one starts at 280.
  for (auto& label : labels) {
    const float h = label->textSize().height;
    label->setPosition({width / 2, top - h / 2});
    top -= h;
    list->innerContainer().addChild(label);
  }
  list->jumpToTop();
}

}  // namespace app
