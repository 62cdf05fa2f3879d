/*
 * Builds the rune picker and keeps it in step with the left panel it is bound to. The constructor
 * loads the layout, hooks a release handler on the five runes, fills in the levels and then picks
 * rune 1, so the left panel has content from the start. A pick passes only a position: the servant
 * record is looked up again through heroId_ at the moment of the tap. left_ is a plain reference,
 * so the left panel must outlive this node.
 */
#include "app/screens/hero/HeroRuneRightNode.h"

#include "app/base/IconPath.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/hero/ServantGrowth.h"
#include "app/screens/hero/HeroEffect.h"
#include "app/screens/hero/HeroRuneLeftNode.h"
#include "app/screens/hero/ServantReads.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/ui/ImageView.h"

namespace app {

namespace {

using ServantUi::padded;
using ServantUi::setLabel;
using ServantUi::setShown;

constexpr int kCore = 5;

// The node names of rune `pos`: "_01" to "_04" for the small runes, "_big" for the core.
std::string runeName(std::string_view prefix, int pos, std::string_view suffix = "") {
  // Position 3 with prefix "Node_fuwen" gives "Node_fuwen_03", and position 5 gives
  // "Node_fuwen_big".
  return pos == kCore ? std::string(prefix) + "_big" + std::string(suffix) : padded(std::string(prefix) + "_", pos, 2, suffix);
}

}  // namespace

HeroRuneRightNode::HeroRuneRightNode(const HeroData& herodata, HeroRuneLeftNode& leftRune) : left_(leftRune) {
  uimap_ = UiBuilder::shared().createCellNode("HeroUIall/HeroUIView_fuwen_right");
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  heroId_ = herodata.id;
  for (int pos = 1; pos <= kRunes; ++pos) {
    // Tap targets do not follow runeName: the core is tapped on its icon, the small runes on their
    // frames.
    const std::string tap = pos == kCore ? "Image_fuwenIcon_big" : padded("Image_frame_", pos, 2, "");
    onRelease(uimap_.find(tap), true, [this, pos] { updateRuneLeft(pos); });
    if (engine::Node* holder = uimap_.find(runeName("Node_fuwen", pos))) HeroEffect::rest(findBelow(*holder, "TX_fuwenUpgrade"));
  }
  updateUI(herodata);
  updateRuneLeft(1);
}

void HeroRuneRightNode::updateUI(const HeroData& herodata) {
  heroId_ = herodata.id;
  const ConfigData* c = ServantReads::config();
  for (int pos = 1; pos <= kRunes; ++pos) {
    const int runeId = c ? ServantGrowth::runeId(*c, herodata.id, pos) : 0;
    if (auto* icon = dynamic_cast<engine::ImageView*>(uimap_.find(runeName("Image_fuwenIcon", pos)))) icon->setImage(IconPath::runeIcon(runeId));
    // The level labels have no underscore before the number: "Text_level03_fenzi" for a small
    // rune, "Text_levelBig_fenzi" for the core.
    const std::string level = pos == kCore ? "Text_levelBig" : padded("Text_level", pos, 2, "");
    setLabel(uimap_.find(level + "_fenzi"), std::to_string(ServantGrowth::runeLevel(herodata, pos)));
    setLabel(uimap_.find(level + "_fenmu"), std::to_string(ServantGrowth::runeCap(herodata, pos)));
  }
}

void HeroRuneRightNode::updateRuneLeft(int pos) {
  picked_ = pos;
  // Without a record the left panel keeps what it showed, while the selection mark still moves.
  if (const HeroData* s = ServantReads::servant(heroId_)) left_.updateUI(*s, pos);
  for (int i = 1; i <= kRunes; ++i) setShown(uimap_.find(runeName("Image_select", i)), i == pos);
}

void HeroRuneRightNode::showUpgardeEffect(int index) {
  if (index < 1 || index > kRunes) return;
  if (engine::Node* holder = uimap_.find(runeName("Node_fuwen", index)))
    HeroEffect::playOnce(findBelow(*holder, "TX_fuwenUpgrade"), "upgrade");
}

}  // namespace app
