// The numbers and words that float up from the fighters: those of one fighter and those of
// neighbours never meet where the player reads them, and the numbers stay off the bars' anger counts.
#include "battle/FieldHelpers.h"

#include "app/screens/Battle/BattleHeroNode.h"
#include "app/screens/Battle/BattleHeroesLayer.h"

#include "engine/ui/AtlasLabel.h"

#include <string>
#include <vector>

namespace battletest {
namespace {

using fight::CAMPTYPE::OUR;
using fight::CAMPTYPE::PEER;
namespace CMD = fight::FIGHTCMD;

engine::Rect worldBox(const engine::Node& node) {
  const engine::Size size = node.contentSize();
  return node.nodeToWorldTransform().apply(engine::Rect{0, 0, size.width, size.height});
}

// Two boxes that share more than a hairline.
bool meet(const engine::Rect& a, const engine::Rect& b) {
  constexpr float kHairline = 0.5f;
  return a.minX() + kHairline < b.maxX() && b.minX() + kHairline < a.maxX() && a.minY() + kHairline < b.maxY() &&
         b.minY() + kHairline < a.maxY();
}

struct Floating {
  const engine::Node* node;
  std::string where;
  int fighter;
};

class Floaters : public FieldTest {
 protected:
  std::vector<Floating> floatingOn(const std::vector<app::BattleHeroNode*>& fighters) const {
    std::vector<Floating> found;
    for (std::size_t f = 0; f < fighters.size(); ++f)
      for (const auto& floater : fighters[f]->floaters().floating())
        found.push_back({floater.get(), fighters[f]->name() + "/" + floater->name(), static_cast<int>(f)});
    return found;
  }
  // Runs `seconds` frame by frame and reports every two floaters that meet on the way; answers
  // the most that floated at once.
  std::size_t expectApartFor(float seconds, const std::vector<app::BattleHeroNode*>& fighters) {
    std::size_t most = 0;
    for (float t = 0; t < seconds; t += kFrame) {
      const std::vector<Floating> shown = floatingOn(fighters);
      most = std::max(most, shown.size());
      for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
          EXPECT_FALSE(meet(worldBox(*shown[i].node), worldBox(*shown[j].node)))
              << shown[i].where << " meets " << shown[j].where << " at " << t << " s";
      this->seconds(kFrame);
    }
    return most;
  }
};

TEST_F(Floaters, ThoseOfOneFighterStackInsteadOfRidingOnEachOther) {
  auto layer = field({fighter(1, 100000)}, {fighter(1, 100000)});
  for (int camp : {OUR, PEER}) {
    SCOPED_TRACE(camp == OUR ? "ours" : "mirrored enemy");
    app::BattleHeroNode& node = *layer->getHero(1, camp);
    layer->resetNumberjump();
    // A buff's damage as the step opens, then the skill's critical hit at once (the hit resets
    // the count: its number and word come together), a heal one spacing later, a blocked hit
    // and an absorbed blow.
    layer->doAction(pack(CMD::SUBHP, 1, camp, hit(331, fight::SKILL_OR_BUFF::BUFF)));
    layer->doAction(pack(CMD::SUBHP, 1, camp, hit(1298, fight::SKILL_OR_BUFF::SKILL, true)));
    layer->doAction(pack(CMD::ADDHP, 1, camp, fight::AddHpData{260}));
    seconds(0.2f);
    layer->doAction(pack(CMD::SUBHP, 1, camp, hit(163, fight::SKILL_OR_BUFF::SKILL, false, true)));
    layer->doAction(pack(CMD::ABSORB, 1, camp, fight::AbsorbData{45}));
    EXPECT_GE(expectApartFor(1.2f, {&node}), 5u) << "the fixture floats its words and numbers together";
  }
}

TEST_F(Floaters, NeighboursNumbersStayInTheirColumnsAndOffTheAngerCounts) {
  std::vector<fight::HeroRecord> side;
  for (int slot = 1; slot <= 6; ++slot) side.push_back(fighter(slot, 1000000));
  auto layer = field(side, side);
  std::vector<app::BattleHeroNode*> fighters;
  for (int camp : {OUR, PEER})
    for (int slot = 1; slot <= 6; ++slot) fighters.push_back(layer->getHero(slot, camp));
  // The widest number the grid has to hold: a five-figure critical hit on every fighter at once,
  // and a second blow on each while the first still rises.
  layer->resetNumberjump();
  for (int camp : {OUR, PEER})
    for (int slot = 1; slot <= 6; ++slot) layer->doAction(pack(CMD::SUBHP, slot, camp, hit(99999, 1, true)));
  seconds(0.25f);
  for (int camp : {OUR, PEER})
    for (int slot = 1; slot <= 6; ++slot) layer->doAction(pack(CMD::SUBHP, slot, camp, hit(8888, 1)));
  EXPECT_GE(expectApartFor(0.3f, fighters), 36u);

  // Where they come to rest, also the one lifted over the second blow: clear of every bar's anger
  // count.
  for (int camp : {OUR, PEER})
    for (int slot = 1; slot <= 6; ++slot) layer->getHero(slot, camp)->setAnger(7);
  for (float t = 0; t < 0.8f; t += kFrame) {
    for (const Floating& shown : floatingOn(fighters)) {
      if (dynamic_cast<const engine::AtlasLabel*>(shown.node) == nullptr) continue;
      for (const app::BattleHeroNode* other : fighters) {
        const engine::Node* count = other->hpBar().childByName("anger_count");
        ASSERT_TRUE(count);
        EXPECT_FALSE(meet(worldBox(*shown.node), worldBox(*count)))
            << shown.where << " over the anger count of " << other->name() << " at " << t << " s";
      }
    }
    seconds(kFrame);
  }
}

}  // namespace
}  // namespace battletest
