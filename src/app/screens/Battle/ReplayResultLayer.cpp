/*
 * Fills a two-sided result layout from the statistics of a finished player battle. The constructor
 * loads the layout, has initData find the best value of each measure over both sides, sets the win
 * marks and names, and then fillSide turns each lineup into rows through setCell. initData has to
 * run before any row is filled, because the bars are percentages of the maxima it stores. The
 * confirm button only passes on a screen id worked out from the kind of battle.
 */
#include "app/screens/Battle/ReplayResultLayer.h"

#include "app/base/FastGoIds.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/screens/Battle/BattleArt.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

#include "fight/BattleEnums.h"

namespace app {

namespace {

constexpr float kCentreX = 512;
constexpr float kCentreY = 320;

// A measure in which nobody scored shows empty bars rather than dividing by zero.
float share(double value, double best) { return best > 0 ? static_cast<float>(value * 100 / best) : 0.f; }

// A row without a bar of that name is left as it is.
void setBar(engine::Node& row, const std::string& name, float percent) {
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(findBelow(row, name))) bar->setPercent(percent);
}

}  // namespace

// The melee arena and any value not listed here lead to the general player battle screen.
int ReplayResultLayer::navigationFor(int pvpType) {
  switch (static_cast<Define::PVP_TYPE>(pvpType)) {
    case Define::PVP_TYPE::GuildBattle: return FastGoIds::UI_ID_GuildBattle;
    case Define::PVP_TYPE::RobMine: return FastGoIds::UI_ID_RemainsLayer;
    default: return FastGoIds::UI_ID_PVPLayer;
  }
}

std::string ReplayResultLayer::scoreText(int change) { return change >= 0 ? "+" + std::to_string(change) : std::to_string(change); }

ReplayResultLayer::ReplayResultLayer(bool win, const Stats& our, const Stats& peer, const CFightData& fight, Scores scores,
                                     std::function<void(int)> navigate) {
  setName("ReplayResultLayer");
  uimap_ = UiBuilder::shared().createNoneOutLineNode(kLayout);
  if (uimap_.root()) {
    uimap_.root()->setPosition(kCentreX, kCentreY);
    addChild(uimap_.root());
  }
  if (engine::Node* confirm = uimap_.find("Button_confirm")) plainButtonWithoutArt(*confirm);
  initData(our, peer);
  auto show = [this](const char* name, bool visible) {
    if (engine::Node* node = uimap_.find(name)) node->setVisible(visible);
  };
  // Side A is the one `win` speaks for and side B mirrors it, so one flag sets all four marks.
  show("Image_success_A", win);
  show("Image_fail_A", !win);
  show("Image_fail_B", win);
  show("Image_success_B", !win);
  show("Image_defend_A", false);
  show("Image_attack_B", false);
  show("Node_upgrade", false);
  auto setText = [this](const char* name, const std::string& value) {
    if (auto* text = dynamic_cast<engine::Text*>(uimap_.find(name))) text->setString(value);
  };
  // Only the melee arena shows scores and levels. The other modes blank those texts, and the loop
  // below hides the pictures and captions around the levels.
  const bool melee = fight.pvp_type == static_cast<int>(Define::PVP_TYPE::daluandou);
  setText("Text_fightScore", melee ? scoreText(scores.left) : "");
  setText("Text_fightScore_01", melee ? scoreText(scores.right) : "");
  setText("Text_level_A_N", melee ? std::to_string(fight.replay_left_role.level) : "");
  setText("Text_level_B_N", melee ? std::to_string(fight.replay_righ_role.level) : "");
  for (const char* levelPart : {"Image_baseMap_11", "Text_04", "Image_baseMap_12", "Text_05"}) show(levelPart, melee);
  setText("Text_name_A_N", fight.replay_left_role.name);
  setText("Text_name_B_N", fight.replay_righ_role.name);
  fillSide(our, fight::CAMPTYPE::OUR, "ProjectNode_A_0", fight);
  fillSide(peer, fight::CAMPTYPE::PEER, "ProjectNode_B_0", fight);
  const int target = navigationFor(fight.pvp_type);
  // The target is worked out beforehand and captured by value, so the handler needs neither this
  // layer nor the fight record, which may be gone by the time the button is pressed.
  onRelease(uimap_.find("Button_confirm"), true, [navigate = std::move(navigate), target] {
    if (navigate) navigate(target);
  });
}

// Starts again from zero, so a second call does not keep old maxima. One maximum serves both
// sides, which makes their bars comparable: with a best hurt of 300 on one side and 1200 on the
// other, max_hurt is 1200 and those fighters get bars of 25 and 100 percent.
void ReplayResultLayer::initData(const Stats& our, const Stats& peer) {
  max_cure = max_hurt = max_behurt = 0;
  for (const Stats* side : {&our, &peer}) {
    for (const auto& [position, stat] : *side) {
      max_cure = std::max(max_cure, stat.cure);
      max_hurt = std::max(max_hurt, stat.hurt);
      max_behurt = std::max(max_behurt, stat.bear);
    }
  }
}

void ReplayResultLayer::fillSide(const Stats& stats, int camp, const char* rowPrefix, const CFightData& fight) {
  int row = 1;
  // Rows are filled without gaps: fighters at positions 1, 3 and 6 take rows 1, 2 and 3. A
  // position counts only when it has both a statistic and a fighter record in this camp. There are
  // six positions but kRows is 5, so the loop also stops once the rows run out.
  for (int position = 1; position <= 6 && row <= kRows; ++position) {
    auto stat = stats.find(std::to_string(position));
    const fight::HeroRecord* hero = fight.findHero(position, camp);
    if (stat == stats.end() || hero == nullptr) continue;
    if (engine::Node* node = uimap_.find(rowPrefix + std::to_string(row))) {
      // Fighter records carry no advance level: the plain head picture.
      setCell(*node, stat->second, hero->hero_id.value_or(0), 0);
      ++row;
    }
  }
  // The rows left over are hidden; with three fighters these are rows 4 and 5.
  for (; row <= kRows; ++row)
    if (engine::Node* node = uimap_.find(rowPrefix + std::to_string(row))) node->setVisible(false);
}

// The parts are looked up below the given row, as every row uses the same child names. The
// percentages rely on the maxima from initData, so call that first with the statistics being
// shown.
void ReplayResultLayer::setCell(engine::Node& row, const Stat& data, std::int64_t heroId, int advance) {
  if (engine::Node* head = findBelow(row, "ProjectNode_headIcon")) HeadUIHelper::setHero(*head, heroId, advance, false);
  setBar(row, "LoadingBar_cure", share(data.cure, max_cure));
  setBar(row, "LoadingBar_damageOutput", share(data.hurt, max_hurt));
  setBar(row, "LoadingBar_damageBear", share(data.bear, max_behurt));
}

}  // namespace app
