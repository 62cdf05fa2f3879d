/*
 * Turns an existing layout node into a helper-mission panel, filled from the player's helper state
 * and the matching "st_helper" row. The x position of "Image_floor" is the only record of folding:
 * the indentation methods write it, and isFolded, the parked mark and the choice of title read it.
 * Presses lead either to a scene jump or to a fold toggle. Between onEnter and onExit the Helper
 * event runs updateTop again, which decides whether the panel shows at all and what it holds.
 */
#include "app/screens/kit/HelpNode.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/scene/ParkedMark.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {
namespace {

// A name that is absent, or that belongs to a node other than a Text, is skipped silently, so a
// layout may leave out a label.
void setText(UiMap& map, std::string_view name, const std::string& text) {
  if (auto* label = dynamic_cast<engine::Text*>(map.find(name))) label->setString(text);
}

// Folded, the panel waits beyond the screen's edge until it is opened again.
void markFolded(engine::Node& floor) { engine::setParked(floor, floor.position().x != 0); }

}  // namespace

// Returns null without a layout node. The handlers hold a plain pointer and do not own the panel,
// which stays alive as a child of `uinode`; the panel must therefore live as long as the widgets
// can be pressed.
std::shared_ptr<HelpNode> HelpNode::create(const engine::NodePtr& uinode, DyDataManager* data, bool isSuoJin,
                                           FoldCallback callback) {
  if (!uinode) return nullptr;
  auto node = std::make_shared<HelpNode>(createMap(uinode), data, std::move(callback));
  node->setName("HelpNode");
  uinode->addChild(node);
  auto& map = node->map_;
  HelpNode* self = node.get();
  if (auto* floor = dynamic_cast<engine::Widget*>(map.find("Image_floor"))) floor->setTouchEnabled(true);
  if (auto* picture = dynamic_cast<engine::Widget*>(map.find("Image_picture"))) picture->setTouchEnabled(true);
  for (const char* name : {"Image_floor", "Button_go", "Panel_reward"}) onRelease(map.find(name), true, [self] { self->OnGoto(); });
  // Folding by hand is silent, unfolding is reported: an open panel calls setIndentation(true,
  // true) and skips the callback, a folded one calls setIndentation(false, false) and the callback
  // receives false.
  onRelease(map.find("Image_picture"), true, [self] {
    const bool open = !self->isFolded();
    self->setIndentation(open, open);
  });
  node->updateTop();
  // With isSuoJin the starting place follows the mission: status 0 starts folded, any other status
  // starts open, and the callback hears of it during creation. Without it the floor stays where
  // the layout put it.
  if (isSuoJin && data) node->setIndentation(data->roleData().state().helper.status == 0, false);
  return node;
}

HelpNode::HelpNode(UiMap map, DyDataManager* data, FoldCallback callback)
    : map_(std::move(map)), data_(data), callback_(std::move(callback)) {}

// Any x other than 0 counts as folded; a layout without the floor counts as open.
bool HelpNode::isFolded() const {
  auto* floor = map_.find("Image_floor");
  return floor && floor->position().x != 0;
}

// Does nothing while a guide step is running or when the table lacks the mission. Status 0 jumps
// to before_skip and status 1 to after_skip, and a value of 0 means there is nowhere to go. With
// status 1, before_skip 12 and after_skip 0, a press has no effect.
void HelpNode::OnGoto() {
  if (!data_ || data_->roleData().player_info().guide != 0) return;
  const auto& helper = data_->roleData().state().helper;
  Row row = data_->config().row("st_helper", helper.current_mission_id);
  if (!row) return;
  const int before = row.whole("before_skip");
  const int after = row.whole("after_skip");
  if (helper.status == 0 && before != 0) FastGoHelper::shared().OpenScene(before);
  else if (helper.status == 1 && after != 0) FastGoHelper::shared().OpenScene(after);
}

void HelpNode::updateName() {
  const bool folded = isFolded();
  if (auto* top = map_.find("Text_help_top")) top->setVisible(!folded);
  if (auto* down = map_.find("Text_help_down_N")) down->setVisible(folded);
}

// The move has to come first, because the parked mark, the callback's argument and updateName all
// read the new position. A true `isnotCallback` suppresses the callback.
void HelpNode::setIndentation(bool isindentation, bool isnotCallback) {
  auto& floor = map_.at("Image_floor");
  floor.setPositionX(isindentation ? kHelpMoveX : 0);
  markFolded(floor);
  if (callback_ && !isnotCallback) callback_(floor.position().x != 0);
  updateName();
  floor.stopAllActions();
}

// True moves the floor to the folded place, false leaves it where it stands. The callback has no
// opt-out here and receives the argument itself, not a value read from the position.
void HelpNode::setIndentationEx(bool isindentation) {
  auto& floor = map_.at("Image_floor");
  if (isindentation) floor.setPositionX(kHelpMoveX);
  markFolded(floor);
  if (callback_) callback_(isindentation);
  updateName();
  floor.stopAllActions();
}

void HelpNode::updateTop() {
  auto& floor = map_.at("Image_floor");
  if (!data_) return floor.setVisible(false);
  const auto& role = data_->roleData();
  const auto& helper = role.state().helper;
  const auto guide = role.player_info().guide;
  // A guide value from 1 to 137 hides the panel; 0 and 138 or more let it through to the remaining
  // checks.
  const bool firstPart = guide != 0 && guide < kFirstPartEnd;
  if (kitIsIos() || helper.current_mission_id == 0 || firstPart) return floor.setVisible(false);
  Row row = data_->config().row("st_helper", helper.current_mission_id);
  // A mission the table does not know shows no panel.
  if (!row || role.player_info().level < row.integer("min_level")) return floor.setVisible(false);
  floor.setVisible(true);
  setText(map_, "Text_help_top", row.text("name"));
  setText(map_, "Text_help_down_N", row.text("name"));
  setText(map_, "Text_1_N", row.text("desc"));
  updateName();
  auto* go = dynamic_cast<engine::Button*>(map_.find("Button_go"));
  auto* reward = map_.find("Panel_reward");
  if (helper.status == 0 && row.integer("before_skip") != 0) {
    if (reward) reward->setVisible(false);
    if (go) {
      go->setVisible(true);
      go->setNormalImage(row.text("before"));
    }
  } else if (helper.status == 1 && row.integer("after_skip") != 0) {
    // The `after` column does two jobs: "0" selects the reward panel, and any other text is the
    // picture of the go button. The two are never switched on together here.
    const std::string after = row.text("after");
    if (go) go->setVisible(after != "0");
    if (reward) reward->setVisible(after == "0");
    if (go && after != "0") go->setNormalImage(after);
  }
  if (auto* picture = dynamic_cast<engine::ImageView*>(map_.find("Image_picture"))) picture->setImage(row.text("icon_config_id"));
}

void HelpNode::onEnter() {
  engine::Node::onEnter();
  // The listener captures this node, so onExit releases the subscription before the node leaves
  // the scene.
  helperEvent_ = global::QelEventCenter().listen(QelEvent::Helper, this, [this] { updateTop(); });
}

void HelpNode::onExit() {
  helperEvent_.release();
  engine::Node::onExit();
}

}  // namespace app
